// The open and save dialogs.
#pragma once

#include <corvexwin/core/node_blocks.h>
#include <corvexwin/framework/common_dialogs.h>

namespace Ryk {

class YEX_API CFileDialog : public CCommonDialog {
    YEX_EXPORTED_CLASS(CFileDialog, CCommonDialog)

public:
    /// The filter is pairs of a description and a pattern, each ended by '|', and one more '|'
    /// at the end: "Text|*.txt||".
    explicit CFileDialog(BOOL openFileDialog, const wchar_t* defaultExtension = nullptr,
                         const wchar_t* fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const wchar_t* filter = nullptr, CWnd* parent = nullptr);
    ~CFileDialog() override;

    /// IDOK when the user chose a name, else IDCANCEL, also when the system dialog failed.
    int DoModal() override;

    // Results. While an Explorer-style dialog is open they come from it, otherwise from the
    // buffers that it filled.

    CString GetFilePath() const;
    /// With its extension.
    CString GetFileName() const;
    /// Without the dot; empty for a name without one.
    CString GetFileExtension() const;
    /// The name up to its last dot.
    CString GetFileTitle() const;
    /// Only while the dialog is open; empty otherwise.
    CString GetFolderPath() const;

    /// The position of the first name chosen with multiple selection.
    YEX_POSITION GetStartPosition() const
    {
        return reinterpret_cast<YEX_POSITION>(m_ofn.lpstrFile);
    }
    /// The full path at the position; moves the position on, to null after the last one.
    CString GetNextPath(YEX_POSITION& position) const;

    // While the Explorer-style dialog is open.

    void SetControlText(int id, const wchar_t* text);
    void HideControl(int id);
    void SetDefExt(const wchar_t* extension);

    /// Both are resource names; the Explorer one is used in that style.
    void SetTemplate(const wchar_t* oldStyle, const wchar_t* explorer);
    void SetTemplate(UINT oldStyle, UINT explorer)
    {
        SetTemplate(MAKEINTRESOURCEW(oldStyle), MAKEINTRESOURCEW(explorer));
    }

    // Overridables, in this order.

    /// OFN_SHAREWARN lets the system warn; other answers are those of the share notification.
    virtual UINT OnShareViolation(const wchar_t* path);
    /// Nonzero refuses the name; the dialog stays open.
    virtual BOOL OnFileNameOK();
    virtual void OnLBSelChangedNotify(UINT listId, UINT item, UINT code);
    /// Centres the dialog.
    virtual void OnInitDone();
    virtual void OnSelChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    OPENFILENAMEW m_ofn;

protected:
    static constexpr int FileTitleLength = MAX_PATH;
    static constexpr int FileNameLength = MAX_PATH;

    BOOL m_bOpenFileDialog;
    /// The filter, with NUL in place of each '|'.
    CString m_strFilter;
    wchar_t m_szFileTitle[FileTitleLength];
    wchar_t m_szFileName[FileNameLength];
    /// The system's record while OnFileNameOK answers its message, else null.
    OPENFILENAMEW* m_pofnTemp = nullptr;

private:
    /// Whether the system's dialog is open in the Explorer style.
    BOOL IsExplorerOpen() const;
    /// A message to the Explorer dialog's frame; the text arrives in `text`. A result below 0 is
    /// a failure.
    LRESULT AskExplorer(UINT message, CString& text) const;

    friend UINT_PTR YexAnswerFileDialogMessage(CFileDialog& dialog, UINT message, WPARAM wParam,
                                               LPARAM lParam);
};
static_assert(sizeof(OPENFILENAMEW) == 88);

} // namespace Ryk
