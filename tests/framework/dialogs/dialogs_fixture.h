// Dialogs for the tests, the steps that answer them, and templates built byte by byte.
#pragma once

#include <support/testing.h>
#include <support/timed_steps.h>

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

/// A modeless dialog of the given template whose exchange is a function of the case.
class CExchangeDialog : public Ryk::CDialog {
public:
    explicit CExchangeDialog(UINT templateId = IDD_CONTROLS);

    std::function<void(Ryk::CDataExchange*)> m_exchange;
    int m_nCancels = 0;

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    std::wstring Text(int id) const { return WindowText(Item(id)); }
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
