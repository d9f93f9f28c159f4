// Validation of exchanged values, and the prompts of failed exchanges.
#include <corvexwin/core/string.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/resource_ids.h>

#include <commctrl.h>
#include <cstdarg>
#include <cwchar>

namespace Ryk {
namespace {

constexpr int BoundCapacity = 32;

/// The text of one bound, written by wvsprintfW.
void WriteBound(wchar_t (&text)[BoundCapacity], const wchar_t* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    wvsprintfW(text, format, arguments);
    va_end(arguments);
}

void WriteReal(wchar_t (&text)[BoundCapacity], double value, int digits)
{
    std::swprintf(text, BoundCapacity, L"%.*g", digits, value);
}

[[noreturn]] void ShowRangeFailure(CDataExchange* exchange, UINT promptId, const wchar_t* minimum,
                                   const wchar_t* maximum)
{
    CString prompt;
    YexFormatString2(prompt, promptId, minimum, maximum);
    YexMessageBox(prompt, MB_ICONEXCLAMATION, promptId);
    exchange->Fail();
}

template <class Value>
bool OutOfRange(Value value, Value minimum, Value maximum)
{
    return value < minimum || value > maximum;
}

template <class Value>
void ValidateInteger(CDataExchange* exchange, Value value, Value minimum, Value maximum,
                     const wchar_t* format)
{
    if (OutOfRange(value, minimum, maximum))
        YexFailIntegerRange(exchange, format, static_cast<LONG>(minimum),
                            static_cast<LONG>(maximum));
}

} // namespace

void YexFailIntegerRange(CDataExchange* exchange, const wchar_t* format, LONG minimum, LONG maximum)
{
    if (!exchange->m_bSaveAndValidate)
        return;
    wchar_t low[BoundCapacity] = {};
    wchar_t high[BoundCapacity] = {};
    WriteBound(low, format, minimum);
    WriteBound(high, format, maximum);
    ShowRangeFailure(exchange, YEX_STR_DDX_INTEGER_RANGE, low, high);
}

void YexFailRealRange(CDataExchange* exchange, double minimum, double maximum, int digits)
{
    if (!exchange->m_bSaveAndValidate)
        return;
    wchar_t low[BoundCapacity] = {};
    wchar_t high[BoundCapacity] = {};
    WriteReal(low, minimum, digits);
    WriteReal(high, maximum, digits);
    ShowRangeFailure(exchange, YEX_STR_DDX_REAL_RANGE, low, high);
}

void YexFailMaxChars(CDataExchange* exchange, int count)
{
    wchar_t limit[BoundCapacity] = {};
    WriteBound(limit, L"%d", count);
    CString prompt;
    YexFormatString1(prompt, YEX_STR_DDX_MAX_CHARS, limit);
    YexMessageBox(prompt, MB_ICONEXCLAMATION, YEX_STR_DDX_MAX_CHARS);
    exchange->Fail();
}

void YexFailRadioButton(CDataExchange* exchange)
{
    CString prompt;
    prompt.LoadString(YEX_STR_DDX_RADIO);
    YexMessageBox(prompt, MB_ICONEXCLAMATION, YEX_STR_DDX_RADIO);
    exchange->Fail();
}

void YexValidateRange(CDataExchange* exchange, BYTE value, BYTE minimum, BYTE maximum)
{
    ValidateInteger<UINT>(exchange, value, minimum, maximum, L"%u");
}

void YexValidateRange(CDataExchange* exchange, short value, short minimum, short maximum)
{
    ValidateInteger<LONG>(exchange, value, minimum, maximum, L"%ld");
}

void YexValidateRange(CDataExchange* exchange, int value, int minimum, int maximum)
{
    ValidateInteger<LONG>(exchange, value, minimum, maximum, L"%ld");
}

void YexValidateRange(CDataExchange* exchange, long value, long minimum, long maximum)
{
    ValidateInteger<LONG>(exchange, value, minimum, maximum, L"%ld");
}

void YexValidateRange(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum)
{
    ValidateInteger<DWORD>(exchange, value, minimum, maximum, L"%lu");
}

void YexValidateRange(CDataExchange* exchange, DWORD value, DWORD minimum, DWORD maximum)
{
    ValidateInteger<DWORD>(exchange, value, minimum, maximum, L"%lu");
}

void YexValidateRange(CDataExchange* exchange, float value, float minimum, float maximum)
{
    if (minimum > value || value > maximum)
        YexFailRealRange(exchange, minimum, maximum, FloatDigits);
}

void YexValidateRange(CDataExchange* exchange, double value, double minimum, double maximum)
{
    if (minimum > value || value > maximum)
        YexFailRealRange(exchange, minimum, maximum, DoubleDigits);
}

void YexValidateMaxChars(CDataExchange* exchange, const CString& value, int count)
{
    if (exchange->m_bSaveAndValidate && value.GetLength() > count)
        YexFailMaxChars(exchange, count);
    if (exchange->m_hWndLastControl && exchange->m_bEditLastControl)
        ::SendMessageW(exchange->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
}

void YexValidateSliderRange(CDataExchange* exchange, int value, int minimum, int maximum)
{
    if (!exchange->m_bSaveAndValidate && (value < minimum || value > maximum))
        return;
    ::SendMessageW(exchange->m_hWndLastControl, TBM_SETRANGEMIN, FALSE, minimum);
    ::SendMessageW(exchange->m_hWndLastControl, TBM_SETRANGEMAX, TRUE, maximum);
}

} // namespace Ryk
