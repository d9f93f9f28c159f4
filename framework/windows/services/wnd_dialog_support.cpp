// Data exchange, dialog-initialisation resources and control colours.
#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/wnd.h>

#include <corvex/message_box.h>
#include <corvex/resources.h>

#include <cstring>
#include <optional>
#include <vector>

#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

/// The resource type of dialog-initialisation data.
const wchar_t* const DialogInitType = MAKEINTRESOURCEW(240);

// The old numbers of the add-string messages, and the two of an extended combo box.
constexpr WORD OldListAddString = 0x0401;
constexpr WORD OldComboAddString = 0x0403;
constexpr WORD ExtendedComboInsert = 0x040B;
constexpr WORD OldExtendedComboInsert = 0x1234;

constexpr LRESULT DialogInitFailed = -1;
/// The style bits that hold a combo box's kind.
constexpr DWORD ComboKindMask = 0xF;
/// Room for the longest class name compared, "ComboBox", and more.
constexpr int ClassNameLength = 16;

/// WM_KEYLAST of the older systems: the messages that a dialog translates.
constexpr UINT LastKeyboardMessage = 0x0108;

/// Sends one record to its control. FALSE when the control refused it.
bool ApplyRecord(HWND dialog, const YEX_DLGINIT_ENTRY& record, const char* text)
{
    WORD message = record.m_nMessage;
    if (message == OldListAddString)
        message = LB_ADDSTRING;
    else if (message == OldComboAddString)
        message = CB_ADDSTRING;

    LRESULT result = 0;
    if (message == LB_ADDSTRING || message == CB_ADDSTRING) {
        result = SendDlgItemMessageA(dialog, record.m_nControlId, message, 0,
                                     reinterpret_cast<LPARAM>(text));
    } else if (message == ExtendedComboInsert || message == OldExtendedComboInsert) {
        const int bytes = static_cast<int>(record.m_nDataBytes);
        const int length = MultiByteToWideChar(CP_ACP, 0, text, bytes, nullptr, 0);
        std::vector<wchar_t> wide(static_cast<std::size_t>(length) + 1);
        MultiByteToWideChar(CP_ACP, 0, text, bytes, wide.data(), length);
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT;
        item.iItem = -1;
        item.pszText = wide.data();
        result = SendDlgItemMessageW(dialog, record.m_nControlId, CBEM_INSERTITEMW, 0,
                                     reinterpret_cast<LPARAM>(&item));
    }
    return result != DialogInitFailed;
}

/// Dialog-initialisation records not yet applied. Records from a resource end with it: one that
/// reaches past its end is damage. Records given in memory are trusted to close with a zero id.
struct DialogInitData {
    const BYTE* next;
    /// The bytes from `next` to the end of the resource; none for records given in memory.
    std::optional<std::size_t> left;
};

bool Holds(const DialogInitData& data, std::size_t bytes)
{
    return !data.left || *data.left >= bytes;
}

/// The closing zero id, or the end of the resource.
bool AtEnd(const DialogInitData& data)
{
    WORD controlId = 0;
    if (!Holds(data, sizeof(controlId)))
        return true;
    std::memcpy(&controlId, data.next, sizeof(controlId));
    return controlId == 0;
}

/// Takes the next record and its text; false when either reaches past the end of the resource.
/// The text must end there too, since what a list is sent runs to its terminator.
bool TakeRecord(DialogInitData& data, YEX_DLGINIT_ENTRY& record, const char*& text)
{
    constexpr std::size_t header = sizeof(record);
    if (!Holds(data, header))
        return false;
    std::memcpy(&record, data.next, header);
    text = reinterpret_cast<const char*>(data.next + header);
    if (data.left) {
        const std::size_t textRoom = *data.left - header;
        if (record.m_nDataBytes > textRoom || !std::memchr(text, 0, textRoom))
            return false;
        *data.left -= header + record.m_nDataBytes;
    }
    data.next += header + record.m_nDataBytes;
    return true;
}

/// Applies the records and tells the children. FALSE when a control refuses a record or a
/// record is damaged; the records before it stay applied.
BOOL ApplyDialogInit(CWnd& window, DialogInitData data)
{
    if (data.next) {
        while (!AtEnd(data)) {
            YEX_DLGINIT_ENTRY record;
            const char* text = nullptr;
            if (!TakeRecord(data, record, text) || !ApplyRecord(window.m_hWnd, record, text))
                return FALSE;
        }
    }
    window.SendMessageToDescendants(WM_YEX_INITIALUPDATE, 0, 0, FALSE, FALSE);
    return TRUE;
}

