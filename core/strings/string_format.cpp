// Formatting into strings, and strings from resources.
#include <corvexwin/core/string.h>

#include <corvexwin/core/resources.h>
#include <corvexwin/core/scopes.h>

#include <corvex/exceptions.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string_view>

namespace Ryk {
namespace {

/// Items of the format, by what their conversion takes.
constexpr int CharacterItemLength = 2;
// The runtime prints a null text as (null), which has six characters.
constexpr int NullTextLength = 6;
constexpr int IntegerItemLength = 32;
constexpr int FloatItemLength = 128;
// Added for %f, which writes out the whole integer part: 1e300 alone has 301 digits, more than the
// general allowance for a floating-point item.
constexpr int FixedPointDigits = 312;
constexpr int AlternateFormLength = 2;
/// A first guess above this is not allocated; the exact length is asked for instead.
constexpr long long LongestGuess = 0x10000;

enum class Size { Default, Narrow, Wide, Long64 };
constexpr std::wstring_view Long64Size = L"I64";
constexpr int DecimalBase = 10;

/// Reads the format once and adds up the length of the output, taking the arguments that each
/// item consumes. The sum is an estimate only: the formatting itself is bounded.
class CFormatEstimate {
public:
    CFormatEstimate(const wchar_t* format, va_list arguments) : m_pFormat(format)
    {
        // Works on its own copy, so the caller's list is still at its start when the formatting
        // reads it.
        va_copy(m_arguments, arguments);
    }
    ~CFormatEstimate() { va_end(m_arguments); }

    // Plain characters and %% count as one each, and a lone % at the end adds nothing. "x=%5d%%"
    // gives 2 + max(32, 5) + 1 = 35.
    long long Total()
    {
        long long total = 0;
        while (*m_pFormat) {
            if (*m_pFormat++ != L'%') {
                ++total;
                continue;
            }
            if (*m_pFormat == L'%') {
                ++m_pFormat;
                ++total;
                continue;
            }
            if (!*m_pFormat)
                break;
            total += Item();
        }
        return total;
    }

private:
    // Reads the parts in the order the runtime does: flags, width, precision, size, conversion. A
    // * takes its int before the value, so another order would misread the arguments.
    long long Item()
    {
        long long extra = SkipFlags();
        const long long width = ReadNumberOrArgument();
        long long precision = 0;
        if (*m_pFormat == L'.') {
            ++m_pFormat;
            precision = ReadNumberOrArgument();
        }
        const Size size = ReadSize();
        // The format ended within the item; going on would step past its terminator.
        if (!*m_pFormat)
            return extra;
        return extra + Conversion(*m_pFormat++, size, width, precision);
    }

    // A leading 0 is taken here as a flag, so "05" leaves a width of 5.
    long long SkipFlags()
    {
        long long extra = 0;
        for (;; ++m_pFormat) {
            switch (*m_pFormat) {
            case L'#':
                extra += AlternateFormLength;
                break;
            case L'-':
            case L'+':
            case L'0':
            case L' ':
                break;
            default:
                return extra;
            }
        }
    }

    long long ReadNumberOrArgument()
    {
        if (*m_pFormat == L'*') {
            ++m_pFormat;
            return va_arg(m_arguments, int);
        }
        long long number = 0;
        while (*m_pFormat >= L'0' && *m_pFormat <= L'9') {
            // The cap at each digit keeps a long run of digits from overflowing; a larger number
            // would exceed the longest guess anyway.
            number = std::min(number * DecimalBase + (*m_pFormat - L'0'), LongestGuess);
            ++m_pFormat;
        }
        return number;
    }

    Size ReadSize()
    {
        // Tested before the single letters, as it is a prefix of three characters. The comparison
        // ends at a terminator, so a short format is not read past its end.
        if (std::wcsncmp(m_pFormat, Long64Size.data(), Long64Size.size()) == 0) {
            m_pFormat += Long64Size.size();
            return Size::Long64;
        }
        switch (*m_pFormat) {
        case L'h':
            ++m_pFormat;
            return Size::Narrow;
        case L'l':
            ++m_pFormat;
            return Size::Wide;
        case L'F':
        case L'N':
        case L'L':
            ++m_pFormat;
            return Size::Default;
        default:
            return Size::Default;
        }
    }

