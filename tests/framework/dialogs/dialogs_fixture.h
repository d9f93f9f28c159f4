// Dialogs for the tests, the steps that answer them, and templates built byte by byte.
#pragma once

#include <support/testing.h>

#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/dialog.h>
#include <corvexwin/framework/win_app.h>

#include "test_ids.h"

#include <functional>
#include <string>
#include <vector>

namespace Test {

/// The application object that a program has, for the scope of a case: modal loops pump
/// through it.
class CScopedApplication : public Ryk::CWinApp {
public:
    CScopedApplication() : CWinApp(L"Dialog Tests") {}
};

/// Runs one step at each tick of a thread timer while a modal loop pumps messages. A case whose
/// steps run out before its dialog has ended fails, and the dialog is ended for it.
class TimedSteps : Ryk::CNonCopyable {
public:
    using Step = std::function<void()>;

    /// `fallback` ends whatever the steps left open.
    TimedSteps(std::vector<Step> steps, Step fallback);
    ~TimedSteps();

    bool Finished() const { return m_nNext >= m_steps.size(); }

private:
    static void CALLBACK Tick(HWND window, UINT message, UINT_PTR id, DWORD time);

    std::vector<Step> m_steps;
    Step m_fallback;
    std::size_t m_nNext = 0;
    int m_nOverrun = 0;
    UINT_PTR m_nTimer;
};

/// A modeless dialog of the given template whose exchange is a function of the case.
class CExchangeDialog : public Ryk::CDialog {
public:
    explicit CExchangeDialog(UINT templateId = IDD_CONTROLS);

    std::function<void(Ryk::CDataExchange*)> m_exchange;
    int m_nCancels = 0;

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    std::wstring Text(int id) const;
    void SetText(int id, const wchar_t* text) const { ::SetDlgItemTextW(m_hWnd, id, text); }
    /// The selection of an edit control, as (first, end).
    std::pair<int, int> Selection(int id) const;

protected:
    void DoDataExchange(Ryk::CDataExchange* exchange) override;
    void OnCancel() override { ++m_nCancels; }
};

/// Builds a dialog template in memory, 4-byte aligned.
class TemplateBytes {
public:
    TemplateBytes& Word(WORD value);
    TemplateBytes& Dword(DWORD value);
    /// With its terminating 0.
    TemplateBytes& Text(const wchar_t* text);
    TemplateBytes& Ordinal(WORD value) { return Word(0xFFFF).Word(value); }
    TemplateBytes& Align();

    /// A plain header: style, extended style, item count, x, y, width, height.
    static TemplateBytes Plain(DWORD style, WORD items, short x = 0, short y = 0, short width = 100,
                               short height = 50);
    static TemplateBytes Extended(DWORD style, WORD items, short x = 0, short y = 0,
                                  short width = 100, short height = 50);
    /// A push button with that id and title, aligned first.
    TemplateBytes& PlainButton(WORD id, const wchar_t* title);

    const DLGTEMPLATE* Get() const;
    UINT Size() const { return static_cast<UINT>(m_bytes.size()); }
    const Bytes& Raw() const { return m_bytes; }

private:
    Bytes m_bytes;
    /// Kept 4-byte aligned for Get.
    mutable std::vector<DWORD> m_aligned;
};

} // namespace Test
