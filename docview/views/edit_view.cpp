// The edit view's control: creation with the shared screen font, the text buffer, and the
// clipboard and undo commands.
#include <corvexwin/docview/edit_view.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/resource_ids.h>

#include <corvex/memory.h>

#include <cwchar>

namespace Ryk {
namespace {

// ES_NOHIDESEL keeps a found match visible while the find dialog has the focus. ES_AUTOHSCROLL
// turns word wrap off, and PrintInsideRect reads the same bit to decide whether printed lines
// wrap.
constexpr DWORD EditViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL |
                                ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL;
// The upper half holds the window styles, 0x50B0, and the lower half the edit styles: 0x4 + 0x40 +
// 0x80 + 0x100 = 0x1C4.
static_assert(EditViewStyle == 0x50B001C4);

/// The screen font of all edit views, made by the first one and deleted with the process.
class CEditFontState : public CNoTrackObject {
public:
    ~CEditFontState() override
    {
        if (m_hFont)
            ::DeleteObject(m_hFont);
    }

    HFONT m_hFont = nullptr;
};

// One search text, one set of options and one dialog pointer for the whole process, not for each
// view.
constinit CPerProcess<_YEX_EDIT_STATE> editState;
constinit CPerProcess<CEditFontState> editFont;

HFONT MakeScreenFont()
{
    LOGFONTW font{};
    TEXTMETRICW metrics{};
    {
        HDC screen = ::GetDC(nullptr);
        HGDIOBJ old = ::SelectObject(screen, ::GetStockObject(SYSTEM_FONT));
        ::GetTextMetricsW(screen, &metrics);
        ::SelectObject(screen, old);
        ::ReleaseDC(nullptr, screen);
    }
    // A positive lfHeight is a cell height, which is what tmHeight measures, so the line height
    // asked for is that of the system font.
    font.lfHeight = metrics.tmHeight;
    font.lfWeight = metrics.tmWeight;
    font.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(font.lfFaceName, L"Lucida Sans Unicode", LF_FACESIZE);
    // An application may name its own face and size.
    YexLoadLogFontFromString(YEX_STR_EDIT_VIEW_FONT, &font);
    return ::CreateFontIndirectW(&font);
}

HFONT SharedScreenFont()
{
    // Keeps two threads from each making a font and losing one of the handles. If the font cannot
    // be made, null is returned and the next call tries again; WM_SETFONT takes null as the system
    // font.
    const CGlobalLockScope lock(GlobalLockId::EditViewFont);
    CEditFontState* state = editFont.Get();
    if (!state->m_hFont)
        state->m_hFont = MakeScreenFont();
    return state->m_hFont;
}

/// The control's memory handle holds the text, except on the systems of the other family.
bool UsesControlMemory()
{
    return !YexSystemData.m_bWindows9xFamily;
}

} // namespace

// Registered under the common dialogs' own name, so it is the number a find or replace dialog
// sends to its owner.
UINT YexFindReplaceMessage = ::RegisterWindowMessageW(FINDMSGSTRINGW);

_YEX_EDIT_STATE::_YEX_EDIT_STATE() = default;

_YEX_EDIT_STATE::~_YEX_EDIT_STATE() = default;

_YEX_EDIT_STATE* YexGetEditState()
{
    return editState.Get();
}

YEX_DEFINE_CREATABLE_CLASS(CEditView)

YEX_MESSAGE_MAP(CEditView, On::Update<&CEditView::OnUpdateNeedSel>(YEX_CMD_EDIT_CUT),
                On::Command<&CEditView::OnEditCut>(YEX_CMD_EDIT_CUT),
                On::Update<&CEditView::OnUpdateNeedSel>(YEX_CMD_EDIT_COPY),
                On::Command<&CEditView::OnEditCopy>(YEX_CMD_EDIT_COPY),
                On::Update<&CEditView::OnUpdateNeedSel>(YEX_CMD_EDIT_CLEAR),
                On::Command<&CEditView::OnEditClear>(YEX_CMD_EDIT_CLEAR),
                On::Update<&CEditView::OnUpdateNeedClip>(YEX_CMD_EDIT_PASTE),
                On::Command<&CEditView::OnEditPaste>(YEX_CMD_EDIT_PASTE),
                On::Update<&CEditView::OnUpdateEditUndo>(YEX_CMD_EDIT_UNDO),
                On::Command<&CEditView::OnEditUndo>(YEX_CMD_EDIT_UNDO),
                On::Update<&CEditView::OnUpdateNeedText>(YEX_CMD_EDIT_SELECT_ALL),
                On::Command<&CEditView::OnEditSelectAll>(YEX_CMD_EDIT_SELECT_ALL),
                On::Update<&CEditView::OnUpdateNeedText>(YEX_CMD_EDIT_FIND),
                On::Command<&CEditView::OnEditFind>(YEX_CMD_EDIT_FIND),
                On::Update<&CEditView::OnUpdateNeedText>(YEX_CMD_EDIT_REPLACE),
                On::Command<&CEditView::OnEditReplace>(YEX_CMD_EDIT_REPLACE),
                On::Update<&CEditView::OnUpdateNeedFind>(YEX_CMD_EDIT_REPEAT),
                On::Command<&CEditView::OnEditRepeat>(YEX_CMD_EDIT_REPEAT),
                On::ReflectedControl<&CEditView::OnEditChange>(EN_CHANGE),
                On::Create<&CEditView::OnCreate>(), On::Message<&CEditView::OnSetFont>(WM_SETFONT),
                On::Destroy<&CEditView::OnDestroy>(),
                On::RegisteredMessage<&CEditView::OnFindReplaceCmd>(YexFindReplaceMessage),
                On::Command<&CEditView::OnFilePrint>(YEX_CMD_FILE_PRINT),
                On::Command<&CEditView::OnFilePrint>(YEX_CMD_FILE_PRINT_DIRECT))

CEditView::CEditView() : CCtrlView(L"EDIT", 0) {}

CEditView::~CEditView()
{
    // LockBuffer allocates this copy on systems where the control's memory is not used.
    Cvx::doFree(m_pShadowBuffer);
}

BOOL CEditView::PreCreateWindow(CREATESTRUCTW& create)
{
    // Set before the base class has its turn, so that it already sees the style.
    m_dwDefaultStyle = EditViewStyle;
    return CCtrlView::PreCreateWindow(create);
}

int CEditView::OnCreate(CREATESTRUCTW* create)
{
    if (CView::OnCreate(create) == -1)
        return -1;
    // The font is lent to the control, which does not delete it; CEditFontState owns it.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(SharedScreenFont()));
    // Bounds what the user can type or paste. Text set by the program is not held to it, so
    // Serialize checks the same constant itself.
    SendMessage(EM_LIMITTEXT, MaxTextLength);
    // A single value sets a stop at every multiple of that distance, in dialog units.
    SendMessage(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&m_nTabStops));
    return 0;
}

