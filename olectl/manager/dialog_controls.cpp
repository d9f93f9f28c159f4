// Creating a dialog's ActiveX controls from its dialog-initialisation records, in the places and
// the z-order that its template gives them.
#include <corvexwin/olectl/occ_manager.h>

#include <corvexwin/core/mem_file.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/dispatch_client.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_site.h>
#include <corvexwin/olectl/data_source_control.h>
#include <corvexwin/olectl/dialog_controls.h>

#include "olectl/binding/dialog_bindings.h"
#include "olectl/manager/template_reader.h"

#include <cstring>
#include <memory>

namespace Ryk {
namespace {

/// Places a control after its anchor in z-order without moving it.
constexpr UINT ZOrderOnly = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;

/// The binding block of a bound record: its size word, then words that are not used.
constexpr DWORD BindingBlockHeader = 12;

bool IsControlRecord(WORD message) noexcept
{
    switch (message) {
    case WM_YEX_CTL_LOADSTREAM:
    case WM_YEX_CTL_LOADSTORAGE:
    case WM_YEX_CTL_INITNEW:
    case WM_YEX_CTL_LOADSTREAM_BOUND:
    case WM_YEX_CTL_LOADSTORAGE_BOUND:
        return true;
    default:
        return false;
    }
}

bool IsBoundRecord(WORD message) noexcept
{
    return message == WM_YEX_CTL_LOADSTREAM_BOUND || message == WM_YEX_CTL_LOADSTORAGE_BOUND;
}

bool IsStorageRecord(WORD message) noexcept
{
    return message == WM_YEX_CTL_LOADSTORAGE || message == WM_YEX_CTL_LOADSTORAGE_BOUND;
}

/// The bindings of a bound record, until they are handed to the control's site.
struct CParsedBindings {
    ~CParsedBindings()
    {
        while (YEX_BOUND_PROPERTY* binding = properties) {
            properties = binding->m_pNext;
            delete binding;
        }
    }

    YEX_BOUND_PROPERTY* properties = nullptr;
    WORD defaultSourceId = 0;
    DISPID defaultDispid = 0;
    VARTYPE defaultType = VT_EMPTY;
    CString dataField;
};

/// Reads a record's data in order; every read checks that the bytes are there.
class CRecordReader {
public:
    CRecordReader(const BYTE* data, DWORD length) noexcept : m_pData(data), m_nLength(length) {}

    DWORD Remaining() const noexcept { return m_nLength - m_nAt; }
    const BYTE* Here() const noexcept { return m_pData + m_nAt; }

    template <class Value>
    bool Read(Value* value) noexcept
    {
        if (Remaining() < sizeof(Value))
            return false;
        std::memcpy(value, Here(), sizeof(Value));
        m_nAt += sizeof(Value);
        return true;
    }

