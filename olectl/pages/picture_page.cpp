// The stock picture page: a preview of the objects' picture property, filled from a file or
// cleared.
#include <corvexwin/core/errors.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/file_dialog.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/ole/dispatch_client.h>
#include <corvexwin/olectl/stock_pages.h>
#include <corvexwin/resource_ids.h>

#include <corvex/exceptions.h>
#include <corvex/message_box.h>

#include "page_members.h"
#include "stock_page_registration.h"

namespace Ryk {

// {0BE35202-8F91-11CE-9DE3-00AA004BB851}
const CLSID CLSID_YexPicturePropPage = {
    0x0BE35202, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

YEX_DEFINE_CREATABLE_CLASS(CPicturePropPage)

YEX_MESSAGE_MAP(CPicturePropPage, On::Paint<&CPicturePropPage::OnPaint>())

namespace {

/// The picture type of automation, IPictureDisp.
constexpr GUID PictureType = {
    0x7BF80981, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
/// The preview keeps twice the frame's border free on each side.
constexpr int PreviewBorders = 2;

/// The object's picture, with a reference, or null.
IPictureDisp* ReadPicture(IDispatch* object, DISPID member)
{
    IDispatch* dispatch = nullptr;
    if (!PageMembers::ReadQuietly(object, member, VT_DISPATCH, &dispatch))
        dispatch = nullptr;
    IPictureDisp* picture = nullptr;
    if (dispatch) {
        dispatch->QueryInterface(IID_IPictureDisp, reinterpret_cast<void**>(&picture));
        dispatch->Release();
    }
    return picture;
}

/// Raises the COM exception of an object that refuses the picture; other failures are dropped.
void WritePictureTo(IDispatch* object, DISPID member, IPictureDisp* picture)
{
    try {
        COleDispatchClient(object, FALSE).SetProperty(member, VT_DISPATCH, picture);
    } catch (Cvx::CCOMException*) {
        throw;
    } catch (Cvx::CException* exception) {
        exception->Delete();
    } catch (CException* exception) {
        exception->Delete();
    }
}

/// The largest rectangle of the picture's proportions, centred in the area.
RECT FitInto(const RECT& area, OLE_XSIZE_HIMETRIC width, OLE_YSIZE_HIMETRIC height)
{
    RECT fitted = area;
    const LONG areaWidth = area.right - area.left;
    const LONG areaHeight = area.bottom - area.top;
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return fitted;
    if (static_cast<LONGLONG>(areaWidth) * height > static_cast<LONGLONG>(areaHeight) * width) {
        const LONG fittedWidth = MulDiv(areaHeight, width, height);
        fitted.left += (areaWidth - fittedWidth) / 2;
        fitted.right = fitted.left + fittedWidth;
    } else {
        const LONG fittedHeight = MulDiv(areaWidth, height, width);
        fitted.top += (areaHeight - fittedHeight) / 2;
        fitted.bottom = fitted.top + fittedHeight;
    }
    return fitted;
}

/// Reads the file's bytes into the block; the string of the failure when it cannot.
UINT ReadIntoBlock(HANDLE file, HGLOBAL block, DWORD size)
{
    const CGlobalMemoryView<BYTE> bytes(block);
    if (!bytes)
        return YEX_STR_PICTURE_NO_MEMORY;
    DWORD read = 0;
    if (!ReadFile(file, bytes.Get(), size, &read, nullptr) || read != size)
        return YEX_STR_PICTURE_CANT_READ;
    return 0;
}

/// Reads the whole file into movable memory; the string of the failure when it cannot.
UINT ReadWholeFile(const wchar_t* path, HGLOBAL& contents, DWORD& size)
{
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return YEX_STR_PICTURE_CANT_OPEN;
    size = GetFileSize(file, nullptr);
    UINT failure = 0;
    if (size == INVALID_FILE_SIZE) {
        failure = YEX_STR_PICTURE_CANT_OPEN;
    } else if (!(contents = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1))) {
        failure = YEX_STR_PICTURE_NO_MEMORY;
    } else {
        failure = ReadIntoBlock(file, contents, size);
        if (failure) {
            GlobalFree(contents);
            contents = nullptr;
        }
    }
    CloseHandle(file);
    return failure;
}

} // namespace

CPicturePropPage::CPicturePropPage()
    : CStockPropPage(YEX_DLG_PICTURE_PAGE, YEX_STR_PICTURE_PAGE_CAPTION)
{}

CPicturePropPage::~CPicturePropPage()
{
    if (m_pPictDisp)
        m_pPictDisp->Release();
}

REFCLSID CPicturePropPage::GetPageClassId() const
{
    return CLSID_YexPicturePropPage;
}

BOOL CPicturePropPage::OnInitDialog()
{
    m_properties.SubclassDlgItem(YEX_CTL_PICTURE_PROPERTY, this);
    SkipChangeTracking(YEX_CTL_PICTURE_PROPERTY);
    SkipChangeTracking(YEX_CTL_PICTURE_BROWSE);
    CStockPropPage::OnInitDialog();
    OnSelectionChanged();
    return FALSE;
}

void CPicturePropPage::OnSelectionChanged()
{
    if (!m_nObjects || !m_hWnd)
        return;
    FillPropertyList(PictureType, 1, m_properties);
    OnPropertySelected(m_properties);
    const BOOL any = m_properties.GetCount() > 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, YEX_CTL_PICTURE_BROWSE), any && m_iPropName >= 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, YEX_CTL_PICTURE_CLEAR), any);
}

BOOL CPicturePropPage::OnEditRequest(DISPID member)
{
    return SelectPropertyById(member, m_properties);
}

