#include "app_classes.h"

#include <support/testing.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/file.h>

namespace Test {
namespace {

wchar_t noArguments[] = L"";

} // namespace

bool RecordProbe(const char* target)
{
    ProbeLog().push_back(target);
    for (const std::string& declining : Declining()) {
        if (declining == target)
            return false;
    }
    return true;
}

namespace {

class CTemplatesApplication : public Ryk::CWinApp {
    YEX_RUNTIME_CLASS(CTemplatesApplication, Ryk::CWinApp)
    YEX_HANDLES_MESSAGES

public:
    CTemplatesApplication() : CWinApp(L"CorvexWin Template Tests")
    {
        Ryk::YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        // Templates made by the tests load their resources at once.
        InitApplication();
    }

    BOOL OnProbe() { return RecordProbe("application"); }
};

YEX_MESSAGE_MAP(CTemplatesApplication, On::Command<&CTemplatesApplication::OnProbe>(IdProbe))

CTemplatesApplication application;

} // namespace

std::vector<std::string>& ProbeLog()
{
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string>& Declining()
{
    static std::vector<std::string> declining;
    return declining;
}

Ryk::CWinApp& Application()
{
    return application;
}

std::wstring CaptionOf(Ryk::CWnd* window)
{
    return WindowText(window->m_hWnd);
}

std::string Stored(const std::string& text)
{
    const auto count = static_cast<DWORD>(text.size());
    return std::string(reinterpret_cast<const char*>(&count), sizeof(count)) + text;
}

YEX_MESSAGE_MAP(CNoteDocument, On::Command<&CNoteDocument::OnProbe>(IdProbe))

void CNoteDocument::Serialize(Ryk::CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << static_cast<DWORD>(text.size());
        archive.Write(text.data(), static_cast<UINT>(text.size()));
        return;
    }
    DWORD bytes = 0;
    archive >> bytes;
    std::string loaded(bytes, '\0');
    if (archive.Read(loaded.data(), bytes) != bytes)
        Ryk::YexThrowFileError(Ryk::FileEndOfFile);
    text = loaded;
}

BOOL CNoteDocument::OnProbe()
{
    return RecordProbe("document");
}

YEX_MESSAGE_MAP(CProbedTemplate, On::Command<&CProbedTemplate::OnProbe>(IdProbe))

BOOL CProbedTemplate::OnProbe()
{
    return RecordProbe("template");
}

} // namespace Test
