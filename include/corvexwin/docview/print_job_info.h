// The record of one print job or print preview, which the views' printing hooks receive.
#pragma once

#include <corvexwin/core/string.h>

#include <corvex/geometry.h>

namespace Ryk {

class CPrintDialog;

struct YEX_API CPrintJobInfo {
    /// A page range that is left open ends here.
    static constexpr UINT OpenPageRange = 0xFFFF;

    CPrintJobInfo();
    CPrintJobInfo(const CPrintJobInfo&) = delete;
    CPrintJobInfo& operator=(const CPrintJobInfo&) = delete;
    /// Deletes the printer DC, and clears the user-abort flag of print jobs.
    ~CPrintJobInfo();

    // The page range, kept in the print dialog's record.

    void SetMinPage(UINT page);
    /// OpenPageRange while the view does not know its page count.
    void SetMaxPage(UINT page);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFromPage() const;
    UINT GetToPage() const;

    /// The job's print dialog. Owned, and with it the printer DC in its record, which the record
    /// deletes.
    CPrintDialog* m_pPD = nullptr;
    /// The job prints for an active-document container.
    BOOL m_bDocObject = FALSE;
    BOOL m_bPreview = FALSE;
    /// Prints without asking the user.
    BOOL m_bDirect = FALSE;
    /// Set before each page; FALSE ends the job.
    BOOL m_bContinuePrinting = TRUE;
    /// From 1.
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0;
    /// The format of the preview's page description.
    CString m_strPageDesc;
    /// Free for the view.
    void* m_lpUserData = nullptr;
    /// The printable area of the current page, in logical units.
    Cvx::CRect m_rectDraw;
    /// The page offset that an active-document container hands in.
    UINT m_nOffsetPage = 0;
    /// The container's print flags.
    DWORD m_dwFlags = 0;
};

} // namespace Ryk
