// Property sheets: their header, their pages and the system's page records.
#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/property_sheet.h>

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <cstring>
#include <limits>

namespace Ryk {
namespace {

BYTE* RecordsOf(const PROPSHEETHEADERW& header)
{
    return reinterpret_cast<BYTE*>(const_cast<PROPSHEETPAGEW*>(header.ppsp));
}

/// A zeroed block for that many records; raises Cvx::CMemoryException.
BYTE* AllocateRecords(UINT count, UINT stride)
{
    if (count > std::numeric_limits<std::size_t>::max() / stride)
        Cvx::ThrowMemoryException();
    const std::size_t bytes = std::size_t{count} * stride;
    // A sheet without pages still gets a block, so that an empty array is not taken for none.
    auto* records = static_cast<BYTE*>(Cvx::doAlloc(bytes ? bytes : stride));
    if (!records)
        Cvx::ThrowMemoryException();
    std::memset(records, 0, bytes ? bytes : stride);
    return records;
}

} // namespace

YEX_DEFINE_CLASS(CPropertySheet)
YEX_DEFINE_CLASS(CPropertySheetEx)

CPropertySheet::CPropertySheet()
{
    InitSheetHeader(nullptr, 0);
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT startPage)
{
    Construct(captionId, parent, startPage);
}

CPropertySheet::CPropertySheet(const wchar_t* caption, CWnd* parent, UINT startPage)
{
    Construct(caption, parent, startPage);
}

CPropertySheet::~CPropertySheet()
{
    if (m_psh.ppsp)
        Cvx::doFree(RecordsOf(m_psh));
}

void CPropertySheet::Construct(UINT captionId, CWnd* parent, UINT startPage)
{
    m_strCaption.LoadString(captionId);
    InitSheetHeader(parent, startPage);
}

void CPropertySheet::Construct(const wchar_t* caption, CWnd* parent, UINT startPage)
{
    m_strCaption = caption;
    InitSheetHeader(parent, startPage);
}

void CPropertySheet::InitSheetHeader(CWnd* parent, UINT startPage)
{
    if (m_psh.ppsp)
        Cvx::doFree(RecordsOf(m_psh));
    std::memset(&m_psh, 0, sizeof(m_psh));
    m_psh.dwSize = SheetRecordSize::Header;
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.pszCaption = m_strCaption;
    m_psh.nStartPage = startPage;
    if (YexHasHelpHandler())
        m_psh.dwFlags |= PSH_HASHELP;
    m_bStacked = TRUE;
    m_bModeless = FALSE;
    m_pParentWnd = parent;
}

PROPSHEETHEADERW& CPropertySheet::GetSheetHeader()
{
    if (IsKindOf(CPropertySheetEx::GetThisClass()))
        return static_cast<CPropertySheetEx*>(this)->m_pshEx;
    return m_psh;
}

const PROPSHEETHEADERW& CPropertySheet::GetSheetHeader() const
{
    return const_cast<CPropertySheet*>(this)->GetSheetHeader();
}

UINT CPropertySheet::RecordStride() const
{
    return IsKindOf(CPropertySheetEx::GetThisClass()) ? SheetRecordSize::PageEx
                                                      : SheetRecordSize::Page;
}

BOOL CPropertySheet::IsWizard() const
{
    return (GetSheetHeader().dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0;
}

void CPropertySheet::EnableStackedTabs(BOOL stacked)
{
    m_bStacked = stacked;
}

void CPropertySheet::FreeRecords()
{
    PROPSHEETHEADERW& header = GetSheetHeader();
    if (header.ppsp)
        Cvx::doFree(RecordsOf(header));
    header.ppsp = nullptr;
    header.nPages = 0;
}

void CPropertySheet::BuildPageArray()
{
    BuildRecords(GetSheetHeader(), SheetRecordSize::Page);
}

void CPropertySheet::BuildRecords(PROPSHEETHEADERW& header, UINT stride)
{
    FreeRecords();
    const auto count = static_cast<UINT>(m_pages.GetSize());
    BYTE* records = AllocateRecords(count, stride);
    for (UINT index = 0; index < count; ++index) {
        auto* slot = reinterpret_cast<PROPSHEETPAGEW*>(records + index * stride);
        FillRecord(slot, GetPage(static_cast<int>(index)), stride);
    }
    header.ppsp = reinterpret_cast<PROPSHEETPAGEW*>(records);
    header.nPages = count;
}

void CPropertySheet::FillRecord(PROPSHEETPAGEW* slot, CPropertyPage* page, UINT stride)
{
    std::memset(slot, 0, stride);
    std::memcpy(slot, &page->m_psp, SheetRecordSize::Page);
    slot->dwSize = stride;
    page->PreparePageTemplate(slot, IsWizard());
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    m_pages.Add(page);
    if (m_hWnd)
        AddPageRecord(page, RecordStride());
}

void CPropertySheet::AddPageRecord(CPropertyPage* page, UINT stride)
{
    PROPSHEETHEADERW& header = GetSheetHeader();
    const UINT count = header.nPages;
    BYTE* records = nullptr;
    try {
        records = AllocateRecords(count + 1, stride);
    } catch (...) {
        m_pages.RemoveAt(m_pages.GetSize() - 1);
        throw;
    }
    if (header.ppsp)
        std::memcpy(records, RecordsOf(header), std::size_t{count} * stride);
    FreeRecords();
    header.ppsp = reinterpret_cast<PROPSHEETPAGEW*>(records);
    header.nPages = count + 1;
    auto* slot = reinterpret_cast<PROPSHEETPAGEW*>(records + std::size_t{count} * stride);
    FillRecord(slot, page, stride);

    // A page that the system refuses leaves neither its object nor its record behind, so that
    // pages and records keep their positions in step.
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(slot);
    const bool added = handle && SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(handle));
    if (!added) {
        if (handle)
            DestroyPropertySheetPage(handle);
        header.nPages = count;
        m_pages.RemoveAt(m_pages.GetSize() - 1);
        Cvx::ThrowMemoryException();
    }
}

void CPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= m_pages.GetSize()) {
        YexThrowNotSupportedException();
        return;
    }
    if (m_hWnd) {
        SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(index));
        PROPSHEETHEADERW& header = GetSheetHeader();
        const UINT stride = RecordStride();
        if (header.ppsp && static_cast<UINT>(index) < header.nPages) {
            BYTE* records = RecordsOf(header);
            const std::size_t after = std::size_t{header.nPages - index - 1} * stride;
            std::memmove(records + std::size_t(index) * stride,
                         records + std::size_t(index + 1) * stride, after);
            --header.nPages;
        }
    }
    m_pages.RemoveAt(index);
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    RemovePage(GetPageIndex(page));
}