LRESULT CEditView::OnSetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The control must take the new font first, since the stops are then converted with it.
    const LRESULT result = Default();
    // The control measures its tab stops in the font.
    SendMessage(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&m_nTabStops));
    return result;
}

void CEditView::OnDestroy()
{
    // The dialog is created with this view as its parent, so the shared pointer must not outlive
    // the view.
    YexGetEditState()->pFindReplaceDlg = nullptr;
    CView::OnDestroy();
}

void CEditView::CalcWindowRect(RECT* rect, UINT adjustType)
{
    const DWORD style = GetStyle();
    if (adjustType == 0) {
        ::AdjustWindowRectEx(rect, style | WS_BORDER, FALSE, GetExStyle() & ~WS_EX_CLIENTEDGE);
        return;
    }
    // Here the scroll bars go outside the rectangle, each less one pixel: a bar 17 wide moves the
    // right edge by 16.
    if (style & WS_VSCROLL)
        rect->right += YexSystemData.m_cxVScrollBar - 1;
    if (style & WS_HSCROLL)
        rect->bottom += YexSystemData.m_cyHScrollBar - 1;
}

// A multiline edit control sends no EN_CHANGE for WM_SETTEXT, so DeleteContents does not mark the
// document as modified through here.
BOOL CEditView::OnEditChange()
{
    // A view need not show a document.
    if (m_pDocument)
        m_pDocument->SetModified(TRUE);
    // The parent hears of the change too.
    return FALSE;
}

