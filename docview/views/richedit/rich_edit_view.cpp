// The rich edit view's control: creation and set-up, the contents, and the edit commands.
#include <corvexwin/docview/rich_edit_view.h>

#include <corvexwin/docview/edit_view.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/common_dialogs.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/resource_ids.h>

#include "rich_edit_peers.h"

namespace Ryk {
namespace {

// Wraps a rich edit control as a view, with the control holding the text and most commands going
// to it as messages. PreCreateWindow makes sure the control is available, OnCreate sets limits,
// events and OLE links on the new window, and OnDestroy gives the OLE interface back. Update
// handlers ask the control for its state each time and keep no copy. Selection changes, undo and
// new contents set two flags for the character and paragraph formats. Find text and the find
// dialog live in a state shared between views.
constexpr DWORD RichEditViewStyle = WS_CHILD | WS_VISIBLE | ES_SELECTIONBAR | WS_BORDER |
                                    WS_VSCROLL | WS_HSCROLL | ES_SAVESEL | ES_NOHIDESEL |
                                    ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;
static_assert(RichEditViewStyle == 0x51B081C4);

constexpr wchar_t ClassName[] = L"RICHEDIT";
/// The frame sizes the view at once; the control only needs some room to start with.
constexpr int InitialSize = 100;
// OnSelChange depends on ENM_SELCHANGE: the control sends EN_SELCHANGE only when its event mask
// asks for it. The value checked below is 0x1 + 0x4 + 0x80000.
constexpr DWORD ViewEvents = ENM_CHANGE | ENM_SCROLL | ENM_SELCHANGE;
static_assert(ViewEvents == 0x80005);
constexpr WPARAM ContextKey = VK_F10;

} // namespace

// This is 16,777,215 characters. OnCreate reads it once for each view, so a new value reaches only
// views created later.
LONG CRichEditView::lTextLimit = 0x00FFFFFF;

YEX_DEFINE_CREATABLE_CLASS(CRichEditView)

YEX_MESSAGE_MAP(CRichEditView, On::Update<&CRichEditView::OnUpdateNeedSel>(YEX_CMD_EDIT_CUT),
                On::Update<&CRichEditView::OnUpdateNeedSel>(YEX_CMD_EDIT_COPY),
                On::Update<&CRichEditView::OnUpdateNeedSel>(YEX_CMD_EDIT_CLEAR),
                On::Update<&CRichEditView::OnUpdateNeedClip>(YEX_CMD_EDIT_PASTE),
                On::Update<&CRichEditView::OnUpdateNeedClip>(YEX_CMD_EDIT_PASTE_SPECIAL),
                On::Update<&CRichEditView::OnUpdateEditUndo>(YEX_CMD_EDIT_UNDO),
                On::Update<&CRichEditView::OnUpdateNeedText>(YEX_CMD_EDIT_SELECT_ALL),
                On::Update<&CRichEditView::OnUpdateNeedText>(YEX_CMD_EDIT_FIND),
                On::Update<&CRichEditView::OnUpdateNeedText>(YEX_CMD_EDIT_REPLACE),
                On::Update<&CRichEditView::OnUpdateNeedFind>(YEX_CMD_EDIT_REPEAT),
                On::Update<&CRichEditView::OnUpdateEditProperties>(YEX_CMD_OLE_EDIT_PROPERTIES),
                On::Command<&CRichEditView::OnEditCut>(YEX_CMD_EDIT_CUT),
                On::Command<&CRichEditView::OnEditCopy>(YEX_CMD_EDIT_COPY),
                On::Command<&CRichEditView::OnEditClear>(YEX_CMD_EDIT_CLEAR),
                On::Command<&CRichEditView::OnEditPaste>(YEX_CMD_EDIT_PASTE),
                On::Command<&CRichEditView::OnPasteSpecial>(YEX_CMD_EDIT_PASTE_SPECIAL),
                On::Command<&CRichEditView::OnEditUndo>(YEX_CMD_EDIT_UNDO),
                On::Command<&CRichEditView::OnEditSelectAll>(YEX_CMD_EDIT_SELECT_ALL),
                On::Command<&CRichEditView::OnEditFind>(YEX_CMD_EDIT_FIND),
                On::Command<&CRichEditView::OnEditReplace>(YEX_CMD_EDIT_REPLACE),
                On::Command<&CRichEditView::OnEditRepeat>(YEX_CMD_EDIT_REPEAT),
                On::Command<&CRichEditView::OnEditProperties>(YEX_CMD_OLE_EDIT_PROPERTIES),
                On::Command<&CRichEditView::OnInsertObject>(YEX_CMD_OLE_INSERT_NEW),
                On::Command<&CRichEditView::OnFormatFont>(YEX_CMD_FORMAT_FONT),
                On::Size<&CRichEditView::OnSize>(), On::Create<&CRichEditView::OnCreate>(),
                On::Destroy<&CRichEditView::OnDestroy>(),
                On::ReflectedNotify<&CRichEditView::OnSelChange>(EN_SELCHANGE),
                On::RegisteredMessage<&CRichEditView::OnFindReplaceCmd>(YexFindReplaceMessage))

YEX_INTERFACE_MAP(CRichEditView,
                  Answer::With<&CRichEditView::m_xRichEditOleCallback>(IID_IRichEditOleCallback))

CRichEditView::CRichEditView() : CCtrlView(ClassName, RichEditViewStyle)
{
    // The control tells the versions of these structures apart by cbSize, so it must be set before
    // either one is sent.
    m_paraformat.cbSize = YexParaFormatSize;
    m_charformat.cbSize = YexCharFormatSize;
}

CRichEditView::~CRichEditView()
{
    m_aPageStart.RemoveAll();
    m_dcTarget.DeleteDC();
}

BOOL CRichEditView::PreCreateWindow(CREATESTRUCTW& create)
{
    // No window is made without the control; the next view tries to load it again.
    if (!YexInitRichEdit())
        return FALSE;
    CCtrlView::PreCreateWindow(create);
    // These fields are written after the base class has run, so they win over whatever it put
    // there.
    create.style |= WS_CLIPSIBLINGS;
    create.cx = InitialSize;
    create.cy = InitialSize;
    create.lpszName = L"";
    return TRUE;
}

int CRichEditView::OnCreate(CREATESTRUCTW* create)
{
    if (CView::OnCreate(create) == -1)
        return -1;
    // Without this the control keeps its much smaller default limit for typed and pasted text.
    SendMessage(EM_EXLIMITTEXT, 0, lTextLimit);
    SendMessage(EM_SETEVENTMASK, 0, ViewEvents);
    // The typed pointer lets the compiler convert from the member's class to the interface.
    // Casting the member's address straight to LPARAM would skip any adjustment.
    IRichEditOleCallback* callback = &m_xRichEditOleCallback;
    SendMessage(EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(callback));
    // The control hands out a counted reference here, which OnDestroy must release.
    SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&m_lpRichEditOle));
    DragAcceptFiles(TRUE);
    SendMessage(EM_SETOPTIONS, ECOOP_OR, ECO_AUTOWORDSELECTION);
    // The wrap is a setting of the control, so the mode held in m_nWordWrap can be applied only
    // once the window exists.
    WrapChanged();
    return 0;
}