    // Takes from the list what the runtime will take for the same conversion. A wrong type here
    // would make a later %s read something that is not a text pointer.
    long long Conversion(wchar_t conversion, Size size, long long width, long long precision)
    {
        switch (conversion) {
        case L'c':
        case L'C':
            // A character is promoted to int when passed through an ellipsis, and a float likewise
            // to double.
            static_cast<void>(va_arg(m_arguments, int));
            return TextItem(CharacterItemLength, width, precision);
        case L's':
            // In this wide formatting %s means UTF-16 text unless h is given, and %S means narrow
            // text unless l is given.
            return TextItem(size == Size::Narrow ? NarrowText() : WideText(), width, precision);
        case L'S':
            return TextItem(size == Size::Wide ? WideText() : NarrowText(), width, precision);
        case L'd':
        case L'i':
        case L'o':
        case L'u':
        case L'x':
        case L'X':
            // On Windows a long is as wide as an int, so %ld also takes an int here.
            if (size == Size::Long64)
                static_cast<void>(va_arg(m_arguments, long long));
            else
                static_cast<void>(va_arg(m_arguments, int));
            return std::max<long long>(IntegerItemLength, width + precision);
        case L'p':
            static_cast<void>(va_arg(m_arguments, void*));
            return std::max<long long>(IntegerItemLength, width + precision);
        case L'e':
        case L'E':
        case L'g':
        case L'G':
            static_cast<void>(va_arg(m_arguments, double));
            return std::max<long long>(FloatItemLength, width + precision);
        case L'f':
            static_cast<void>(va_arg(m_arguments, double));
            // For %.20f this is max(128, 312 + 20, 20) = 332.
            return std::max({static_cast<long long>(FloatItemLength), FixedPointDigits + precision,
                             width + precision});
        // Takes its pointer argument but prints nothing.
        case L'n':
            static_cast<void>(va_arg(m_arguments, void*));
            return 0;
        default:
            return 0;
        }
    }

    long long WideText()
    {
        const wchar_t* text = va_arg(m_arguments, const wchar_t*);
        return text ? std::max<long long>(std::wcslen(text), 1) : NullTextLength;
    }

    long long NarrowText()
    {
        const char* text = va_arg(m_arguments, const char*);
        return text ? std::max<long long>(std::strlen(text), 1) : NullTextLength;
    }

    // A precision cuts the text and a width then pads it: six characters under %5.3s give min(6,
    // 3) = 3, then max(3, 5) = 5. A precision of 0 is treated as none, which can only raise the
    // estimate.
    static long long TextItem(long long length, long long width, long long precision)
    {
        if (precision != 0)
            length = std::min(length, precision);
        return std::max(length, width);
    }