// Returns the text with its terminator; each call needs an UnlockBuffer. A shadow copy may be
// freed or refilled by a later call, so the pointer must not be kept.
const wchar_t* CEditView::LockBuffer() const
{
    if (UsesControlMemory()) {
        auto* memory = reinterpret_cast<HLOCAL>(SendMessage(EM_GETHANDLE));
        return static_cast<const wchar_t*>(::LocalLock(memory));
    }
    // The control's modify flag marks the copy as stale: while it is clear, the copy still matches
    // the text.
    if (m_pShadowBuffer && !SendMessage(EM_GETMODIFY))
        return m_pShadowBuffer;
    const UINT length = static_cast<UINT>(GetWindowTextLength());
    // The buffer grows but does not shrink: 99 characters need 100, and a buffer of 120 is reused.
    // Pointer and size are cleared before the allocation, so a failure leaves no dangling pointer
    // behind.
    if (m_nShadowSize < length + 1) {
        Cvx::doFree(m_pShadowBuffer);
        m_pShadowBuffer = nullptr;
        m_nShadowSize = 0;
        m_pShadowBuffer = static_cast<wchar_t*>(Cvx::doAlloc((length + 1) * sizeof(wchar_t)));
        if (!m_pShadowBuffer)
            YexThrowMemoryException();
        m_nShadowSize = length + 1;
    }
    GetWindowText(m_pShadowBuffer, static_cast<int>(m_nShadowSize));
    // Marks the copy as current. On these systems the flag therefore does not tell whether the
    // user has changed the text.
    SendMessage(EM_SETMODIFY, FALSE);
    return m_pShadowBuffer;
}

void CEditView::UnlockBuffer() const
{
    // The handle is asked for again, so it must not be exchanged between LockBuffer and this call.
    // A shadow copy has nothing to unlock.
    if (UsesControlMemory())
        ::LocalUnlock(reinterpret_cast<HLOCAL>(SendMessage(EM_GETHANDLE)));
}

UINT CEditView::GetBufferLength() const
{
    const wchar_t* text = LockBuffer();
    // Counted afresh up to the terminator at each call, so a loop should keep the result.
    const auto length = static_cast<UINT>(std::wcslen(text));
    UnlockBuffer();
    return length;
}

void CEditView::SetTabStops(int distance)
{
    m_nTabStops = distance;
    // The control does not redraw when its stops change, hence the Invalidate. Printing derives
    // its tab width from the same member.
    SendMessage(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&m_nTabStops));
    Invalidate(TRUE);
}

void CEditView::SetPrinterFont(CFont* font)
{
    // The handle is borrowed: OnEndPrinting deletes just the font that OnBeginPrinting made, so
    // the caller must keep this one alive while printing. With null, OnBeginPrinting scales the
    // screen font instead.
    m_hPrinterFont = font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
}

CFont* CEditView::GetPrinterFont() const
{
    return static_cast<CFont*>(CGdiObject::FromHandle(m_hPrinterFont));
}

void CEditView::DeleteContents()
{
    // Goes to the control site for a hosted control.
    SetWindowText(L"");
}

void CEditView::OnUpdateNeedSel(CCmdUI* item)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    item->Enable(start != end);
}

void CEditView::OnUpdateNeedClip(CCmdUI* item)
{
    // Windows offers CF_TEXT for Unicode text too, by conversion, so this one test covers both.
    item->Enable(::IsClipboardFormatAvailable(CF_TEXT));
}

void CEditView::OnUpdateNeedText(CCmdUI* item)
{
    // Asks the control for its length, which needs no lock and no shadow copy.
    item->Enable(GetWindowTextLength() != 0);
}

void CEditView::OnUpdateNeedFind(CCmdUI* item)
{
    // The search text is shared, so a search in one view enables repeating it in another.
    item->Enable(GetWindowTextLength() != 0 && !YexGetEditState()->strFind.IsEmpty());
}

void CEditView::OnUpdateEditUndo(CCmdUI* item)
{
    item->Enable(static_cast<BOOL>(SendMessage(EM_CANUNDO)));
}

void CEditView::OnEditCut()
{
    SendMessage(WM_CUT);
}

void CEditView::OnEditCopy()
{
    SendMessage(WM_COPY);
}

void CEditView::OnEditClear()
{
    SendMessage(WM_CLEAR);
}

void CEditView::OnEditPaste()
{
    SendMessage(WM_PASTE);
}

void CEditView::OnEditUndo()
{
    // A second undo puts the undone change back, as the control counts the undo itself as its last
    // operation.
    SendMessage(EM_UNDO);
}

void CEditView::OnEditSelectAll()
{
    // From 0 to -1 selects the whole text.
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
}

} // namespace Ryk
