// The tool bar: creation, loading buttons and images from resources, sizes, and the messages of
// the window.
#include <corvexwin/docview/tool_bar.h>

#include "tool_bar_steps.h"

#include <corvexwin/core/maps.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/window_messages.h>

#include <corvex/exceptions.h>
#include <corvex/memory.h>
#include <corvex/resources.h>

namespace Ryk {

using namespace ToolBarSteps;

// Wraps the system's tool bar control as a control bar that owns its image bitmap and keeps its
// own copies of the button and image sizes. LoadToolBar reads ids and sizes from a resource, makes
// the buttons, sets the sizes and then loads the bitmap of the same name; the sizes must come
// before the bitmap, whose images are counted by their width. Size changes travel as messages
// through OnSetSizeHelper, which updates the copies once the control accepts them. The bitmap's
// module and resource are remembered, so that a change of system colours can load it again.
YEX_DEFINE_CLASS(CToolBar)

YEX_MESSAGE_MAP(CToolBar, On::NcHitTest<&CToolBar::OnNcHitTest>(),
                On::NcPaint<&CToolBar::OnNcPaint>(), On::Paint<&CToolBar::OnPaint>(),
                On::EraseBkgnd<&CToolBar::OnEraseBkgnd>(),
                On::NcCalcSize<&CToolBar::OnNcCalcSize>(),
                On::WindowPosChanging<&CToolBar::OnWindowPosChanging>(),
                On::NcCreate<&CToolBar::OnNcCreate>(),
                On::Message<&CToolBar::OnSetBitmapSize>(TB_SETBITMAPSIZE),
                On::Message<&CToolBar::OnSetButtonSize>(TB_SETBUTTONSIZE),
                On::Message<&CToolBar::OnPreserveZeroBorderHelper>(WM_SETTINGCHANGE),
                On::Message<&CToolBar::OnPreserveZeroBorderHelper>(WM_SETFONT),
                On::SysColorChange<&CToolBar::OnSysColorChange>())

namespace {

/// No resizing, no parent alignment, no vertical move and no divider: the frame places bars.
constexpr DWORD BarControlStyle = CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER;
constexpr int ToolBarMargin = 3;
/// Older controls draw two pixels of their own above the buttons.
constexpr int OldControlTopSpace = 2;
/// Newer controls keep zero borders only while they believe they are flat and transparent.
constexpr DWORD FlatStyles = TBSTYLE_TRANSPARENT | TBSTYLE_FLAT;

/// The words of a tool-bar resource.
struct CToolBarResource {
    WORD version;
    WORD width;
    WORD height;
    WORD count;
    const WORD* items() const { return reinterpret_cast<const WORD*>(this + 1); }
};

static_assert(sizeof(CToolBarResource) == 8, "the resource's header is four WORDs");

// The search may find the resource in some module; if not, the module state's resource handle is
// returned, and the caller's own FindResourceW decides whether it is there.
HINSTANCE ModuleOf(const wchar_t* name, const wchar_t* type)
{
    if (HINSTANCE module = Cvx::FindResourceW(name, type))
        return module;
    return YexGetModuleState()->m_hResources;
}

} // namespace

CToolBar::CToolBar()
{
    m_cyTopBorder = ToolBarMargin;
    m_cyBottomBorder = ToolBarMargin;
}

CToolBar::~CToolBar()
{
    // The bar owns the bitmap from the moment AddReplaceBitmap accepts it.
    if (m_hbmImages)
        ::DeleteObject(m_hbmImages);
    delete m_pStringMap;
    m_nCount = 0;
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // The bar's current borders are passed on, so that SetBorders in CreateEx leaves them as they
    // are.
    return CreateEx(parent, 0, style,
                    RECT{m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder}, id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, RECT borders, UINT id)
{
    SetBorders(borders.left, borders.top, borders.right, borders.bottom);
    m_dwStyle = style & BAR_ALL_STYLES;
    if (id == YEX_WND_TOOLBAR)
        m_dwStyle |= BAR_HIDE_INPLACE;
    YexEnsureWndClassesRegistered(WndClass::Bars);
    // The results are not used here: both functions cache their answer at the first call, so later
    // calls get it at no cost.
    YexGetComCtlVersion();
    YexGetDropDownWidth();
    const DWORD windowStyle = (style & ~BAR_ALL_STYLES) | BarControlStyle | controlStyle | WS_CHILD;
    if (!CWnd::Create(TOOLBARCLASSNAMEW, nullptr, windowStyle, Cvx::CRect(), parent, id))
        return FALSE;
    // Sizes set before the window existed were only stored; this second pass sends them to the
    // control.
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(const wchar_t* name)
{
    const HINSTANCE module = ModuleOf(name, MAKEINTRESOURCEW(YEX_RT_TOOLBAR));
    const HRSRC found = ::FindResourceW(module, name, MAKEINTRESOURCEW(YEX_RT_TOOLBAR));
    const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const auto* resource =
        loaded ? static_cast<const CToolBarResource*>(::LockResource(loaded)) : nullptr;
    if (!resource)
        return FALSE;
    // A resource shorter than its count claims is refused, not read past.
    const DWORD size = ::SizeofResource(module, found);
    // The header's 8 bytes must be present before count may be read. A count of 10 then asks for
    // at least 8 + 10 * 2 = 28 bytes.
    if (size < sizeof(CToolBarResource) ||
        size < sizeof(CToolBarResource) + resource->count * sizeof(WORD))
        return FALSE;
    const int count = resource->count;
    // SetButtons takes UINT ids while the resource holds WORDs, so they are widened into a buffer.
    // It has room for at least one id, so that a count of 0 does not ask for 0 bytes.
    auto* ids = static_cast<UINT*>(Cvx::doAlloc(sizeof(UINT) * (count > 0 ? count : 1)));
    if (!ids)
        Cvx::ThrowMemoryException();
    for (int index = 0; index < count; ++index)
        ids[index] = resource->items()[index];
    const BOOL made = SetButtons(ids, count);
    Cvx::doFree(ids);
    if (!made)
        return FALSE;
    // Must come before LoadBitmap, because AddReplaceBitmap divides the bitmap's width by
    // m_sizeImage.cx.
    SetSizes(Cvx::CSize(resource->width + ButtonFrame, resource->height + ButtonFrame),
             Cvx::CSize(resource->width, resource->height));
    return LoadBitmap(name);
}

BOOL CToolBar::LoadBitmap(const wchar_t* name)
{
    const HINSTANCE module = ModuleOf(name, RT_BITMAP);
    const HRSRC resource = ::FindResourceW(module, name, RT_BITMAP);
    if (!resource)
        return FALSE;
    const HBITMAP bitmap = YexLoadSysColorBitmap(module, resource);
    // On failure the bitmap still belongs to this method and is deleted here; on success the bar
    // has taken it over.
    if (!AddReplaceBitmap(bitmap)) {
        if (bitmap)
            ::DeleteObject(bitmap);
        return FALSE;
    }
    // Remembered only after success, so that OnSysColorChange reloads the image that is really in
    // use.
    m_hInstImage = module;
    m_hRsrcImage = resource;
    return TRUE;
}

BOOL CToolBar::SetBitmap(HBITMAP bitmap)
{
    // A bitmap given by handle has no resource to reload; with these cleared, OnSysColorChange
    // leaves it alone.
    m_hInstImage = nullptr;
    m_hRsrcImage = nullptr;
    return AddReplaceBitmap(bitmap);
}

// Takes ownership of the bitmap only when it returns TRUE; after FALSE the caller still owns it
// and the old images stay in use. A null handle, a handle that is no bitmap or an image width of 0
// is refused.
BOOL CToolBar::AddReplaceBitmap(HBITMAP bitmap)
{
    BITMAP info = {};
    if (!bitmap || !::GetObjectW(bitmap, sizeof(info), &info) || m_sizeImage.cx <= 0)
        return FALSE;
    // The images lie side by side: a bitmap 160 pixels wide with images of 16 holds 10.
    const int images = info.bmWidth / m_sizeImage.cx;
    BOOL done = FALSE;
    if (!m_hbmImages) {
        TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
        // The control answers with the index of the first new image. This is the first bitmap, so
        // success is 0; a failure gives -1.
        done = DefWindowProc(TB_ADDBITMAP, static_cast<WPARAM>(images),
                             reinterpret_cast<LPARAM>(&add)) == 0;
    } else {
        TBREPLACEBITMAP replace = {nullptr, reinterpret_cast<UINT_PTR>(m_hbmImages), nullptr,
                                   reinterpret_cast<UINT_PTR>(bitmap), images};
        done = static_cast<BOOL>(
            DefWindowProc(TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace)));
    }
    if (!done)
        return FALSE;
    // Deleted only now, after the control has switched to the new bitmap.
    if (m_hbmImages)
        ::DeleteObject(m_hbmImages);
    m_hbmImages = bitmap;
    return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    if (!m_hWnd) {
        m_sizeButton = button;
        m_sizeImage = image;
        return;
    }
    // The fields are not set here: the messages come back through OnSetBitmapSize and
    // OnSetButtonSize, which store the sizes if the control accepts them.
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
    Invalidate();
}

// Centres the buttons by splitting the spare height into the two borders, with an odd pixel going
// to the top. Without border styles, a height of 30 and buttons of 23 leave 7: bottom 3, top 4. A
// height of 20 leaves -3: bottom -1 and top -2 become bottom -3 and top 0, so the buttons keep
// their top and lose space below.
void CToolBar::SetHeight(int height)
{
    int spare = height;
    if (m_dwStyle & BAR_BORDER_TOP)
        spare -= YexSystemData.m_cyThinBorder;
    if (m_dwStyle & BAR_BORDER_BOTTOM)
        spare -= YexSystemData.m_cyThinBorder;
    spare -= m_sizeButton.cy;
    m_cyBottomBorder = spare / 2;
    m_cyTopBorder = spare - m_cyBottomBorder;
    if (m_cyTopBorder < 0) {
        m_cyBottomBorder += m_cyTopBorder;
        m_cyTopBorder = 0;
    }
    BarSteps::RecalcFrame(this);
    Invalidate();
}

void CToolBar::SetOwner(CWnd* owner)
{
    // The control sends its notifications to this window. Before creation there is nothing to
    // tell, and OnNcCreate does it from m_hWndOwner.
    if (m_hWnd)
        DefWindowProc(TB_SETPARENT, reinterpret_cast<WPARAM>(owner->GetSafeHwnd()), 0);
    CWnd::SetOwner(owner);
}

void CToolBar::OnBarStyleChange(DWORD oldStyle, DWORD newStyle)
{
    if (m_hWnd && ((oldStyle ^ newStyle) & BAR_BORDER_ANY))
        BarSteps::RecalcFrame(this);
    // The layout is put off until OnPaint, so several style changes in a row cost one.
    m_bLayoutPending = TRUE;
}

LRESULT CToolBar::OnNcHitTest(Cvx::CPoint /*point*/)
{
    // The borders count as client area too, so mouse messages over them arrive as client messages.
    return HTCLIENT;
}

void CToolBar::OnNcPaint()
{
    EraseNonClient();
}

void CToolBar::OnPaint()
{
    if (m_bLayoutPending)
        Layout();
    Default();
}

BOOL CToolBar::OnEraseBkgnd(CDC* /*dc*/)
{
    return static_cast<BOOL>(Default());
}

void CToolBar::OnNcCalcSize(BOOL /*validRects*/, NCCALCSIZE_PARAMS* sizes)
{
    Cvx::CRect inside;
    CalcInsideRect(inside, IsHorizontal(m_dwStyle));
    // The control's own two pixels stand in for part of the top border; without this the buttons
    // would sit two pixels too low.
    if (YexGetComCtlVersion() < ComCtlVersion471)
        inside.top -= OldControlTopSpace;
    RECT& proposed = sizes->rgrc[0];
    proposed.left += inside.left;
    proposed.top += inside.top;
    proposed.right += inside.right;
    proposed.bottom += inside.bottom;
}

void CToolBar::OnWindowPosChanging(WINDOWPOS* position)
{
    BarSteps::PositionWithoutBorders(this, position);
    // A bar that can change its shape may wrap its buttons differently at a new size, so all of it
    // is redrawn; a mere move needs no redraw.
    if ((m_dwStyle & BAR_SIZE_DYNAMIC) && !(position->flags & SWP_NOSIZE))
        Invalidate();
}

BOOL CToolBar::OnNcCreate(CREATESTRUCTW* /*create*/)
{
    if (!static_cast<BOOL>(Default()))
        return FALSE;
    if (m_hWndOwner)
        DefWindowProc(TB_SETPARENT, reinterpret_cast<WPARAM>(m_hWndOwner), 0);
    // The control must know the size of TBBUTTON before any button is added, as it uses it to tell
    // which version of the structure the caller has.
    DefWindowProc(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    return TRUE;
}

// Newer controls drop their zero borders unless they believe they are flat and transparent.
LRESULT CToolBar::OnSetSizeHelper(Cvx::CSize* field, LPARAM lParam)
{
    // Kept whole, so that the bar gets back exactly its own style after the control has handled
    // the message with the flat bits added.
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    const bool bracket = YexGetComCtlVersion() >= ComCtlVersion471;
    if (bracket)
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, style | FlatStyles);
    const LRESULT result = Default();
    // LOWORD and HIWORD give unsigned words; the cast to short restores the sign. The field is
    // left alone when the control refuses the size or when the message carries none.
    if (result && field)
        *field = Cvx::CSize(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    // Written back only if it differs, so a bar that is flat and transparent already is spared a
    // second style change.
    if (bracket && ::GetWindowLongPtrW(m_hWnd, GWL_STYLE) != style)
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, style);
    return result;
}

LRESULT CToolBar::OnSetBitmapSize(WPARAM /*wParam*/, LPARAM lParam)
{
    return OnSetSizeHelper(&m_sizeImage, lParam);
}

LRESULT CToolBar::OnSetButtonSize(WPARAM /*wParam*/, LPARAM lParam)
{
    return OnSetSizeHelper(&m_sizeButton, lParam);
}

// These messages carry no size, hence the null field; they pass through the helper only for the
// style bits set around Default.
LRESULT CToolBar::OnPreserveZeroBorderHelper(WPARAM /*wParam*/, LPARAM lParam)
{
    return OnSetSizeHelper(nullptr, lParam);
}

void CToolBar::OnSysColorChange()
{
    if (!m_hRsrcImage || !m_hbmImages)
        return;
    // Loads the original resource again rather than recolouring the current bitmap, whose greys
    // have already been replaced.
    const HBITMAP remapped = YexLoadSysColorBitmap(m_hInstImage, m_hRsrcImage);
    if (!AddReplaceBitmap(remapped) && remapped)
        ::DeleteObject(remapped);
}

} // namespace Ryk
