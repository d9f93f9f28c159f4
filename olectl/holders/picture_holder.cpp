// A picture-valued property, kept as an OLE picture object.
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/olectl/picture_holder.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

namespace {

// The type names are string resources with consecutive ids, counted from PICTYPE_NONE, and end
// with the icon. An enhanced metafile has a higher type and gets the text for unknown types.
constexpr short LastNamedPictureType = PICTYPE_ICON;

} // namespace

CControlPicture::~CControlPicture()
{
    Release();
}

void CControlPicture::Release() noexcept
{
    if (m_pPict) {
        m_pPict->Release();
        m_pPict = nullptr;
    }
}

// The held picture goes first, so a failed creation does not bring it back. With `owned` set, the
// new picture object destroys the handles of the description when it dies; otherwise they stay the
// caller's and have to outlive it.
BOOL CControlPicture::CreateFrom(PICTDESC& description, BOOL owned)
{
    Release();
    description.cbSizeofstruct = sizeof description;
    return SUCCEEDED(OleCreatePictureIndirect(&description, IID_IPicture, owned,
                                              reinterpret_cast<void**>(&m_pPict)));
}

BOOL CControlPicture::MakeEmpty()
{
    PICTDESC description{};
    description.picType = PICTYPE_NONE;
    return CreateFrom(description, FALSE);
}

BOOL CControlPicture::MakeFromBitmap(HBITMAP bitmap, HPALETTE palette, BOOL owned)
{
    PICTDESC description{};
    description.picType = PICTYPE_BITMAP;
    description.bmp.hbitmap = bitmap;
    description.bmp.hpal = palette;
    return CreateFrom(description, owned);
}

BOOL CControlPicture::MakeFromBitmap(CBitmap* bitmap, CPalette* palette, BOOL owned)
{
    HGDIOBJ bitmapHandle = bitmap ? bitmap->GetSafeHandle() : nullptr;
    HGDIOBJ paletteHandle = palette ? palette->GetSafeHandle() : nullptr;
    // Without Detach the wrapper and the picture would both delete the same handle. When `owned`
    // is FALSE the wrappers keep their handles.
    if (owned) {
        // The picture alone owns the handles from now on.
        if (bitmap)
            bitmapHandle = bitmap->Detach();
        if (palette)
            paletteHandle = palette->Detach();
    }
    return MakeFromBitmap(static_cast<HBITMAP>(bitmapHandle), static_cast<HPALETTE>(paletteHandle),
                          owned);
}

BOOL CControlPicture::MakeFromBitmap(UINT resourceId)
{
    // Released here as well, because a failed load returns before CreateFrom could do it.
    Release();
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(resourceId))
        return FALSE;
    // TRUE detaches the handle from the local bitmap, whose destructor would otherwise delete it
    // under the new picture.
    return MakeFromBitmap(&bitmap, nullptr, TRUE);
}

// The width and height are the metafile's extents in HIMETRIC units, not pixels.
BOOL CControlPicture::MakeFromMetafile(HMETAFILE metafile, int width, int height, BOOL owned)
{
    PICTDESC description{};
    description.picType = PICTYPE_METAFILE;
    description.wmf.hmeta = metafile;
    description.wmf.xExt = width;
    description.wmf.yExt = height;
    return CreateFrom(description, owned);
}

BOOL CControlPicture::MakeFromIcon(HICON icon, BOOL owned)
{
    PICTDESC description{};
    description.picType = PICTYPE_ICON;
    description.icon.hicon = icon;
    return CreateFrom(description, owned);
}

BOOL CControlPicture::MakeFromIcon(UINT resourceId)
{
    Release();
    const wchar_t* name = MAKEINTRESOURCEW(resourceId);
    const HICON icon = LoadIconW(YexFindResourceHandle(name, RT_GROUP_ICON), name);
    return icon && MakeFromIcon(icon, TRUE);
}

// QueryInterface adds a reference that the caller has to release; an empty holder gives null.
IPictureDisp* CControlPicture::GetDispatch() const
{
    IPictureDisp* dispatch = nullptr;
    if (m_pPict)
        m_pPict->QueryInterface(IID_IPictureDisp, reinterpret_cast<void**>(&dispatch));
    return dispatch;
}

// The holder takes a reference of its own and leaves the caller's alone. The old picture is
// released first, so the caller's reference must keep the object alive if both are the same
// picture.
void CControlPicture::SetDispatch(IDispatch* dispatch)
{
    Release();
    if (dispatch)
        dispatch->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&m_pPict));
}

void CControlPicture::Draw(CDC* dc, const RECT& target, const RECT& metafileBounds)
{
    if (!m_pPict)
        return;
    // Both sizes are in HIMETRIC units, whatever the target's units. For a height of 2540 the
    // source starts at 2539 and extends by -2540, so its rows run down to 0.
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    m_pPict->get_Width(&width);
    m_pPict->get_Height(&height);
    // HIMETRIC runs upwards: the source starts at the top row and has a negative height.
    m_pPict->Render(dc->m_hOutputDC, target.left, target.top, target.right - target.left,
                    target.bottom - target.top, 0, height - 1, width, -height, &metafileBounds);
}

short CControlPicture::GetPictureType() const
{
    short type = PICTYPE_UNINITIALIZED;
    // The type is set again because a failed call may have written to it. An empty holder and a
    // failed query thus give the same answer.
    if (m_pPict && FAILED(m_pPict->get_Type(&type)))
        type = PICTYPE_UNINITIALIZED;
    return type;
}

BOOL CControlPicture::GetDescription(CString& text) const
{
    const short type = GetPictureType();
    CString typeName;
    // PICTYPE_UNINITIALIZED is -1 and falls below the range, so an empty holder is described as
    // unknown, while an empty picture, type 0, has a name.
    if (type >= PICTYPE_NONE && type <= LastNamedPictureType)
        typeName.LoadString(YEX_STR_PICTURE_TYPE_NONE + type);
    else
        typeName.LoadString(YEX_STR_PICTURE_TYPE_UNKNOWN);
    CString format;
    format.LoadString(YEX_STR_PICTURE_DESCRIPTION);
    text.Format(format, static_cast<const wchar_t*>(typeName));
    return TRUE;
}

} // namespace Ryk
