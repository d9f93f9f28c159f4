/*
 * Converts text, captures what an operation raises, runs code on threads, and pumps messages while
 * a test waits. The result helpers turn a caught exception into a plain value, so a test compares
 * texts or codes instead of catching. PumpUntil dispatches through PumpPending before each look at
 * its condition, so windows of the waiting thread stay responsive.
 */
#include "testing.h"

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/owned_handle.h>

namespace Test {

Bytes Hex(std::string_view digits)
{
    std::string packed(digits);
    std::erase(packed, ' ');
    Bytes bytes;
    // "0A ff" is packed to "0Aff" and gives the bytes 10 and 255.
    for (size_t at = 0; at < packed.size(); at += 2)
        bytes.push_back(static_cast<BYTE>(std::stoi(packed.substr(at, 2), nullptr, 16)));
    return bytes;
}

std::string ToUtf8(std::wstring_view text)
{
    // A UTF-16 unit needs at most three UTF-8 bytes; a surrogate pair takes four for its two
    // units. The surplus is cut off after the conversion.
    constexpr size_t mostBytesPerUnit = 3;
    std::string bytes(text.size() * mostBytesPerUnit, '\0');
    bytes.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), text.size(), bytes.data(),
                                     bytes.size(), nullptr, nullptr));
    return bytes;
}

ReturningChecks::ReturningChecks()
    : m_pfnOuter(Cvx::SetCheckHandler([](const Cvx::CException&) { return true; }))
{}

ReturningChecks::~ReturningChecks()
{
    Cvx::SetCheckHandler(m_pfnOuter);
}

std::wstring RaisedText(const Cvx::CError& error, const std::function<void()>& operation)
{
    const auto exception = Raised<Cvx::CException>(operation);
    if (!exception)
        return L"(nothing was raised)";

    const std::wstring text = exception->MessageText().Ptr();
    return Ryk::YexIsCheckException(exception.get(), error) ? text : L"(another error) " + text;
}

HRESULT RaisedResult(const std::function<void()>& operation)
{
    const auto exception = Raised<Cvx::CCOMException>(operation);
    return exception ? exception->Result() : S_OK;
}

void RunOnThreads(int count, const std::function<void()>& body, SIZE_T stackReserve)
{
    const auto start = [](void* argument) WINAPI -> DWORD {
        (*static_cast<const std::function<void()>*>(argument))();
        return 0;
    };
    auto* argument = const_cast<std::function<void()>*>(&body);

    // Without the flag, CreateThread takes the size as the stack's initial commit rather than its
    // reserve.
    const DWORD flags = stackReserve ? STACK_SIZE_PARAM_IS_A_RESERVATION : 0;
    std::vector<Ryk::COwnedKernelHandle> threads;
    for (int index = 0; index < count; ++index)
        threads.emplace_back(CreateThread(nullptr, stackReserve, start, argument, flags, nullptr));
    // The threads share the caller's body by address, so none may outlive this call.
    for (const Ryk::COwnedKernelHandle& thread : threads)
        REQUIRE(WaitForSingleObject(thread.Get(), INFINITE) == WAIT_OBJECT_0);
}

std::wstring WindowText(HWND window)
{
    constexpr int textCapacity = 256;
    wchar_t text[textCapacity] = {};
    ::GetWindowTextW(window, text, textCapacity);
    return text;
}

void PumpPending()
{
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    constexpr DWORD pollingInterval = 10;
    const DWORD start = GetTickCount();
    for (PumpPending(); !condition(); PumpPending()) {
        // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (GetTickCount() - start > milliseconds)
            return false;
        // Wakes on input or after 10 ms, so a state that changes without a message is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, pollingInterval, QS_ALLINPUT);
    }
    return true;
}

double SecondsTaken(const std::function<void()>& operation)
{
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    operation();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

} // namespace Test
