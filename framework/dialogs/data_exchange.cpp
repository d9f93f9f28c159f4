// The exchange context and the exchange of numbers and texts with edit controls.
#include <corvexwin/core/errors.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <limits>

namespace Ryk {
namespace {

/// The room for a number's text; a longer text is no number that these exchanges accept.
constexpr int NumberTextCapacity = 32;
constexpr int LongestNumberText = NumberTextCapacity - 1;
constexpr int DecimalBase = 10;
constexpr UINT LargestByte = 0xFF;

bool IsBlank(wchar_t character)
{
    return character == L' ' || character == L'\t';
}

const wchar_t* SkipBlanks(const wchar_t* text)
{
    while (IsBlank(*text))
        ++text;
    return text;
}

/// Only blanks may follow the number.
bool EndsCleanly(const wchar_t* rest)
{
    return *SkipBlanks(rest) == L'\0';
}

[[noreturn]] void FailWithPrompt(CDataExchange* exchange, UINT promptId)
{
    YexMessageBoxById(promptId, MB_OK);
    exchange->Fail();
}

/// The control's text, or a failure with the prompt when it cannot be a number.
void ReadNumberText(CDataExchange* exchange, UINT promptId, wchar_t (&text)[NumberTextCapacity])
{
    HWND control = exchange->m_hWndLastControl;
    if (GetWindowTextLengthW(control) > LongestNumberText)
        FailWithPrompt(exchange, promptId);
    GetWindowTextW(control, text, NumberTextCapacity);
}

template <class Value>
void Store(void* member, Value value)
{
    std::memcpy(member, &value, sizeof(value));
}

template <class Member>
void ExchangeInteger(CDataExchange* exchange, int id, const wchar_t* loadFormat,
                     const wchar_t* saveFormat, UINT promptId, Member& value)
{
    if (exchange->m_bSaveAndValidate)
        YexExchangeFormattedText(exchange, id, saveFormat, promptId, static_cast<void*>(&value));
    else
        YexExchangeFormattedText(exchange, id, loadFormat, promptId, value);
}

} // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate) noexcept
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{}

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = nullptr;
    m_pDlgWnd->GetDlgItem(id, &control);
    if (!control)
        YexThrowNotSupportedException();
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    YexThrowUserException();
}

BOOL YexParseIntegerText(const wchar_t* text, const wchar_t* format, void* result)
{
    const wchar_t marker = format[1];
    const bool sized = marker == L'l' || marker == L's';
    const wchar_t conversion = sized ? format[2] : format[1];
    text = SkipBlanks(text);
    const wchar_t first = *text;
    wchar_t* rest = nullptr;

    if (conversion == L'd') {
        const long value = std::wcstol(text, &rest, DecimalBase);
        if ((value == 0 && first != L'0') || !EndsCleanly(rest))
            return FALSE;
        if (marker != L's') {
            Store(result, value);
            return TRUE;
        }
        if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
            return FALSE;
        Store(result, static_cast<short>(value));
        return TRUE;
    }
    if (first == L'-')
        return FALSE;
    const unsigned long value = std::wcstoul(text, &rest, DecimalBase);
    if ((value == 0 && first != L'0') || !EndsCleanly(rest))
        return FALSE;
    Store(result, value);
    return TRUE;
}

BOOL YexParseRealText(const wchar_t* text, double* result)
{
    text = SkipBlanks(text);
    const wchar_t first = *text;
    wchar_t* rest = nullptr;
    const double value = std::wcstod(text, &rest);
    if ((value == 0 && first != L'0') || !EndsCleanly(rest))
        return FALSE;
    *result = value;
    return TRUE;
}

void YexExchangeFormattedText(CDataExchange* exchange, int id, const wchar_t* format, UINT promptId,
                              ...)
{
    HWND control = exchange->PrepareEditCtrl(id);
    std::va_list arguments;
    va_start(arguments, promptId);
    if (!exchange->m_bSaveAndValidate) {
        wchar_t text[NumberTextCapacity] = {};
        wvsprintfW(text, format, arguments);
        va_end(arguments);
        YexSetWindowTextIfChanged(control, text);
        return;
    }
    void* member = va_arg(arguments, void*);
    va_end(arguments);
    wchar_t text[NumberTextCapacity] = {};
    ReadNumberText(exchange, promptId, text);
    if (!YexParseIntegerText(text, format, member))
        FailWithPrompt(exchange, promptId);
}

