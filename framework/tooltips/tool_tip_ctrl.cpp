// The tool-tip control: its tools, and the messages that it answers itself.
#include <corvexwin/framework/tool_tip_ctrl.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/tool_tips.h>
#include <corvexwin/framework/window_messages.h>

#include <algorithm>
#include <cstring>

namespace Ryk {
namespace {

// Wraps the system's tool-tip control and answers some of its messages before it sees them. The
// calls that add, delete, read or change a tool have PrepareToolInfo fill a TOOLINFOW, then send
// it to the control, so a tool is found again only with the window and id it was added with.
// TTM_ADDTOOLW passes through OnAddTool on its way, which swaps a plain text for a copy held in
// m_mapTexts. Those copies have to outlive the window.
constexpr wchar_t ComboBoxClass[] = L"ComboBox";
// A longer class name is cut to 15 characters, which still can't equal the 8 of ComboBox.
constexpr int ClassNameLength = 16;
// The low two bits hold a number, not flags: CBS_DROPDOWNLIST is 3 and contains the bit of
// CBS_DROPDOWN, 2, so the whole field is compared.
constexpr DWORD ComboBoxKind = 0x3;

bool IsDropDownComboBox(HWND window)
{
    wchar_t name[ClassNameLength] = {};
    GetClassNameW(window, name, ClassNameLength);
    return lstrcmpiW(name, ComboBoxClass) == 0 &&
           (GetWindowLongW(window, GWL_STYLE) & ComboBoxKind) == CBS_DROPDOWN;
}

/// A copy of a tool record that holds no more than its size field says.
TOOLINFOW CopyOfTool(const TOOLINFOW* given)
{
    TOOLINFOW copy = {};
    // Reading sizeof(TOOLINFOW) bytes from a shorter record would run past its end; the fields it
    // lacks stay zero.
    const std::size_t bytes = std::min<std::size_t>(given->cbSize, sizeof(TOOLINFOW));
    std::memcpy(&copy, given, bytes);
    return copy;
}

bool HasText(const TOOLINFOW& tool)
{
    constexpr std::size_t textEnd = offsetof(TOOLINFOW, lpszText) + sizeof(tool.lpszText);
    return tool.cbSize >= textEnd;
}

} // namespace

YEX_DEFINE_CLASS(CToolTipCtrl)

YEX_MESSAGE_MAP(CToolTipCtrl, On::Message<&CToolTipCtrl::OnDisableModal>(WM_YEX_DISABLEMODAL),
                On::Message<&CToolTipCtrl::OnWindowFromPoint>(TTM_WINDOWFROMPOINT),
                On::Message<&CToolTipCtrl::OnAddTool>(TTM_ADDTOOLW),
                On::Enable<&CToolTipCtrl::OnEnable>())

CToolTipCtrl::CToolTipCtrl() = default;

CToolTipCtrl::~CToolTipCtrl()
{
    // The window goes first, because the control still points to texts in the map.
    DestroyWindow();
    m_mapTexts.RemoveAll();
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    if (!YexEnsureWndClassesRegistered(WndClass::Bars))
        return FALSE;
    const HWND owner = parent->GetSafeHwnd();
    if (!CreateEx(0, TOOLTIPS_CLASSW, nullptr, style | WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr))
        return FALSE;
    m_hWndOwner = owner;
    return TRUE;
}

BOOL CToolTipCtrl::DestroyToolTipCtrl()
{
    if (GetModuleState() != YexGetModuleState())
        return FALSE;
    DestroyWindow();
    // The object must come from new and is gone after TRUE; after FALSE it is untouched.
    delete this;
    return TRUE;
}

void CToolTipCtrl::PrepareToolInfo(TOOLINFOW* tool, CWnd* window, UINT_PTR id) const
{
    // The caller's record may be one of the short size.
    std::memset(tool, 0, ToolRecordBytes);
    tool->cbSize = ToolRecordBytes;
    // With an id, the tool is an area of the window. With id 0 the window itself is the tool: for
    // a button in a dialog, hwnd is the dialog and uId the button's handle.
    if (id != 0) {
        tool->hwnd = window->GetSafeHwnd();
        tool->uId = id;
    } else {
        tool->hwnd = ::GetParent(window->GetSafeHwnd());
        tool->uId = reinterpret_cast<UINT_PTR>(window->GetSafeHwnd());
        tool->uFlags = TTF_IDISHWND;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* window, const wchar_t* text, const RECT* rect, UINT_PTR id)
{
    TOOLINFOW tool;
    PrepareToolInfo(&tool, window, id);
    if (rect)
        tool.rect = *rect;
    // OnAddTool stores a copy, so the caller's text need only last for this call.
    tool.lpszText = const_cast<wchar_t*>(text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
}

BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, const RECT* rect, UINT_PTR id)
{
    TOOLINFOW tool;
    PrepareToolInfo(&tool, window, id);
    if (rect)
        tool.rect = *rect;
    // The module handle tells OnAddTool that lpszText is a resource id and not a pointer to read.
    tool.hinst = YexFindResourceHandle(MAKEINTRESOURCEW(textId), RT_STRING);
    tool.lpszText = MAKEINTRESOURCEW(textId);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id)
{
    TOOLINFOW tool;
    PrepareToolInfo(&tool, window, id);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The control copies a tool's text without being told the room, so it is read into a buffer
// that holds the longest text the control keeps.
void CToolTipCtrl::GetText(CString& text, CWnd* window, UINT_PTR id) const
{
    wchar_t buffer[INFOTIPSIZE] = {};
    TOOLINFOW tool;
    PrepareToolInfo(&tool, window, id);
    tool.lpszText = buffer;
    SendMessage(TTM_GETTEXTW, INFOTIPSIZE, reinterpret_cast<LPARAM>(&tool));
    buffer[INFOTIPSIZE - 1] = L'\0';
    text = buffer;
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFOW* tool, CWnd* window, UINT_PTR id) const
{
    wchar_t buffer[INFOTIPSIZE] = {};
    PrepareToolInfo(tool, window, id);
    tool->lpszText = buffer;
    const BOOL found =
        static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(tool)));
    // A callback marker or a resource id comes back in place of the text.
    if (tool->lpszText == buffer) {
        // The buffer dies with this call, so the text moves to the memory right behind the record.
        // The caller must provide room there for ToolTextLength characters.
        auto* text = reinterpret_cast<wchar_t*>(tool + 1);
        buffer[INFOTIPSIZE - 1] = L'\0';
        lstrcpynW(text, buffer, ToolTextLength);
        tool->lpszText = text;
    }
    return found;
}

BOOL CToolTipCtrl::HitTest(CWnd* window, Cvx::CPoint point, TOOLINFOW* tool) const
{
    TTHITTESTINFOW hit = {};
    hit.hwnd = window->GetSafeHwnd();
    hit.pt = point;
    hit.ti.cbSize = ToolRecordBytes;
    if (!SendMessage(TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)))
        return FALSE;
    // The caller's record is written only on a hit.
    std::memcpy(tool, &hit.ti, ToolRecordBytes);
    return TRUE;
}

