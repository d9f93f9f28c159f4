// Frames, an application that records what it is asked, and the resources they are made from.
#pragma once

#include <support/testing.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/mdi.h>
#include <corvexwin/docview/mini_frame.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/win_app.h>

#include <string>
#include <vector>

namespace Test {

using Events = std::vector<std::string>;

// Resources of the test program.
inline constexpr UINT IdEditor = 100;
inline constexpr UINT IdSheets = 200;
inline constexpr UINT IdSheet = 201;
inline constexpr UINT IdOpenPrompt = 300;
inline constexpr UINT CmdFrameOnly = 0x8001;
inline constexpr UINT CmdApplicationOnly = 0x8002;
inline constexpr UINT CmdChildOnly = 0x8003;

/// The application of a case: it records help requests and DDE commands instead of acting.
class CFramesApp : public Ryk::CWinApp {
    YEX_DERIVED_CLASS(CFramesApp, CWinApp)
    YEX_HANDLES_MESSAGES

public:
    CFramesApp() : CWinApp(L"Frame Tests") {}

    void WinHelp(DWORD_PTR data, UINT command) override
    {
        helpContexts.push_back(static_cast<DWORD>(data));
        helpCommands.push_back(command);
    }
    BOOL OnDdeCommand(wchar_t* command) override
    {
        ddeCommands.emplace_back(command);
        return TRUE;
    }

    std::vector<DWORD> helpContexts;
    std::vector<UINT> helpCommands;
    std::vector<std::wstring> ddeCommands;
    Events events;

private:
    void OnApplicationOnly() { events.push_back("application"); }
};

/// A frame whose protected state the cases look at.
class CTestFrame : public Ryk::CFrameWnd {
    YEX_DERIVED_CLASS(CTestFrame, CFrameWnd)
    YEX_HANDLES_MESSAGES

public:
    UINT& IdleFlags() { return m_nIdleFlags; }
    UINT& WindowFlags() { return m_nFlags; }
    UINT& HelpId() { return m_nIDHelp; }
    UINT& TrackedId() { return m_nIDTracking; }
    Ryk::YEX_FRAME_CLOSE_PROC& CloseProc() { return m_lpfnCloseProc; }
    int ModalDepth() const { return m_cModalStack; }

    /// Shown and active, with the title and menu of resource 100.
    bool LoadEditor(DWORD style = WS_OVERLAPPEDWINDOW | Ryk::FRAME_ADDTOTITLE);

    Events events;
    Ryk::CFrameWnd* routingDuringCommand = nullptr;

private:
    void OnFrameOnly();
    void OnDefaultHelp() { events.push_back("default help"); }
};

/// A child window of a frame that notes each layout it takes part in.
class CLayoutProbe : public Ryk::CWnd {
    YEX_DERIVED_CLASS(CLayoutProbe, CWnd)
    YEX_HANDLES_MESSAGES

public:
    bool CreateIn(Ryk::CFrameWnd* frame, UINT id);

    int layouts = 0;
    /// Asks for another layout from inside the first.
    bool relayout = false;

private:
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    Ryk::CFrameWnd* m_pFrame = nullptr;
};

/// A status bar stand-in: a static control with the status bar's id.
class CStatusProbe : public Ryk::CWnd {
public:
    bool CreateIn(Ryk::CWnd* frame);
    std::wstring Text() const;
};

/// Dispatches what is waiting, so that posted set-up messages have arrived.
void Settle();

} // namespace Test