void CRichEditView::OnDestroy()
{
    // The pointer is null when creation failed early or the control gave no interface. Clearing it
    // after the release prevents a second release.
    if (m_lpRichEditOle) {
        m_lpRichEditOle->Release();
        m_lpRichEditOle = nullptr;
    }
    // The dialog would otherwise outlive the view it reports to. Its window's end clears the
    // state's pointer.
    CFindReplaceDialog* dialog = YexGetRichEditState()->pFindReplaceDlg;
    // The dialog is shared, so it is closed only when this view's window owns it; another view's
    // search stays open.
    if (dialog && dialog->m_fr.hwndOwner == m_hWnd)
        dialog->DestroyWindow();
    CView::OnDestroy();
}

void CRichEditView::OnInitialUpdate()
{
    // The qualified call runs the base version directly, so an override of OnUpdate in a derived
    // view is not reached from here.
    CView::OnUpdate(nullptr, 0, nullptr);
    m_bSyncCharFormat = TRUE;
    m_bSyncParaFormat = TRUE;
}

void CRichEditView::DeleteContents()
{
    // Goes to the control site for a hosted control.
    SetWindowText(L"");
    // Otherwise an undo could bring text of the previous contents into the new ones.
    SendMessage(EM_EMPTYUNDOBUFFER);
    m_bSyncCharFormat = TRUE;
    m_bSyncParaFormat = TRUE;
}

