/*
 * Checks the text that CDebugDumpContext produces, both in a CMemFile and as debugger output.
 * Written reads the file's block back as wide text. For the debugger, a vectored exception handler
 * picks up the exceptions that carry the output and gathers their texts in debuggerTexts, which a
 * test clears before each thing it writes.
 */
#include <support/testing.h>

#include <corvexwin/core/dump_context.h>
#include <corvexwin/core/mem_file.h>
#include <corvexwin/core/string.h>

using namespace Ryk;

namespace {

// What the context has written into its file, as text.
std::wstring Written(CMemFile& file)
{
    // The length comes from the file's size in bytes, as nothing here puts a terminating zero
    // after the text.
    return std::wstring(reinterpret_cast<const wchar_t*>(file.m_pBlock),
                        file.GetLength() / sizeof(wchar_t));
}

class CDumped : public CObject {
    YEX_RUNTIME_CLASS(CDumped, CObject)

public:
    void Dump(CDebugDumpContext& context) const override { context << L"dumped " << m_nValue; }
    int m_nValue = 7;
};

} // namespace

TEST_CASE("values are written to the file as text")
{
    CMemFile file;
    CDebugDumpContext context(&file);
    const CDumped object;
    // BYTE and WORD come out in decimal but unsigned int in hex. Null text gives (NULL), a null
    // object NULL. The line feed stays a single unit here, unlike in debugger output.
    context << static_cast<BYTE>(200) << L" " << 255U << L" " << static_cast<WORD>(65535) << L" "
            << -3 << L" " << -4L << L" " << 4000000000UL << L" "
            << reinterpret_cast<const void*>(0xAB12) << L" " << 1.5 << L" " << 0.25F << L" "
            << static_cast<const wchar_t*>(nullptr) << L" " << "narrow" << L" "
            << static_cast<const CObject*>(nullptr) << L" " << &object << L"\nend";
    context.Flush();
    CHECK(Written(file) == L"200 0xFF 65535 -3 -4 4000000000 $AB12 1.5 0.25 (NULL) narrow NULL "
                           L"dumped 7\nend");
    CHECK(context.m_nDepth == 0);
}

TEST_CASE("a hex dump ends every line, also a short last one")
{
    CMemFile file;
    CDebugDumpContext context(&file);
    const BYTE bytes[] = {0x00, 0x01, 0xAB, 0xFF, 0x10};
    context.HexDump(L">", bytes, 5, 4);
    CHECK(Written(file) == L"> 00 01 AB FF\n> 10\n");
    context.HexDump(L">", bytes, 0, 4);
    // The two lines above are 14 and 5 units long; dumping no bytes adds nothing to those 19.
    CHECK(file.GetLength() == 19 * sizeof(wchar_t));
}

namespace {

// The system hands debugger output to exception handlers when no debugger is attached.
std::vector<std::wstring> debuggerTexts;

LONG CALLBACK CatchDebuggerText(EXCEPTION_POINTERS* pointers)
{
    constexpr DWORD DebugText = 0x40010006;
    constexpr DWORD WideDebugText = 0x4001000A;
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    // Parameter 0 of such an exception is the text's length, parameter 1 its address.
    const auto text = record->ExceptionInformation[1];
    if (record->ExceptionCode == WideDebugText)
        debuggerTexts.emplace_back(reinterpret_cast<const wchar_t*>(text));
    else if (record->ExceptionCode == DebugText)
        debuggerTexts.push_back(
            static_cast<const wchar_t*>(CString(reinterpret_cast<const char*>(text))));
    else
        return EXCEPTION_CONTINUE_SEARCH;
    // Marks the exception as handled, so the code that sent the text carries on. For wide text
    // this also keeps the system from sending it again in narrow form.
    return EXCEPTION_CONTINUE_EXECUTION;
}

} // namespace

TEST_CASE("text for the debugger gets CR LF line ends, in pieces of up to 511 units")
{
    void* handler = AddVectoredExceptionHandler(1, CatchDebuggerText);
    const Ryk::CScopeExit remove([&] { RemoveVectoredExceptionHandler(handler); });
    debuggerTexts.clear();

    CDebugDumpContext context;
    context << L"one\ntwo\nthree\n";
    CHECK(debuggerTexts == std::vector<std::wstring>{L"one\r\ntwo\r\nthree\r\n"});

    debuggerTexts.clear();
    context << (std::wstring(300, L'a') + std::wstring(300, L'\n')).c_str();
    const auto lineEnds = [](int count) {
        std::wstring text;
        for (int line = 0; line < count; ++line)
            text += L"\r\n";
        return text;
    };
    // After 300 letters, 211 of the 511 units are left. They hold 105 line ends of 2 units; the
    // odd unit stays unused because a CR LF pair is not split. The other 195 line ends go into the
    // second piece.
    CHECK(debuggerTexts ==
          std::vector<std::wstring>{std::wstring(300, L'a') + lineEnds(105), lineEnds(195)});
}