void CPicturePropPage::ReplacePicture(IPictureDisp* picture)
{
    if (picture)
        picture->AddRef();
    if (m_pPictDisp)
        m_pPictDisp->Release();
    m_pPictDisp = picture;
    if (m_hWnd)
        Invalidate();
}

void CPicturePropPage::DoDataExchange(CDataExchange* exchange)
{
    if (m_strPropName.IsEmpty())
        return;
    ULONG count = 0;
    IDispatch** objects = GetSelectedObjects(&count);
    if (!exchange->m_bSaveAndValidate) {
        CInterfacePtr<IPictureDisp> shown;
        bool first = true;
        bool disagree = false;
        const auto take = [&](IDispatch* object, DISPID member) {
            CInterfacePtr<IPictureDisp> picture;
            picture.Attach(ReadPicture(object, member));
            if (first)
                shown = picture;
            else if (YexQuery<IUnknown>(shown.Get()).Get() !=
                     YexQuery<IUnknown>(picture.Get()).Get())
                disagree = true;
            first = false;
        };
        PageMembers::ForEachWith(objects, count, m_strPropName, take);
        ReplacePicture(disagree ? nullptr : shown.Get());
        return;
    }
    if (!m_bDirty)
        return;
    const auto write = [this](IDispatch* object, DISPID member) {
        WritePictureTo(object, member, m_pPictDisp);
    };
    try {
        PageMembers::ForEachWith(objects, count, m_strPropName, write);
    } catch (Cvx::CCOMException* exception) {
        // An object refused: say so, write to no more of them, and show what they hold again.
        const CCaught<Cvx::CCOMException> caught(exception);
        Cvx::Warning(exception);
        CDataExchange refill(this, FALSE);
        DoDataExchange(&refill);
    }
}

BOOL CPicturePropPage::LoadPictureFile(const wchar_t* path)
{
    HGLOBAL contents = nullptr;
    DWORD size = 0;
    UINT failure = ReadWholeFile(path, contents, size);
    CInterfacePtr<IPictureDisp> picture;
    if (!failure) {
        CInterfacePtr<IStream> stream;
        if (FAILED(CreateStreamOnHGlobal(contents, TRUE, stream.Receive()))) {
            GlobalFree(contents);
            failure = YEX_STR_PICTURE_NO_MEMORY;
        } else if (FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(size), FALSE,
                                         IID_IPictureDisp, picture.ReceiveVoid()))) {
            failure = YEX_STR_PICTURE_CANT_LOAD;
        }
    }
    if (failure) {
        CString text;
        CString caption;
        YexFormatString1(text, failure, path);
        caption.LoadString(YEX_STR_PICTURE_PAGE_CAPTION);
        ShowMessage(text, caption, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    ReplacePicture(picture.Get());
    SetPageModified(TRUE);
    NotifyStatus(PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE);
    return TRUE;
}

void CPicturePropPage::Browse()
{
    CString filter;
    CString title;
    filter.LoadString(YEX_STR_PICTURE_FILTER);
    title.LoadString(YEX_STR_PICTURE_BROWSE_TITLE);
    CFileDialog dialog(TRUE, nullptr, nullptr,
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, filter, this);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() == IDOK)
        LoadPictureFile(dialog.GetFilePath());
}

void CPicturePropPage::Clear()
{
    PICTDESC empty{};
    empty.cbSizeofstruct = sizeof empty;
    empty.picType = PICTYPE_NONE;
    CInterfacePtr<IPictureDisp> picture;
    if (FAILED(OleCreatePictureIndirect(&empty, IID_IPictureDisp, TRUE, picture.ReceiveVoid())))
        return;
    ReplacePicture(picture.Get());
    SetPageModified(TRUE);
    NotifyStatus(PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE);
}

BOOL CPicturePropPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CStockPropPage::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == YEX_CTL_PICTURE_PROPERTY && code == CBN_SELCHANGE) {
        OnPropertySelected(m_properties);
        ::EnableWindow(::GetDlgItem(m_hWnd, YEX_CTL_PICTURE_BROWSE), m_iPropName >= 0);
    } else if (id == YEX_CTL_PICTURE_BROWSE && code == BN_CLICKED) {
        Browse();
    } else if (id == YEX_CTL_PICTURE_CLEAR && code == BN_CLICKED) {
        Clear();
    }
    return handled;
}

void CPicturePropPage::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(dc.m_hOutputDC);
}

void CPicturePropPage::DrawPreview(HDC dc)
{
    CInterfacePtr<IPicture> picture;
    picture.QueryFrom(m_pPictDisp, IID_IPicture);
    const HWND frame = ::GetDlgItem(m_hWnd, YEX_CTL_PICTURE_PREVIEW);
    if (!picture || !frame)
        return;
    RECT area;
    ::GetWindowRect(frame, &area);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
    InflateRect(&area, -PreviewBorders * GetSystemMetrics(SM_CXBORDER),
                -PreviewBorders * GetSystemMetrics(SM_CYBORDER));
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    const RECT fitted = FitInto(area, width, height);
    picture->Render(dc, fitted.left, fitted.top, fitted.right - fitted.left,
                    fitted.bottom - fitted.top, 0, height - 1, width, -height, &fitted);
}

CPicturePropPage::CPicturePropPageFactory::CPicturePropPageFactory()
    : COleObjectFactory(CLSID_YexPicturePropPage, CPicturePropPage::GetThisClass(), FALSE,
                        L"OCxx.CPicturePropPage")
{}

BOOL CPicturePropPage::CPicturePropPageFactory::UpdateRegistration(BOOL registering)
{
    return YexUpdateStockPageRegistration(m_clsid, registering, YEX_STR_PICTURE_PAGE_NAME);
}

namespace {

CPicturePropPage::CPicturePropPageFactory picturePageFactory;

} // namespace

} // namespace Ryk