    const wchar_t* m_pFormat;
    va_list m_arguments;
};

/// The system runtime's formatting, where %s is UTF-16 text. -1 when the text does not fit.
int FormatInto(wchar_t* buffer, int capacity, const wchar_t* format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    // The buffer has one unit more than its capacity, for the terminator. A text of exactly
    // capacity + 1 characters fills it without a terminator and returns that count, so the test
    // below treats it as not fitting.
    const int written = _vsnwprintf(buffer, capacity + 1, format, copy);
    va_end(copy);
    return written >= 0 && written <= capacity ? written : -1;
}

int ExactFormattedLength(const wchar_t* format, va_list arguments)
{
    va_list copy;
    // Measuring uses up a list, and the caller still needs its own for the formatting that
    // follows.
    va_copy(copy, arguments);
    const int length = _vscwprintf(format, copy);
    va_end(copy);
    // The runtime gives -1 for a format that it cannot carry out.
    if (length < 0)
        Cvx::ThrowMemoryException();
    return length;
}

/// Frees the system's message buffer.
struct CLocalText {
    ~CLocalText() { LocalFree(text); }
    wchar_t* text = nullptr;
};

constexpr int LoadStep = 256;

} // namespace

// Formats into a block of the estimated size and, if the text does not fit, measures it and
// formats once more. The string itself changes only at the end, so a failure leaves its old text.
int CString::FormatV(const wchar_t* format, va_list arguments)
{
    const long long estimate = CFormatEstimate(format, arguments).Total();

    // A fresh block, so that the string may be one of its own arguments.
    CString result;
    // At least 1, because GetBuffer(0) on the empty result would return the read-only empty text,
    // and the formatting writes a terminator even for no output.
    const int guess = static_cast<int>(std::clamp(estimate, 1LL, LongestGuess));
    int length = FormatInto(result.GetBuffer(guess), guess, format, arguments);
    if (length < 0) {
        const int exact = std::max(ExactFormattedLength(format, arguments), 1);
        length = FormatInto(result.GetBuffer(exact), exact, format, arguments);
        if (length < 0)
            Cvx::ThrowMemoryException();
    }
    // The text ends at its first zero, as a %c of zero may put one in.
    result.GetBlock()->m_nLength = static_cast<int>(std::wcslen(result.m_pText));

    // A locked string receives the characters and does not take over the new block, so its buffer
    // stays in place as long as the text fits. The empty block has a locked count too, but can
    // simply be replaced.
    if (GetBlock()->m_nReferences < 0 && !HasEmptyBlock())
        AssignCopy(result.GetLength(), result);
    else
        TakeBlock(result);
    return GetLength();
}

void CString::Format(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // Set up before the formatting, so the list is ended even when FormatV raises.
    const CScopeExit end([&] { va_end(arguments); });
    FormatV(format, arguments);
}

void CString::Format(UINT formatId, ...)
{
    CString format;
    format.LoadString(formatId);
    va_list arguments;
    va_start(arguments, formatId);
    const CScopeExit end([&] { va_end(arguments); });
    FormatV(format, arguments);
}

namespace {

/// The system's message formatting, with %1, %2... taken from the arguments.
CString FormatSystemMessage(const wchar_t* format, va_list* arguments)
{
    // With the allocating flag, the system expects the address of a pointer where the buffer would
    // go, hence the cast below.
    constexpr DWORD flags = FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER;
    CLocalText message;
    const DWORD length = FormatMessageW(flags, format, 0, 0,
                                        reinterpret_cast<wchar_t*>(&message.text), 0, arguments);
    if (length == 0 || !message.text)
        Cvx::ThrowMemoryException();
    // The characters are copied before the destructor of message frees the system's buffer.
    return CString(message.text);
}

} // namespace

void CString::FormatMessage(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const CScopeExit end([&] { va_end(arguments); });
    *this = FormatSystemMessage(format, &arguments);
}

void CString::FormatMessage(UINT formatId, ...)
{
    CString format;
    format.LoadString(formatId);
    va_list arguments;
    va_start(arguments, formatId);
    const CScopeExit end([&] { va_end(arguments); });
    *this = FormatSystemMessage(format, &arguments);
}

// Tries a buffer on the stack first and turns to growing blocks only when the text may have been
// cut. The result is FALSE for a missing or empty resource.
BOOL CString::LoadString(UINT id)
{
    wchar_t buffer[LoadStep];
    int count = YexLoadString(id, buffer, LoadStep);
    // A count of 255 or 256 means that the buffer was full, so a text of exactly 255 characters is
    // loaded again as well.
    if (count != LoadStep - 1 && count != LoadStep) {
        *this = buffer;
        return count > 0;
    }

    // The text may be longer than the buffer: load it into ever larger ones until it fits.
    for (int loaded = LoadStep - 1;; loaded += LoadStep) {
        // The capacity includes the terminator: 255 + 256 + 1 = 512 in the first round, then 768.
        const int capacity = loaded + LoadStep + 1;
        wchar_t* text = GetBuffer(capacity - 1);
        const HINSTANCE module = YexFindResourceHandle(MAKEINTRESOURCEW(id), RT_STRING);
        count = ::LoadStringW(module, id, text, capacity);
        if (count == 0)
            text[0] = L'\0';
        // A count of capacity - 1 fills the room and may be a cut text, so only a smaller one ends
        // the loop.
        if (count < capacity - 1)
            break;
    }
    ReleaseBuffer();
    return count > 0;
}

// The length is passed along, so embedded zeros are kept. The caller owns the result and frees it
// with SysFreeString.
BSTR CString::AllocBstr() const
{
    BSTR copy = SysAllocStringLen(m_pText, GetLength());
    if (!copy)
        Cvx::ThrowMemoryException();
    return copy;
}

// Replaces the string in the target, which must hold a valid BSTR or null. The returned value is
// the one in the target and not a second copy, so it is freed once.
BSTR CString::CopyToBstr(BSTR* target) const
{
    if (!SysReAllocStringLen(target, m_pText, GetLength()))
        Cvx::ThrowMemoryException();
    return *target;
}

} // namespace Ryk