void YexExchangeRealText(CDataExchange* exchange, int id, void* member, double value, int digits)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (!exchange->m_bSaveAndValidate) {
        wchar_t text[NumberTextCapacity] = {};
        std::swprintf(text, NumberTextCapacity, L"%.*g", digits, value);
        YexSetWindowTextIfChanged(control, text);
        return;
    }
    wchar_t text[NumberTextCapacity] = {};
    ReadNumberText(exchange, YEX_STR_DDX_REAL, text);
    double parsed = 0;
    if (!YexParseRealText(text, &parsed))
        FailWithPrompt(exchange, YEX_STR_DDX_REAL);
    // An overflow to infinity, or a NaN, would pass every range check after it.
    if (digits == FloatDigits) {
        const auto single = static_cast<float>(parsed);
        if (!std::isfinite(single))
            FailWithPrompt(exchange, YEX_STR_DDX_REAL);
        Store(member, single);
    } else {
        if (!std::isfinite(parsed))
            FailWithPrompt(exchange, YEX_STR_DDX_REAL);
        Store(member, parsed);
    }
}

void DDX_Text(CDataExchange* exchange, int id, BYTE& value)
{
    if (!exchange->m_bSaveAndValidate) {
        YexExchangeFormattedText(exchange, id, L"%u", YEX_STR_DDX_BYTE, static_cast<UINT>(value));
        return;
    }
    unsigned long wide = 0;
    YexExchangeFormattedText(exchange, id, L"%u", YEX_STR_DDX_BYTE, static_cast<void*>(&wide));
    if (wide > LargestByte)
        FailWithPrompt(exchange, YEX_STR_DDX_BYTE);
    value = static_cast<BYTE>(wide);
}

void DDX_Text(CDataExchange* exchange, int id, short& value)
{
    if (exchange->m_bSaveAndValidate)
        YexExchangeFormattedText(exchange, id, L"%sd", YEX_STR_DDX_INTEGER,
                                 static_cast<void*>(&value));
    else
        YexExchangeFormattedText(exchange, id, L"%hd", YEX_STR_DDX_INTEGER,
                                 static_cast<int>(value));
}

void DDX_Text(CDataExchange* exchange, int id, int& value)
{
    ExchangeInteger(exchange, id, L"%d", L"%d", YEX_STR_DDX_INTEGER, value);
}

void DDX_Text(CDataExchange* exchange, int id, UINT& value)
{
    ExchangeInteger(exchange, id, L"%u", L"%u", YEX_STR_DDX_UNSIGNED, value);
}

void DDX_Text(CDataExchange* exchange, int id, long& value)
{
    ExchangeInteger(exchange, id, L"%ld", L"%ld", YEX_STR_DDX_INTEGER, value);
}

void DDX_Text(CDataExchange* exchange, int id, DWORD& value)
{
    ExchangeInteger(exchange, id, L"%lu", L"%lu", YEX_STR_DDX_UNSIGNED, value);
}

void DDX_Text(CDataExchange* exchange, int id, CString& value)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (!exchange->m_bSaveAndValidate) {
        YexSetWindowTextIfChanged(control, value);
        return;
    }
    const int length = GetWindowTextLengthW(control);
    GetWindowTextW(control, value.GetBuffer(length), length + 1);
    value.ReleaseBuffer();
}

void DDX_Text(CDataExchange* exchange, int id, wchar_t* buffer, int capacity)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        GetWindowTextW(control, buffer, capacity);
    else
        YexSetWindowTextIfChanged(control, buffer);
}

void DDX_Text(CDataExchange* exchange, int id, float& value)
{
    YexExchangeRealText(exchange, id, &value, value, FloatDigits);
}

void DDX_Text(CDataExchange* exchange, int id, double& value)
{
    YexExchangeRealText(exchange, id, &value, value, DoubleDigits);
}

} // namespace Ryk