int CPropertySheet::GetPageCount() const
{
    if (!m_hWnd)
        return m_pages.GetSize();
    HWND tabs = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    return static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return static_cast<CPropertyPage*>(m_pages.GetAt(index));
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    const int count = m_hWnd ? GetPageCount() : m_pages.GetSize();
    for (int index = 0; index < count && index < m_pages.GetSize(); ++index) {
        if (GetPage(index) == page)
            return index;
    }
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    if (!m_hWnd)
        return static_cast<int>(GetSheetHeader().nStartPage);
    HWND tabs = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    return static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (m_hWnd) {
        HWND page = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
        return dynamic_cast<CPropertyPage*>(CWnd::FromHandlePermanent(page));
    }
    const int index = GetActiveIndex();
    return index >= 0 && index < m_pages.GetSize() ? GetPage(index) : nullptr;
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (m_hWnd)
        SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index));
    else
        GetSheetHeader().nStartPage = static_cast<UINT>(index);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page)
{
    return SetActivePage(GetPageIndex(page));
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    if (!m_hWnd)
        return nullptr;
    return static_cast<CTabCtrl*>(
        CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL))));
}

void CPropertySheet::SetTitle(const wchar_t* text, UINT style)
{
    if (m_hWnd) {
        SendMessage(PSM_SETTITLE, style, reinterpret_cast<LPARAM>(text));
        return;
    }
    m_strCaption = text;
    PROPSHEETHEADERW& header = GetSheetHeader();
    header.pszCaption = m_strCaption;
    header.dwFlags = style | (header.dwFlags & ~static_cast<DWORD>(PSH_PROPTITLE));
}