void CRichEditView::Serialize(CArchive& archive)
{
    // FALSE streams the whole text, not just the selection; the archive's own direction decides
    // between loading and storing.
    Stream(archive, FALSE);
}

void CRichEditView::OnContextKey(UINT key, UINT /*repeat*/, UINT /*flags*/)
{
    // GetKeyState is negative while a key is down, so only Shift+F10 gets past this test. Other
    // keys go on to the default handling.
    if (key != ContextKey || ::GetKeyState(VK_SHIFT) >= 0) {
        Default();
        return;
    }
    Cvx::CRect client;
    GetClientRect(&client);
    // A client area of 400 by 300 gives the point (200, 150).
    const Cvx::CPoint centre = client.Center();
    // Client coordinates, as the view has always sent them.
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(centre.x, centre.y));
}

long CRichEditView::TextLength() const
{
    return static_cast<long>(SendMessage(WM_GETTEXTLENGTH));
}

CHARRANGE CRichEditView::Selection() const
{
    CHARRANGE range = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

CString CRichEditView::SelectedText() const
{
    return Detail::CViewControl(*this).GetSelText();
}

void CRichEditView::OnSelChange(NMHDR* /*header*/, LRESULT* result)
{
    // Only flags are set here, which keeps the handler cheap while the selection is being dragged.
    m_bSyncCharFormat = TRUE;
    m_bSyncParaFormat = TRUE;
    *result = 0;
}

void CRichEditView::OnUpdateNeedSel(CCmdUI* item)
{
    const CHARRANGE range = Selection();
    // Equal ends mean a bare caret with nothing to cut, copy or clear.
    item->Enable(range.cpMin != range.cpMax);
}

void CRichEditView::OnUpdateNeedClip(CCmdUI* item)
{
    item->Enable(CanPaste());
}

void CRichEditView::OnUpdateNeedText(CCmdUI* item)
{
    item->Enable(TextLength() != 0);
}

void CRichEditView::OnUpdateNeedFind(CCmdUI* item)
{
    // The search text is shared, so a search made in one view enables repeating it in another.
    item->Enable(TextLength() != 0 && !YexGetRichEditState()->strFind.IsEmpty());
}

void CRichEditView::OnUpdateEditUndo(CCmdUI* item)
{
    item->Enable(SendMessage(EM_CANUNDO) != 0);
}

void CRichEditView::OnUpdateEditProperties(CCmdUI* item)
{
    item->Enable(GetSelectedItem() != nullptr);
}

void CRichEditView::OnEditCut()
{
    SendMessage(WM_CUT);
}

void CRichEditView::OnEditCopy()
{
    SendMessage(WM_COPY);
}

void CRichEditView::OnEditClear()
{
    SendMessage(WM_CLEAR);
}

void CRichEditView::OnEditPaste()
{
    // The type must be set before the message, because the whole paste runs inside SendMessage. It
    // also replaces a type left by an earlier paste.
    m_nPasteType = PasteDefault;
    SendMessage(WM_PASTE);
}

void CRichEditView::OnEditUndo()
{
    SendMessage(EM_UNDO);
    // Undo can change formatting while the selection stays as it was, so OnSelChange alone would
    // not be enough.
    m_bSyncCharFormat = TRUE;
    m_bSyncParaFormat = TRUE;
}

void CRichEditView::OnEditSelectAll()
{
    // The control reads 0 to -1 as everything, whatever the length of the text.
    CHARRANGE all = {0, -1};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
}

void CRichEditView::OnEditFind()
{
    OnEditFindReplace(TRUE);
}

void CRichEditView::OnEditReplace()
{
    OnEditFindReplace(FALSE);
}

} // namespace Ryk