    bool Skip(DWORD bytes) noexcept
    {
        if (Remaining() < bytes)
            return false;
        m_nAt += bytes;
        return true;
    }

private:
    const BYTE* m_pData;
    DWORD m_nLength;
    DWORD m_nAt = 0;
};

bool SkipLicenceText(CRecordReader& reader)
{
    DWORD characters = 0;
    if (reader.Remaining() < sizeof(characters))
        return true;
    return reader.Read(&characters) && characters <= reader.Remaining() / sizeof(wchar_t) &&
           reader.Skip(characters * sizeof(wchar_t));
}

bool ReadDefaultBinding(CRecordReader& reader, CParsedBindings& bindings)
{
    DWORD type = 0;
    if (!reader.Read(&bindings.defaultSourceId) || !reader.Read(&bindings.defaultDispid) ||
        !reader.Read(&type) || !reader.Skip(sizeof(DWORD) * 2))
        return false;
    bindings.defaultType = static_cast<VARTYPE>(type);
    const auto* name = reinterpret_cast<const char*>(reader.Here());
    const std::size_t length = strnlen(name, reader.Remaining());
    if (length == reader.Remaining())
        return false;
    bindings.dataField = CString(name, static_cast<int>(length));
    return reader.Skip(static_cast<DWORD>(length) + 1);
}

bool ReadBindingBlock(CRecordReader& reader, CParsedBindings& bindings)
{
    DWORD blockSize = 0;
    if (!reader.Read(&blockSize) || blockSize < BindingBlockHeader ||
        blockSize - sizeof(blockSize) > reader.Remaining())
        return false;
    CRecordReader block(reader.Here(), blockSize - sizeof(blockSize));
    reader.Skip(blockSize - sizeof(blockSize));
    if (!block.Skip(BindingBlockHeader - sizeof(blockSize)))
        return false;
    while (block.Remaining() > 0) {
        DISPID member = 0;
        if (!block.Read(&member))
            return false;
        if (member == COleControlSite::DefaultBindingMarker) {
            if (!ReadDefaultBinding(block, bindings))
                return false;
            continue;
        }
        WORD sourceId = 0;
        if (!block.Read(&sourceId))
            return false;
        bindings.properties = new YEX_BOUND_PROPERTY(bindings.properties, member, sourceId);
    }
    return true;
}

/// Hands the parsed bindings to the site, which owns them from now on. Each was put at the head
/// of the parsed list, so they stand in the reverse order of the block, ahead of any the site has.
void StoreBindings(COleControlSite* site, CParsedBindings& bindings)
{
    if (YEX_BOUND_PROPERTY* first = bindings.properties) {
        YEX_BOUND_PROPERTY* last = first;
        while (last->m_pNext)
            last = last->m_pNext;
        last->m_pNext = site->m_pBindings;
        site->m_pBindings = first;
        bindings.properties = nullptr;
    }
    site->m_strDataField = bindings.dataField;
    site->m_nDefaultSourceId = bindings.defaultSourceId;
    site->m_defaultDispid = bindings.defaultDispid;
    site->m_defaultType = bindings.defaultType;
}

COleControlSite* CreateDialogControl(CWnd* dialog, HWND anchor, const CDialogItemFields& item,
                                     WORD message, const BYTE* data, DWORD length)
{
    RECT rect = {item.x, item.y, item.x + item.cx, item.y + item.cy};
    ::MapDialogRect(dialog->m_hWnd, &rect);

    CRecordReader reader(data, length);
    CParsedBindings bindings;
    if (!SkipLicenceText(reader))
        return nullptr;
    if (IsBoundRecord(message) && !ReadBindingBlock(reader, bindings))
        return nullptr;

    CLSID classId;
    if (!item.className || FAILED(YexClassIdFromText(item.className, &classId)))
        return nullptr;
    if (!dialog->EnsureControlContainer())
        return nullptr;
    std::unique_ptr<CMemFile> state;
    if (message != WM_YEX_CTL_INITNEW)
        state = std::make_unique<CMemFile>(const_cast<BYTE*>(reader.Here()), reader.Remaining());
    COleControlSite* site = nullptr;
    if (!dialog->GetControlContainer()->CreateControl(nullptr, classId, nullptr, item.style, rect,
                                                      item.id, state.get(),
                                                      IsStorageRecord(message), &site))
        return nullptr;
    site->FreezeEvents(TRUE);
    ::SetWindowPos(site->m_hWnd, anchor, 0, 0, 0, 0, ZOrderOnly);
    StoreBindings(site, bindings);
    return site;
}

/// The window that the next control follows in z-order: the dialog's first child, then each next
/// sibling for every ordinary item that the system has created.
HWND AdvanceAnchor(HWND dialog, HWND anchor)
{
    return anchor ? ::GetWindow(anchor, GW_HWNDNEXT) : ::GetWindow(dialog, GW_CHILD);
}

} // namespace

BOOL COccManager::CreateDlgControls(CWnd* dialog, const BYTE* initData,
                                    YEX_CONTROL_DIALOG_INFO* info)
{
    if (!info->m_pNewTemplate)
        return TRUE;
    const CDialogTemplateReader reader(info->m_pNewTemplate);
    const BYTE** item = info->m_ppOleDlgItems;
    HWND anchor = nullptr;
    for (const BYTE* next = initData; next;) {
        YEX_DLGINIT_ENTRY record;
        std::memcpy(&record, next, sizeof(record));
        if (record.m_nControlId == 0)
            break;
        const BYTE* data = next + sizeof(record);
        next = data + record.m_nDataBytes;
        if (!IsControlRecord(record.m_nMessage))
            continue;
        for (; *item == nullptr; ++item)
            anchor = AdvanceAnchor(dialog->m_hWnd, anchor);
        if (*item == DialogItemsEnd)
            return FALSE;
        const CDialogItemFields fields = reader.ReadItem(*item++);
        COleControlSite* site = CreateDialogControl(dialog, anchor, fields, record.m_nMessage, data,
                                                    record.m_nDataBytes);
        if (!site)
            return FALSE;
        if (reader.IsExtended())
            ::SetWindowContextHelpId(site->m_hWnd, fields.helpId);
        if (::GetParent(site->m_hWnd) == dialog->m_hWnd)
            anchor = site->m_hWnd;
    }
    if (COleControlContainer* container = dialog->GetControlContainer())
        container->FreezeAllEvents(FALSE);
    ConnectDialogBindings(dialog);
    return TRUE;
}

} // namespace Ryk
