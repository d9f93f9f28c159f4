// Data in moveable global memory, the medium in which the tests' objects offer and take their
// texts and pictures. Header-only, so that the servers of the tests can use it too.
#pragma once

#include <corvexwin/core/interface_ptr.h>

#include <objidl.h>

#include <cstring>
#include <string>
#include <string_view>

namespace Test {

/// A copy of `text` and its terminator in new moveable memory, which the caller owns; null when
/// there is no memory for it.
inline HGLOBAL NewGlobalText(std::wstring_view text)
{
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!memory)
        return nullptr;
    std::memcpy(GlobalLock(memory), text.data(), text.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return memory;
}

/// The terminated text that the memory holds.
inline std::wstring GlobalTextOf(HGLOBAL memory)
{
    std::wstring text(static_cast<const wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    return text;
}

/// A picture of one black pixel as a device-independent bitmap, in new moveable memory that the
/// caller owns; null when there is no memory for it.
inline HGLOBAL NewPixelDib()
{
    constexpr SIZE_T rowBytes = 4;
    const HGLOBAL memory =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + rowBytes);
    if (!memory)
        return nullptr;
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(memory));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = 1;
    header->biHeight = 1;
    header->biPlanes = 1;
    header->biBitCount = 24;
    GlobalUnlock(memory);
    return memory;
}

/// The text that the object gives in global memory in `format`; empty when it gives none.
inline std::wstring TextDataOf(IUnknown* object, CLIPFORMAT format)
{
    const auto data = Ryk::YexQuery<IDataObject>(object);
    FORMATETC request{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (!data || FAILED(data->GetData(&request, &medium)))
        return {};
    std::wstring text = GlobalTextOf(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return text;
}

} // namespace Test
