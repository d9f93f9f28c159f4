// The classes of a small document application, for the tests of templates and the manager.
#pragma once

#include <corvexwin/docview.h>
#include <corvexwin/framework/win_app.h>

#include <string>
#include <vector>

namespace Test {

// Resources of templates.rc.
inline constexpr UINT MainFrameId = 100;
inline constexpr UINT SingleId = 200;
inline constexpr UINT SheetId = 300;
inline constexpr UINT NoteId = 310;
inline constexpr UINT IdProbe = 40001;

/// Who received the probe command, in order; a target that declines passes it on.
std::vector<std::string>& ProbeLog();
/// The targets that decline the probe.
std::vector<std::string>& Declining();
/// Logs the target; FALSE when it declines.
bool RecordProbe(const char* target);

/// Stored as a 32-bit count of bytes, then the bytes.
class CNoteDocument : public Ryk::CDocument {
    YEX_CREATABLE_CLASS(CNoteDocument, Ryk::CDocument)
    YEX_HANDLES_MESSAGES

public:
    void Serialize(Ryk::CArchive& archive) override;
    void DeleteContents() override { text.clear(); }
    BOOL OnProbe();

    std::string text;
};

class CNoteFrame : public Ryk::CFrameWnd {
    YEX_CREATABLE_CLASS(CNoteFrame, Ryk::CFrameWnd)
};

class CProbedTemplate : public Ryk::CMultiDocTemplate {
    YEX_RUNTIME_CLASS(CProbedTemplate, Ryk::CMultiDocTemplate)
    YEX_HANDLES_MESSAGES

public:
    using CMultiDocTemplate::CMultiDocTemplate;
    BOOL OnProbe();
};

Ryk::CWinApp& Application();

/// The caption of a frame window.
std::wstring CaptionOf(Ryk::CWnd* window);

/// Stored form of a text.
std::string Stored(const std::string& text);

} // namespace Test
