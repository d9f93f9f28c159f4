// The tool-bar, status-bar and rebar controls.
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/bar_ctrls.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/framework/image_list.h>
#include <corvexwin/framework/window_messages.h>

#include "framework/controls/common/control_helpers.h"

namespace Ryk {
namespace {

/// The size of a button record as the control of the first release knows it.
constexpr WPARAM ButtonRecordSize = 20;
/// The size of the rebar's bar and colour-scheme records of the first release.
constexpr UINT RebarRecordSize = 12;
// Counted in characters, and used both for the buffer and for the limit that GetTipText gives the
// control.
constexpr int TipTextCapacity = 256;

} // namespace

YEX_DEFINE_CLASS(CToolBarCtrl)
YEX_DEFINE_CLASS(CStatusBarCtrl)
YEX_DEFINE_CLASS(CReBarCtrl)

YEX_MESSAGE_MAP(CToolBarCtrl, On::Create<&CToolBarCtrl::OnCreate>())

CToolBarCtrl::~CToolBarCtrl()
{
    // The window is destroyed here, while the object is still a CToolBarCtrl and its own message
    // handlers still apply.
    DestroyWindow();
}

BOOL CToolBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::Bars, TOOLBARCLASSNAMEW, style, rect, parent,
                                  id);
}

int CToolBarCtrl::OnCreate(CREATESTRUCTW* /*create*/)
{
    // When the default handling fails, the -1 is passed on and stops the creation of the window.
    if (Default() == -1)
        return -1;
    // The control must learn the record size before it is given bitmaps or buttons, so it is told
    // as soon as it exists.
    SendMessage(TB_BUTTONSTRUCTSIZE, ButtonRecordSize);
    return 0;
}

int CToolBarCtrl::AddBitmap(int count, CBitmap* bitmap)
{
    TBADDBITMAP add = {};
    // hInst stays null from the initialiser, which makes the control read nID as a bitmap handle
    // rather than a resource number.
    add.nID = reinterpret_cast<UINT_PTR>(bitmap ? bitmap->GetSafeHandle() : nullptr);
    return Ask(TB_ADDBITMAP, count, Pointer(&add));
}

int CToolBarCtrl::AddBitmap(int count, UINT bitmapId)
{
    TBADDBITMAP add = {};
    // With a module in hInst, nID is the number of a bitmap resource in it. The module is looked
    // up because the resource may lie in another one than the program's.
    add.hInst = YexFindResourceHandle(MAKEINTRESOURCEW(bitmapId), RT_BITMAP);
    add.nID = bitmapId;
    return Ask(TB_ADDBITMAP, count, Pointer(&add));
}

int CToolBarCtrl::AddString(UINT stringId)
{
    // With a module in wParam, the control takes lParam as a string's resource number and loads
    // the text itself.
    return Ask(TB_ADDSTRINGW, reinterpret_cast<WPARAM>(YexStringModule(stringId)), stringId);
}

CImageList* CToolBarCtrl::ListOf(UINT message, HIMAGELIST list) const
{
    // The same call serves reading and setting. For a setting message the control answers with the
    // list it used before, so the setters return the previous list, not the new one.
    return YexImageListOf(SendMessage(message, 0, reinterpret_cast<LPARAM>(list)));
}

CImageList* CToolBarCtrl::GetImageList() const
{
    return ListOf(TB_GETIMAGELIST);
}

CImageList* CToolBarCtrl::SetImageList(CImageList* list)
{
    return ListOf(TB_SETIMAGELIST, list->GetSafeHandle());
}

CImageList* CToolBarCtrl::GetHotImageList() const
{
    return ListOf(TB_GETHOTIMAGELIST);
}

CImageList* CToolBarCtrl::SetHotImageList(CImageList* list)
{
    return ListOf(TB_SETHOTIMAGELIST, list->GetSafeHandle());
}

CImageList* CToolBarCtrl::GetDisabledImageList() const
{
    return ListOf(TB_GETDISABLEDIMAGELIST);
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* list)
{
    return ListOf(TB_SETDISABLEDIMAGELIST, list->GetSafeHandle());
}

void CToolBarCtrl::SaveState(HKEY key, const wchar_t* subKey, const wchar_t* valueName)
{
    SaveRestore(TRUE, key, subKey, valueName);
}

void CToolBarCtrl::RestoreState(HKEY key, const wchar_t* subKey, const wchar_t* valueName)
{
    SaveRestore(FALSE, key, subKey, valueName);
}

void CToolBarCtrl::SaveRestore(BOOL save, HKEY key, const wchar_t* subKey, const wchar_t* valueName)
{
    // The initialiser follows the member order of TBSAVEPARAMSW: key, subkey, value name. The same
    // record serves both directions, and wParam tells the control whether to write or to read.
    TBSAVEPARAMSW parameters = {key, subKey, valueName};
    SendMessage(TB_SAVERESTOREW, save, Pointer(&parameters));
}

