// Link sources from their display names.
#include "ole/links/link_source.h"

#include <corvexwin/core/interface_ptr.h>

#include <cwchar>

namespace Ryk {
namespace {

constexpr wchar_t ItemDelimiters[] = L"\\/:![";
constexpr ULONG ItemNameLength = 259;
constexpr wchar_t ItemMonikerDelimiter[] = L"\\";

bool IsDelimiter(wchar_t character)
{
    return character != L'\0' && std::wcschr(ItemDelimiters, character) != nullptr;
}

} // namespace

HRESULT YexParseItemMoniker(IBindCtx* bindContext, IMoniker* left, const wchar_t* text,
                            ULONG* length, IMoniker** item) noexcept
{
    *item = nullptr;
    ULONG start = 0;
    while (IsDelimiter(text[start]))
        ++start;
    ULONG end = start;
    while (text[end] != L'\0' && !IsDelimiter(text[end]) && end - start < ItemNameLength)
        ++end;
    *length = end;
    if (end == start)
        return S_FALSE;

    wchar_t name[ItemNameLength + 1];
    std::wmemcpy(name, text + start, end - start);
    name[end - start] = L'\0';
    if (!bindContext)
        return CreateItemMoniker(ItemMonikerDelimiter, name, item);

    // The object named so far is asked, from the delimiter on, what the piece means to it.
    wchar_t piece[ItemNameLength + 1];
    const ULONG pieceLength = end < ItemNameLength ? end : ItemNameLength;
    std::wmemcpy(piece, text, pieceLength);
    piece[pieceLength] = L'\0';
    ULONG parsed = 0;
    return left->ParseDisplayName(bindContext, nullptr, piece, &parsed, item);
}

HRESULT YexParseLinkSource(IBindCtx* bindContext, const wchar_t* displayName, ULONG fileNameLength,
                           ULONG* eaten, IMoniker** moniker) noexcept
{
    *moniker = nullptr;
    if (eaten)
        *eaten = 0;
    if (!displayName || std::wcslen(displayName) < fileNameLength)
        return E_INVALIDARG;

    wchar_t* fileName =
        static_cast<wchar_t*>(CoTaskMemAlloc((fileNameLength + 1) * sizeof(wchar_t)));
    if (!fileName)
        return E_OUTOFMEMORY;
    std::wmemcpy(fileName, displayName, fileNameLength);
    fileName[fileNameLength] = L'\0';
    CInterfacePtr<IMoniker> whole;
    const HRESULT created = CreateFileMoniker(fileName, whole.Receive());
    CoTaskMemFree(fileName);
    if (FAILED(created))
        return created;

    ULONG taken = fileNameLength;
    if (eaten)
        *eaten = taken;
    while (displayName[taken] != L'\0') {
        CInterfacePtr<IMoniker> item;
        ULONG length = 0;
        const HRESULT parsed = YexParseItemMoniker(bindContext, whole.Get(), displayName + taken,
                                                   &length, item.Receive());
        if (FAILED(parsed))
            return parsed;
        if (item.Get()) {
            CInterfacePtr<IMoniker> composite;
            const HRESULT composed =
                CreateGenericComposite(whole.Get(), item.Get(), composite.Receive());
            if (FAILED(composed))
                return composed;
            whole = composite;
        }
        taken += length;
        if (eaten)
            *eaten = taken;
    }
    *moniker = whole.Detach();
    return S_OK;
}

} // namespace Ryk