void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR id, const RECT* rect)
{
    TOOLINFOW tool;
    PrepareToolInfo(&tool, window, id);
    tool.rect = *rect;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::UpdateTipText(const wchar_t* text, CWnd* window, UINT_PTR id)
{
    TOOLINFOW tool;
    PrepareToolInfo(&tool, window, id);
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* window, UINT_PTR id)
{
    CString text;
    text.LoadString(textId);
    UpdateTipText(text, window, id);
}

LRESULT CToolTipCtrl::OnDisableModal(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    Activate(FALSE);
    // The control does not refuse to be disabled.
    return 0;
}

LRESULT CToolTipCtrl::OnWindowFromPoint(WPARAM /*wParam*/, LPARAM lParam)
{
    const POINT point = *reinterpret_cast<const POINT*>(lParam);
    const HWND window = WindowFromPoint(point);
    if (!window)
        return 0;
    const HWND parent = ::GetParent(window);
    // Over the field inside a drop-down combo box the answer is the combo box, so that a tool
    // added for it is found.
    if (parent && IsDropDownComboBox(parent))
        return reinterpret_cast<LRESULT>(parent);
    // A disabled control gets no mouse messages of its own, but should still get its tip.
    POINT inside = point;
    ::ScreenToClient(window, &inside);
    // WindowFromPoint passes over disabled windows and gives the one behind, so the child is
    // looked up separately.
    const HWND child = YexChildWindowFromPoint(inside, window);
    if (child && !::IsWindowEnabled(child))
        return reinterpret_cast<LRESULT>(child);
    return reinterpret_cast<LRESULT>(window);
}

LRESULT CToolTipCtrl::OnAddTool(WPARAM wParam, LPARAM lParam)
{
    TOOLINFOW tool = CopyOfTool(reinterpret_cast<const TOOLINFOW*>(lParam));
    // The control keeps the pointer, so the text must live as long as the control.
    if (HasText(tool) && !tool.hinst && tool.lpszText && tool.lpszText != LPSTR_TEXTCALLBACKW) {
        const CString key = tool.lpszText;
        const wchar_t* ownKey = nullptr;
        // The map serves as a set whose keys are the texts. Two tools with the text Save share one
        // key and get the same pointer; DelTool leaves the key in place.
        if (!m_mapTexts.LookupKey(key, ownKey)) {
            m_mapTexts.SetAt(key, nullptr);
            m_mapTexts.LookupKey(key, ownKey);
        }
        tool.lpszText = const_cast<wchar_t*>(ownKey);
    }
    // Goes to the control's own procedure; sending the message again would come back here.
    return DefWindowProc(TTM_ADDTOOLW, wParam, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::OnEnable(BOOL enabled)
{
    Activate(enabled);
}

} // namespace Ryk