bool IsComboBoxOfStyle(HWND control, DWORD type)
{
    wchar_t name[ClassNameLength];
    if (!GetClassNameW(control, name, ClassNameLength) || lstrcmpiW(name, L"ComboBox") != 0)
        return false;
    return (static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & ComboKindMask) == type;
}

} // namespace

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    // Meanwhile the controls' notifications are ignored: the exchange itself causes them.
    const CScopedValue lockOut(thread->m_hLockOutWindow, m_hWnd);
    try {
        CDataExchange exchange(this, saveAndValidate);
        DoDataExchange(&exchange);
        return TRUE;
    } catch (CUserException* caught) {
        const CCaught<CException> exception(caught);
        return FALSE;
    } catch (CException* caught) {
        const CCaught<CException> exception(caught);
        caught->ReportError(MB_ICONEXCLAMATION, YEX_STR_INTERNAL_APP_ERROR);
        return FALSE;
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
        Cvx::Warning(caught);
        return FALSE;
    }
}

BOOL CWnd::ExecuteDlgInit(const wchar_t* resourceName)
{
    if (!resourceName)
        return ExecuteDlgInit(static_cast<const void*>(nullptr));
    HMODULE module = Cvx::FindResourceW(resourceName, DialogInitType);
    if (!module)
        module = YexGetModuleState()->m_hResources;
    HRSRC resource = FindResourceW(module, resourceName, DialogInitType);
    if (!resource)
        return ExecuteDlgInit(static_cast<const void*>(nullptr));
    HGLOBAL loaded = LoadResource(module, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return FALSE;
    return ApplyDialogInit(*this,
                           {static_cast<const BYTE*>(data), SizeofResource(module, resource)});
}

BOOL CWnd::ExecuteDlgInit(const void* data)
{
    return ApplyDialogInit(*this, {static_cast<const BYTE*>(data), std::nullopt});
}

namespace {

/// Offers the request to the entries of the maps that take it, first to last.
bool CallUpdateEntry(CCmdTarget& target, CCmdUI& item, UINT message, UINT code, UINT id)
{
    for (const YEX_MSGMAP* map = target.GetMessageMap(); map; map = map->Base()) {
        if (const YEX_MSGMAP_ENTRY* entry = YexFindMessageEntry(map, message, code, id))
            return YexCallCommandHandler(&target, item.m_nId, RouteCode::Update,
                                         entry->m_pfnHandler, &item, entry->m_signature, nullptr);
    }
    return false;
}

/// Buttons that change their own state, and group boxes, are never disabled for want of a
/// handler.
bool DisablesWithoutHandler(HWND control)
{
    if (!(::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
        return false;
    switch (static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
    case BS_AUTO3STATE:
    case BS_GROUPBOX:
    case BS_AUTORADIOBUTTON:
        return false;
    default:
        return true;
    }
}

} // namespace

void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler)
{
    CCmdUI item;
    CWnd stand;
    item.m_pOther = &stand;
    for (HWND child = GetTopWindow(m_hWnd); child; child = GetNextWindow(child, GW_HWNDNEXT)) {
        stand.m_hWnd = child;
        item.m_nId = LOWORD(::GetDlgCtrlID(child));
        if (CWnd* object = FromHandlePermanent(child)) {
            if (CallUpdateEntry(*object, item, WM_COMMAND + ReflectedMessageBase,
                                LOWORD(RouteCode::Update), 0))
                continue;
        }
        if (CallUpdateEntry(*target, item, WM_COMMAND, static_cast<UINT>(RouteCode::Update),
                            item.m_nId))
            continue;
        item.RouteUpdate(target, disableIfNoHandler && DisablesWithoutHandler(child));
    }
    stand.m_hWnd = nullptr;
}

BOOL YexSetControlColors(HDC dc, HWND control, UINT type, HBRUSH brush, COLORREF textColor)
{
    if (!dc || !brush)
        return FALSE;
    switch (type) {
    case CTLCOLOR_MSGBOX:
    case CTLCOLOR_EDIT:
    case CTLCOLOR_SCROLLBAR:
        return FALSE;
    case CTLCOLOR_LISTBOX:
        // Only the list of a drop-down list, whose edit part is static.
        if (!IsComboBoxOfStyle(control, CBS_DROPDOWN))
            return FALSE;
        break;
    default:
        break;
    }
    LOGBRUSH logBrush{};
    GetObjectW(brush, sizeof(logBrush), &logBrush);
    SetBkColor(dc, logBrush.lbColor);
    SetTextColor(dc, textColor == CLR_INVALID ? GetSysColor(COLOR_WINDOWTEXT) : textColor);
    return TRUE;
}

BOOL CWnd::PreTranslateInput(MSG* message)
{
    const UINT number = message->message;
    const bool keyboard = number >= WM_KEYFIRST && number <= LastKeyboardMessage;
    const bool mouse = number >= WM_MOUSEFIRST && number <= WM_MBUTTONDBLCLK;
    return (keyboard || mouse) && IsDialogMessage(message);
}

} // namespace Ryk
