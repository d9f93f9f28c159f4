// Image lists, their handle table and the objects that stand for lists that no object owns.
#include <corvexwin/core/archive.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/framework/image_list.h>
#include <corvexwin/ole/stream_file.h>

#include "framework/windows/handles/temporary_wrapper.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace Ryk {
namespace {

class CTempImageList : public CTemporaryWrapper<CImageList, CTempImageList> {
    YEX_CREATABLE_CLASS(CTempImageList, CImageList)
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr std::size_t HandleOffset = offsetof(CImageList, m_hImageList);
#pragma GCC diagnostic pop

constexpr YEX_HANDLE_TABLE_KIND imageListTable{
    &YEX_MODULE_THREAD_STATE::m_pImageListTable,
    &CTempImageList::GetThisClass,
    HandleOffset,
    1,
};

// The draw record that the system reads has grown since; we hand it the first release's size.
static_assert(sizeof(IMAGELISTDRAWPARAMS) >= YexImageListDrawRecordSize);

HBITMAP BitmapOf(CBitmap* bitmap)
{
    return static_cast<HBITMAP>(bitmap ? bitmap->GetSafeHandle() : nullptr);
}

} // namespace

YEX_DEFINE_CREATABLE_CLASS(CImageList)

CHandleTable* YexGetImageListHandleTable(BOOL create)
{
    return YexGetHandleTable(imageListTable, create);
}

CImageList::~CImageList()
{
    HIMAGELIST list = m_hImageList;
    Forget();
    if (list)
        ImageList_Destroy(list);
}

CImageList* CImageList::FromHandle(HIMAGELIST list)
{
    return static_cast<CImageList*>(YexGetImageListHandleTable(TRUE)->FromHandle(list));
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST list)
{
    CHandleTable* table = YexGetImageListHandleTable(FALSE);
    return table ? static_cast<CImageList*>(table->FindPermanent(list)) : nullptr;
}

void CImageList::DeleteTempMap()
{
    YexGetImageListHandleTable(FALSE)->DeleteTemp();
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    if (!list)
        return FALSE;
    m_hImageList = list;
    YexGetImageListHandleTable(TRUE)->SetPermanent(list, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    Forget();
    return list;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    return ImageList_Destroy(Detach());
}

HIMAGELIST CImageList::GetSafeHandle() const
{
    return reinterpret_cast<std::uintptr_t>(this) == 0 ? nullptr : m_hImageList;
}

/// Takes the handle out of the table and clears it, leaving the list alone.
void CImageList::Forget()
{
    HIMAGELIST list = std::exchange(m_hImageList, nullptr);
    if (!list)
        return;
    if (CHandleTable* table = YexGetImageListHandleTable(FALSE))
        table->RemovePermanent(list);
}

BOOL CImageList::Create(int width, int height, UINT flags, int initialCount, int growBy)
{
    return Attach(ImageList_Create(width, height, flags, initialCount, growBy));
}

BOOL CImageList::Create(UINT bitmapId, int width, int growBy, COLORREF mask)
{
    return Create(MAKEINTRESOURCEW(bitmapId), width, growBy, mask);
}

BOOL CImageList::Create(const wchar_t* bitmapName, int width, int growBy, COLORREF mask)
{
    HINSTANCE module = YexFindResourceHandle(bitmapName, RT_BITMAP);
    return Attach(ImageList_LoadImageW(module, bitmapName, width, growBy, mask, IMAGE_BITMAP, 0));
}

BOOL CImageList::Create(CImageList& first, int firstImage, CImageList& second, int secondImage,
                        int dx, int dy)
{
    return Attach(
        ImageList_Merge(first.m_hImageList, firstImage, second.m_hImageList, secondImage, dx, dy));
}

BOOL CImageList::Create(CImageList* other)
{
    return Attach(ImageList_Duplicate(other->m_hImageList));
}

BOOL CImageList::Read(CArchive* archive)
{
    CArchiveStream stream(archive);
    return Attach(ImageList_Read(stream.GetStream()));
}

BOOL CImageList::Write(CArchive* archive)
{
    CArchiveStream stream(archive);
    return ImageList_Write(m_hImageList, stream.GetStream());
}

BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* record)
{
    record->cbSize = YexImageListDrawRecordSize;
    record->himl = m_hImageList;
    return ImageList_DrawIndirect(record);
}

BOOL CImageList::DrawIndirect(CDC* dc, int image, POINT position, SIZE size, POINT origin,
                              UINT style, DWORD rasterOperation, COLORREF background,
                              COLORREF foreground)
{
    IMAGELISTDRAWPARAMS record = {};
    record.hdcDst = dc->GetSafeHdc();
    record.i = image;
    record.x = position.x;
    record.y = position.y;
    record.cx = size.cx;
    record.cy = size.cy;
    record.xBitmap = origin.x;
    record.yBitmap = origin.y;
    record.fStyle = style;
    record.dwRop = rasterOperation;
    record.rgbBk = background;
    record.rgbFg = foreground;
    return DrawIndirect(&record);
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask)
{
    return ImageList_Add(m_hImageList, BitmapOf(bitmap), BitmapOf(mask));
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask)
{
    return ImageList_AddMasked(m_hImageList, BitmapOf(bitmap), mask);
}

BOOL CImageList::Replace(int image, CBitmap* bitmap, CBitmap* mask)
{
    return ImageList_Replace(m_hImageList, image, BitmapOf(bitmap), BitmapOf(mask));
}

BOOL CImageList::Draw(CDC* dc, int image, POINT position, UINT style)
{
    return ImageList_Draw(m_hImageList, image, dc->GetSafeHdc(), position.x, position.y, style);
}

} // namespace Ryk
