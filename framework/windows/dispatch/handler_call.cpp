#include "framework/windows/dispatch/handler_call.h"

#include <corvexwin/core/module_state.h>

namespace Ryk {
namespace {

/// The entries for WM_SETTINGCHANGE stand for WM_WININICHANGE before version 4.
constexpr UINT SettingChangeId = WM_SETTINGCHANGE;
constexpr BYTE FirstVersionWithSettingFlags = 4;

YexHandlerSig SignatureOf(const YEX_MSGMAP_ENTRY& entry)
{
    if (entry.m_nFirstId != SettingChangeId)
        return entry.m_signature;
    const BYTE major = LOBYTE(LOWORD(GetVersion()));
    return major < FirstVersionWithSettingFlags ? YexHandlerSig::VoidText
                                                : YexHandlerSig::VoidWordText;
}

int Signed(WORD half)
{
    return static_cast<short>(half);
}

CObject* ObjectForDC(HDC dc)
{
    return YexGetDCHandleTable(TRUE)->FromHandle(dc);
}

CObject* ObjectForMenu(LPARAM menu)
{
    return YexGetMenuHandleTable(TRUE)->FromHandle(reinterpret_cast<HANDLE>(menu));
}

CWnd* ObjectFor(LPARAM window)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(window));
}

/// The control of a colour message: its object, else a plain one on the stack that leaves the
/// window alone.
class CControlObject : CNonCopyable {
public:
    explicit CControlObject(HWND control) : m_pPermanent(CWnd::FromHandlePermanent(control))
    {
        if (!m_pPermanent) {
            m_stand.m_hWnd = control;
            m_stand.AttachControlSite(CWnd::FromHandlePermanent(::GetParent(control)));
        }
    }
    ~CControlObject() { m_stand.m_hWnd = nullptr; }

    CWnd* Get() { return m_pPermanent ? m_pPermanent : &m_stand; }

private:
    CWnd* m_pPermanent;
    CWnd m_stand;
};

/// One call of a handler, with the message's parameters in the pieces that signatures take.
class CHandlerCall {
public:
    CHandlerCall(CWnd* target, const YEX_MSGMAP_ENTRY& entry, WPARAM wParam, LPARAM lParam)
        : m_pTarget(target), m_pEntry(&entry), m_wParam(wParam), m_lParam(lParam)
    {}

    template <class... Values>
    LRESULT operator()(Values... values) const
    {
        return m_pEntry->m_pfnHandler(m_pTarget, YexHandlerArguments(values...));
    }