HRESULT CToolBarCtrl::GetDropTarget(IDropTarget** target)
{
    // By the COM convention, a pointer delivered with success carries a reference that the caller
    // has to release.
    return static_cast<HRESULT>(
        SendMessage(TB_GETOBJECT, reinterpret_cast<WPARAM>(&IID_IDropTarget), Pointer(target)));
}

CStatusBarCtrl::~CStatusBarCtrl()
{
    DestroyWindow();
}

BOOL CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::Bars, STATUSCLASSNAMEW, style, rect, parent, id);
}

namespace {

/// The length of an answer that holds the length in its low word and the type in the high one.
int SplitLengthAndType(LRESULT answer, int* type)
{
    // An answer of 0x10000005 means type 0x1000 and length 5. Callers that do not need the type
    // pass null.
    if (type)
        *type = HIWORD(answer);
    return LOWORD(answer);
}

} // namespace

int CStatusBarCtrl::GetText(wchar_t* buffer, int pane, int* type) const
{
    // SB_GETTEXTW carries no buffer size, so the caller must provide room for GetTextLength
    // characters and the terminating null.
    return SplitLengthAndType(SendMessage(SB_GETTEXTW, pane, reinterpret_cast<LPARAM>(buffer)),
                              type);
}

int CStatusBarCtrl::GetTextLength(int pane, int* type) const
{
    return SplitLengthAndType(SendMessage(SB_GETTEXTLENGTHW, pane), type);
}

CString CStatusBarCtrl::GetText(int pane, int* type) const
{
    CString text;
    // The length has to be known before the text is fetched. The type is left out here because the
    // second request delivers it.
    const int length = GetTextLength(pane, nullptr);
    wchar_t* buffer = text.GetBuffer(length);
    // If the control writes nothing, this terminator makes the result an empty string, as
    // ReleaseBuffer takes the length up to the first null.
    buffer[0] = L'\0';
    GetText(buffer, pane, type);
    text.ReleaseBuffer();
    return text;
}

CString CStatusBarCtrl::GetTipText(int pane) const
{
    CString text;
    wchar_t* buffer = text.GetBuffer(TipTextCapacity);
    buffer[0] = L'\0';
    // The pane goes into the low word and the buffer's capacity into the high word, so both must
    // fit in 16 bits.
    SendMessage(SB_GETTIPTEXTW, MAKEWPARAM(pane, TipTextCapacity),
                reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}

BOOL CStatusBarCtrl::GetBorders(int& horizontal, int& vertical, int& between) const
{
    int borders[3] = {};
    const BOOL done = GetBorders(borders);
    // On failure the caller's three variables keep their values.
    if (done) {
        horizontal = borders[0];
        vertical = borders[1];
        between = borders[2];
    }
    return done;
}

// Draws nothing, yet OnChildNotify reports WM_DRAWITEM as handled after calling it.
void CStatusBarCtrl::DrawItem(DRAWITEMSTRUCT* /*item*/) {}

BOOL CStatusBarCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Only the drawing of an owner-drawn pane is answered here; everything else goes to the base
    // class.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}

CReBarCtrl::~CReBarCtrl()
{
    DestroyWindow();
}

BOOL CReBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The rebar belongs to a different group of control classes than the tool bar and status bar,
    // and that group must be registered for the creation to succeed.
    return YexCreateCommonControl(*this, WndClass::Rebar, REBARCLASSNAMEW, style, rect, parent, id);
}

CImageList* CReBarCtrl::GetImageList() const
{
    REBARINFO info = {};
    info.cbSize = RebarRecordSize;
    // The mask limits the request to the image list, so himl is the only field to read from the
    // answer.
    info.fMask = RBIM_IMAGELIST;
    // When the control refuses the request, himl has not been filled in, so no object is looked up
    // for it.
    if (!SendMessage(RB_GETBARINFO, 0, reinterpret_cast<LPARAM>(&info)))
        return nullptr;
    return CImageList::FromHandle(info.himl);
}

BOOL CReBarCtrl::SetImageList(CImageList* list)
{
    REBARINFO info = {};
    info.cbSize = RebarRecordSize;
    info.fMask = RBIM_IMAGELIST;
    // The mask names this field alone, so the control takes nothing else from the record.
    info.himl = list->GetSafeHandle();
    return static_cast<BOOL>(SendMessage(RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info)));
}

BOOL CReBarCtrl::GetColorScheme(COLORSCHEME* scheme)
{
    // The size is filled in here, so the caller need not set it, but scheme must point to a
    // record.
    scheme->dwSize = RebarRecordSize;
    return static_cast<BOOL>(SendMessage(RB_GETCOLORSCHEME, 0, reinterpret_cast<LPARAM>(scheme)));
}

void CReBarCtrl::SetColorScheme(COLORSCHEME* scheme)
{
    // This writes into the caller's record, which is why the parameter is not const.
    scheme->dwSize = RebarRecordSize;
    SendMessage(RB_SETCOLORSCHEME, 0, reinterpret_cast<LPARAM>(scheme));
}

} // namespace Ryk