const void* CPropertySheet::FindBuiltTemplate(LRESULT templateId) const
{
    const PROPSHEETHEADERW& header = GetSheetHeader();
    const BYTE* record = RecordsOf(header);
    if (!record)
        return nullptr;
    const auto wanted = reinterpret_cast<const wchar_t*>(templateId);
    const UINT count = header.nPages;
    for (UINT index = 0; index < count && index < static_cast<UINT>(m_pages.GetSize()); ++index) {
        const auto* built = reinterpret_cast<const PROPSHEETPAGEW*>(record);
        if (GetPage(static_cast<int>(index))->m_psp.pszTemplate == wanted)
            return built->pResource;
        record += built->dwSize;
    }
    return nullptr;
}

CPropertySheetEx::CPropertySheetEx()
{
    InitSheetHeader(nullptr, 0, nullptr, nullptr, nullptr);
}

CPropertySheetEx::CPropertySheetEx(UINT captionId, CWnd* parent, UINT startPage, HBITMAP watermark,
                                   HPALETTE palette, HBITMAP header)
{
    Construct(captionId, parent, startPage, watermark, palette, header);
}

CPropertySheetEx::CPropertySheetEx(const wchar_t* caption, CWnd* parent, UINT startPage,
                                   HBITMAP watermark, HPALETTE palette, HBITMAP header)
{
    Construct(caption, parent, startPage, watermark, palette, header);
}

CPropertySheetEx::~CPropertySheetEx()
{
    if (m_pshEx.ppsp)
        Cvx::doFree(RecordsOf(m_pshEx));
}

void CPropertySheetEx::Construct(UINT captionId, CWnd* parent, UINT startPage, HBITMAP watermark,
                                 HPALETTE palette, HBITMAP header)
{
    m_strCaption.LoadString(captionId);
    InitSheetHeader(parent, startPage, watermark, palette, header);
}

void CPropertySheetEx::Construct(const wchar_t* caption, CWnd* parent, UINT startPage,
                                 HBITMAP watermark, HPALETTE palette, HBITMAP header)
{
    m_strCaption = caption;
    InitSheetHeader(parent, startPage, watermark, palette, header);
}

void CPropertySheetEx::InitSheetHeader(CWnd* parent, UINT startPage, HBITMAP watermark,
                                       HPALETTE palette, HBITMAP header)
{
    CPropertySheet::InitSheetHeader(parent, startPage);
    if (m_pshEx.ppsp)
        Cvx::doFree(RecordsOf(m_pshEx));
    m_pshEx = m_psh;
    m_psh.ppsp = nullptr;
    m_pshEx.dwSize = SheetRecordSize::HeaderEx;
    if (watermark) {
        m_pshEx.dwFlags |= PSH_WATERMARK | PSH_USEHBMWATERMARK;
        m_pshEx.hbmWatermark = watermark;
    }
    if (palette) {
        m_pshEx.dwFlags |= PSH_USEHPLWATERMARK;
        m_pshEx.hplWatermark = palette;
    }
    if (header) {
        m_pshEx.dwFlags |= PSH_HEADER | PSH_USEHBMHEADER;
        m_pshEx.hbmHeader = header;
    }
}

void CPropertySheetEx::AddPage(CPropertyPage* page)
{
    CPropertySheet::AddPage(page);
}

void CPropertySheetEx::BuildPageArray()
{
    BuildRecords(m_pshEx, SheetRecordSize::PageEx);
}

void CPropertySheetEx::FillRecord(PROPSHEETPAGEW* slot, CPropertyPage* page, UINT stride)
{
    CPropertySheet::FillRecord(slot, page, stride);
    auto* headed = dynamic_cast<CPropertyPageEx*>(page);
    if (!headed)
        return;
    if (!headed->m_strHeaderTitle.IsEmpty()) {
        slot->dwFlags |= PSP_USEHEADERTITLE;
        slot->pszHeaderTitle = headed->m_strHeaderTitle;
    }
    if (!headed->m_strHeaderSubTitle.IsEmpty()) {
        slot->dwFlags |= PSP_USEHEADERSUBTITLE;
        slot->pszHeaderSubTitle = headed->m_strHeaderSubTitle;
    }
}

} // namespace Ryk