    CWnd* Target() const { return m_pTarget; }
    WPARAM Word() const { return m_wParam; }
    LPARAM Long() const { return m_lParam; }
    WORD WordLow() const { return LOWORD(m_wParam); }
    WORD WordHigh() const { return HIWORD(m_wParam); }
    WORD LongLow() const { return LOWORD(m_lParam); }
    WORD LongHigh() const { return HIWORD(m_lParam); }
    CWnd* WordWindow() const { return ObjectFor(static_cast<LPARAM>(m_wParam)); }
    CWnd* LongWindow() const { return ObjectFor(m_lParam); }
    const YEX_CTLCOLOR& Colours() const { return *reinterpret_cast<const YEX_CTLCOLOR*>(m_lParam); }

private:
    CWnd* m_pTarget;
    const YEX_MSGMAP_ENTRY* m_pEntry;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

/// Calls a handler that returns nothing; false when the signature is not of that kind.
bool CallVoidHandler(const CHandlerCall& call, YexHandlerSig signature)
{
    using enum YexHandlerSig;
    switch (signature) {
    case Void:
        call();
        return true;
    case VoidWord:
        call(call.Word());
        return true;
    case VoidWordWord:
    case VoidWordLong:
    case VoidFlagLong:
    case VoidWordText:
    case VoidWordPoint:
        call(call.Word(), call.Long());
        return true;
    case VoidSize:
    case VoidText:
    case VoidLong:
        call(call.Long());
        return true;
    case VoidWordHalves:
    case VoidWordSize:
        call(call.Word(), call.LongLow(), call.LongHigh());
        return true;
    case VoidMdiActivate:
        call(static_cast<BOOL>(reinterpret_cast<HWND>(call.Long()) == call.Target()->m_hWnd),
             call.LongWindow(), call.WordWindow());
        return true;
    case VoidDC:
        call(ObjectForDC(reinterpret_cast<HDC>(call.Word())));
        return true;
    case VoidMenu:
        call(ObjectForMenu(static_cast<LPARAM>(call.Word())));
        return true;
    case VoidMenuHalves:
        call(ObjectForMenu(static_cast<LPARAM>(call.Word())), call.LongLow(), call.LongHigh());
        return true;
    case VoidWnd:
        call(call.WordWindow());
        return true;
    case VoidWndHalves:
        call(call.WordWindow(), call.LongLow(), call.LongHigh());
        return true;
    case VoidWndPoint:
    case VoidWndLong:
        call(call.WordWindow(), call.Long());
        return true;
    case VoidWordWnd:
        call(call.Word(), call.LongWindow());
        return true;
    case VoidStateWndFlag:
        call(call.WordLow(), call.LongWindow(), call.WordHigh());
        return true;
    case VoidScrollWnd:
        call(Signed(call.WordLow()), Signed(call.WordHigh()), call.LongWindow());
        return true;
    case VoidScroll:
        call(Signed(call.WordLow()), Signed(call.WordHigh()));
        return true;
    case VoidOtherWnd:
        call(call.LongWindow());
        return true;
    case VoidHalvesLong:
        call(call.WordLow(), call.WordHigh(), call.Long());
        return true;
    default:
        return false;
    }
}

/// Calls a handler whose value answers the message.
std::optional<LRESULT> CallAnsweringHandler(const CHandlerCall& call, YexHandlerSig signature)
{
    using enum YexHandlerSig;
    switch (signature) {
    case BoolDC:
        return call(ObjectForDC(reinterpret_cast<HDC>(call.Word())));
    case BoolWord:
        return call(call.Word());
    case BoolWndHalves:
    case IntWndPoint:
        return call(call.WordWindow(), Signed(call.LongLow()), call.LongHigh());
    case BrushDCWndType: {
        CControlObject control(call.Colours().m_hControl);
        return call(ObjectForDC(call.Colours().m_hDC), control.Get(),
                    call.Colours().m_nControlType);
    }
    case BrushDCType:
        return call(ObjectForDC(call.Colours().m_hDC), call.Colours().m_nControlType);
    case IntKeyWndIndex:
        return call(call.WordLow(), call.LongWindow(), call.WordHigh());
    case IntHalves:
        return call(call.WordLow(), call.WordHigh());
    case IntLong:
    case ResultPoint:
    case BoolLong:
        return call(call.Long());
    case ResultWordLong:
    case IntWordLong:
        return call(call.Word(), call.Long());
    case ResultHalvesMenu:
        return call(call.WordLow(), call.WordHigh(), ObjectForMenu(call.Long()));
    case TrueOwnerItem:
    case TrueWordLong:
        call(call.Word(), call.Long());
        return TRUE;
    case Result:
        return call();
    case BoolWndLong:
        return call(call.WordWindow(), call.Long());
    case BoolWheel: {
        const LRESULT answer =
            call(call.WordLow(), static_cast<short>(call.WordHigh()), call.Long());
        return answer ? std::optional(answer) : std::nullopt;
    }
    default:
        // Notification forms are for command routing; as window messages they are only taken.
        return 0;
    }
}

} // namespace

std::optional<LRESULT> YexCallMessageHandler(CWnd* target, const YEX_MSGMAP_ENTRY& entry,
                                             WPARAM wParam, LPARAM lParam)
{
    const CHandlerCall call(target, entry, wParam, lParam);
    const YexHandlerSig signature = SignatureOf(entry);
    if (CallVoidHandler(call, signature))
        return 0;
    return CallAnsweringHandler(call, signature);
}

} // namespace Ryk
