// Paste Special: the formats that the program accepts are handed to the system's dialog, which
// offers the user those that the data holds; the client item is then made in the chosen format.
#include <corvexwin/ole/ole_dialogs.h>

#include <corvex/memory.h>
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

#include "ole/dialogs/dialog_steps.h"
#include "ole/transfer/transfer_internal.h"

#include <cstring>
#include <cwchar>

namespace Ryk {
namespace {

/// Room for the string resource of a format. Before NameEnd it holds what the dialog lists; after
/// it, what pasting in that format gives.
constexpr int FormatTextLength = 256;
constexpr wchar_t NameEnd = L'\n';

/// A copy that the dialog's record owns, freed with the record. Raises Cvx::CMemoryException.
wchar_t* DuplicateText(const wchar_t* text)
{
    // The extra character is the terminator: a text of two characters takes (2 + 1) * 2 = 6 bytes.
    const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<wchar_t*>(YexAllocate(bytes));
    std::memcpy(copy, text, bytes);
    return copy;
}

void FreeTexts(OLEUIPASTEENTRYW& entry) noexcept
{
    Cvx::doFree(const_cast<wchar_t*>(entry.lpstrFormatName));
    Cvx::doFree(const_cast<wchar_t*>(entry.lpstrResultText));
}

bool IsFormat(CLIPFORMAT format, OleClipboardFormat named)
{
    return format == YexGetOleClipboardFormat(named);
}

bool IsPicture(CLIPFORMAT format)
{
    return format == CF_BITMAP || format == CF_METAFILEPICT || format == CF_DIB;
}

// The dialog's destructor releases the pointer returned here, so it must carry a reference of its
// own. Without a reader from the caller, the data comes from the clipboard through a local reader
// that is gone on return.
IDataObject* SourceOf(COleDataReader* dataReader)
{
    if (dataReader)
        return dataReader->GetIDataObject(TRUE);
    COleDataReader clipboard;
    clipboard.AttachClipboard();
    return clipboard.GetIDataObject(TRUE);
}

} // namespace

YEX_DEFINE_CLASS(COlePasteSpecialDialog)

COlePasteSpecialDialog::COlePasteSpecialDialog(DWORD flags, COleDataReader* dataReader,
                                               CWnd* parent)
    : COleDialog(parent), m_record{}
{
    m_nIDHelp = PasteSpecialHelpId;
    m_record.cbStruct = sizeof(m_record);
    m_record.dwFlags = flags | PSF_STAYONCLIPBOARDCHANGE | YexOleHelpFlag(PSF_SHOWHELP);
    if (YexOlePropertiesEnabled())
        m_record.dwFlags |= PSF_HIDECHANGEICON;
    m_record.lpfnHook = YexOleDialogHook;
    m_record.lpSrcDataObj = SourceOf(dataReader);
    // The record points into this object's own array, so link types that AddLinkEntry adds later
    // are seen by the system's dialog without another assignment.
    m_record.arrLinkTypes = m_linkTypes;
}

// The texts go before the array, since their pointers are stored in its entries.
COlePasteSpecialDialog::~COlePasteSpecialDialog()
{
    YexReleaseIconPicture(m_record.hMetaPict);
    for (int index = 0; index < m_record.cPasteEntries; ++index)
        FreeTexts(m_record.arrPasteEntries[index]);
    Cvx::doFree(m_record.arrPasteEntries);
    if (m_record.lpSrcDataObj)
        m_record.lpSrcDataObj->Release();
}

void COlePasteSpecialDialog::AddFormat(CLIPFORMAT format, DWORD media, UINT stringId,
                                       BOOL enableIcon, BOOL link)
{
    wchar_t text[FormatTextLength];
    if (YexLoadString(stringId, text, FormatTextLength) == 0)
        YexThrowResourceException();
    const wchar_t* resultText = L"";
    // The loaded text is split in place: "Picture\nInserts a picture" becomes the name "Picture"
    // and the result text "Inserts a picture". Without a separator the whole text is the name and
    // the result text stays empty.
    if (wchar_t* end = std::wcschr(text, NameEnd)) {
        *end = L'\0';
        resultText = end + 1;
    }

    DWORD flags = OLEUIPASTE_PASTE;
    if (enableIcon)
        flags |= OLEUIPASTE_ENABLEICON;
    if (link)
        flags |= AddLinkEntry(format);
    // Nothing was added to the plain paste flag, so the entry offers neither an icon nor a link.
    // This is also the outcome for a link format that finds the link table full and has no icon.
    if (flags == OLEUIPASTE_PASTE)
        flags = OLEUIPASTE_PASTEONLY;
    AddFormatEntry(YexDefaultFormatEtc(format, media), text, resultText, flags);
}

// Appends by building a larger array. Everything that can throw comes before the record is
// touched, so a failed allocation leaves the earlier entries as they were, and the guard frees the
// texts copied so far.
void COlePasteSpecialDialog::AddFormatEntry(const FORMATETC& format, const wchar_t* name,
                                            const wchar_t* resultText, DWORD flags)
{
    OLEUIPASTEENTRYW entry{};
    entry.fmtetc = format;
    entry.dwFlags = flags;
    const CScopeExit freeTexts([&] { FreeTexts(entry); });
    entry.lpstrFormatName = DuplicateText(name);
    entry.lpstrResultText = DuplicateText(resultText);

    const int count = m_record.cPasteEntries;
    auto* entries = static_cast<OLEUIPASTEENTRYW*>(
        YexAllocate(YexArrayBytes(count + 1, sizeof(OLEUIPASTEENTRYW))));
    // The first entry has no old array to copy from, and memcpy must not be given a null source
    // even for zero bytes.
    if (count)
        std::memcpy(entries, m_record.arrPasteEntries, count * sizeof(OLEUIPASTEENTRYW));
    entries[count] = entry;
    Cvx::doFree(m_record.arrPasteEntries);
    m_record.arrPasteEntries = entries;
    m_record.cPasteEntries = count + 1;
    // The array's copy of the entry now owns the texts. Clearing the local one keeps the guard
    // from freeing them a second time.
    entry = OLEUIPASTEENTRYW{};
}

// Gives the flag bit that ties a paste entry to its slot in the link table; slot 2 gives 1 << 2 =
// 4. A format already in the table shares its slot, and a full table gives 0, which leaves the
// entry without a link.
DWORD COlePasteSpecialDialog::AddLinkEntry(CLIPFORMAT format)
{
    int index = 0;
    while (index < m_record.cLinkTypes && m_linkTypes[index] != format)
        ++index;
    if (index == m_record.cLinkTypes) {
        if (index == PS_MAXLINKTYPES)
            return 0;
        m_linkTypes[index] = format;
        ++m_record.cLinkTypes;
    }
    return DWORD{1} << index;
}

// Each call appends, so the order here becomes the order of the entries, and the selected index
// that the dialog returns counts in it.
void COlePasteSpecialDialog::AddStandardFormats(BOOL enableLink)
{
    AddFormat(YexGetOleClipboardFormat(OleClipboardFormat::EmbeddedObject), TYMED_ISTORAGE,
              YEX_STR_PASTE_EMBEDDED_OBJECT, TRUE, FALSE);
    if (enableLink)
        AddFormat(YexGetOleClipboardFormat(OleClipboardFormat::LinkSource), TYMED_ISTREAM,
                  YEX_STR_PASTE_LINK_SOURCE, TRUE, TRUE);
    AddFormat(CF_METAFILEPICT, TYMED_MFPICT, YEX_STR_PASTE_METAFILE, FALSE, FALSE);
    AddFormat(CF_DIB, TYMED_HGLOBAL, YEX_STR_PASTE_DIB, FALSE, FALSE);
    AddFormat(CF_BITMAP, TYMED_GDI, YEX_STR_PASTE_BITMAP, FALSE, FALSE);
}

int COlePasteSpecialDialog::DoModal()
{
    if (!m_record.lpSrcDataObj)
        return -1;
    return RunSystemDialog(m_record.hWndOwner, [this] { return OleUIPasteSpecialW(&m_record); });
}

// The link flag is tested first because the selected entry alone cannot tell a link from a paste:
// LinkSource counts as embedded when the user did not choose to link. An index outside the entries
// gives PasteOther instead of reading past the array.
COlePasteSpecialDialog::Selection COlePasteSpecialDialog::GetSelectionType() const
{
    if (m_record.dwFlags & PSF_SELECTPASTELINK)
        return PasteLink;
    const int index = m_record.nSelectedIndex;
    if (index < 0 || index >= m_record.cPasteEntries)
        return PasteOther;
    const CLIPFORMAT format = m_record.arrPasteEntries[index].fmtetc.cfFormat;
    if (IsFormat(format, OleClipboardFormat::EmbedSource) ||
        IsFormat(format, OleClipboardFormat::EmbeddedObject) ||
        IsFormat(format, OleClipboardFormat::LinkSource))
        return PasteEmbedded;
    if (IsPicture(format))
        return PasteStatic;
    return PasteOther;
}

BOOL COlePasteSpecialDialog::CreateItem(COleClientItem* item)
{
    const CWaitCursorScope wait;
    COleDataReader reader;
    // The record keeps its reference to the data object, which the destructor releases, so the
    // reader must not take it over.
    reader.Attach(m_record.lpSrcDataObj, FALSE);
    BOOL created = FALSE;
    switch (GetSelectionType()) {
    case PasteLink:
        created = item->CreateLinkFromData(&reader, OLERENDER_DRAW, 0, nullptr);
        break;
    case PasteStatic:
        created = item->CreateStaticFromData(&reader, OLERENDER_DRAW, 0, nullptr);
        break;
    // PasteEmbedded and PasteOther both end here.
    default:
        created = item->CreateFromData(&reader, OLERENDER_DRAW, 0, nullptr);
        break;
    }
    if (!created)
        return FALSE;
    // By now the item has been created, so a failure to set the icon returns FALSE for an item
    // that is no longer empty. The picture stays in the record, whose destructor releases it.
    if (m_record.dwFlags & PSF_CHECKDISPLAYASICON) {
        if (!item->SetIconicMetafile(m_record.hMetaPict))
            return FALSE;
        item->SetDrawAspect(DVASPECT_ICON);
    }
    return TRUE;
}

} // namespace Ryk
