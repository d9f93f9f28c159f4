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

} // namespace

std::optional<LRESULT> YexCallMessageHandler(CWnd* target, const YEX_MSGMAP_ENTRY& entry,
                                             WPARAM wParam, LPARAM lParam)
{
    const auto call = [&](auto... values) {
        return entry.m_pfnHandler(target, YexHandlerArguments(values...));
    };
    const auto callForNothing = [&](auto... values) -> LRESULT {
        call(values...);
        return 0;
    };
    const WORD wordLow = LOWORD(wParam);
    const WORD wordHigh = HIWORD(wParam);
    const WORD longLow = LOWORD(lParam);
    const WORD longHigh = HIWORD(lParam);
    const auto* colours = reinterpret_cast<const YEX_CTLCOLOR*>(lParam);

    using enum YexHandlerSig;
    switch (SignatureOf(entry)) {
    case BoolDC:
        return call(ObjectForDC(reinterpret_cast<HDC>(wParam)));
    case BoolWord:
        return call(wParam);
    case BoolWndHalves:
    case IntWndPoint:
        return call(ObjectFor(static_cast<LPARAM>(wParam)), Signed(longLow), longHigh);
    case BrushDCWndType: {
        CControlObject control(colours->m_hControl);
        return call(ObjectForDC(colours->m_hDC), control.Get(), colours->m_nControlType);
    }
    case BrushDCType:
        return call(ObjectForDC(colours->m_hDC), colours->m_nControlType);
    case IntKeyWndIndex:
        return call(wordLow, ObjectFor(lParam), wordHigh);
    case IntHalves:
        return call(wordLow, wordHigh);
    case IntLong:
    case ResultPoint:
    case BoolLong:
        return call(lParam);
    case ResultWordLong:
    case IntWordLong:
        return call(wParam, lParam);
    case ResultHalvesMenu:
        return call(wordLow, wordHigh, ObjectForMenu(lParam));
    case Void:
        return callForNothing();
    case VoidWord:
        return callForNothing(wParam);
    case VoidWordWord:
    case VoidWordLong:
    case VoidFlagLong:
    case VoidWordText:
    case VoidWordPoint:
        return callForNothing(wParam, lParam);
    case VoidSize:
    case VoidText:
    case VoidLong:
        return callForNothing(lParam);
    case VoidWordHalves:
    case VoidWordSize:
        return callForNothing(wParam, longLow, longHigh);
    case VoidMdiActivate:
        return callForNothing(static_cast<BOOL>(reinterpret_cast<HWND>(lParam) == target->m_hWnd),
                              ObjectFor(lParam), ObjectFor(static_cast<LPARAM>(wParam)));
    case VoidDC:
        return callForNothing(ObjectForDC(reinterpret_cast<HDC>(wParam)));
    case VoidMenu:
        return callForNothing(ObjectForMenu(static_cast<LPARAM>(wParam)));
    case VoidMenuHalves:
        return callForNothing(ObjectForMenu(static_cast<LPARAM>(wParam)), longLow, longHigh);
    case VoidWnd:
        return callForNothing(ObjectFor(static_cast<LPARAM>(wParam)));
    case VoidWndHalves:
        return callForNothing(ObjectFor(static_cast<LPARAM>(wParam)), longLow, longHigh);
    case VoidWndPoint:
    case VoidWndLong:
        return callForNothing(ObjectFor(static_cast<LPARAM>(wParam)), lParam);
    case VoidWordWnd:
        return callForNothing(wParam, ObjectFor(lParam));
    case VoidStateWndFlag:
        return callForNothing(wordLow, ObjectFor(lParam), wordHigh);
    case VoidScrollWnd:
        return callForNothing(Signed(wordLow), Signed(wordHigh), ObjectFor(lParam));
    case VoidScroll:
        return callForNothing(Signed(wordLow), Signed(wordHigh));
    case TrueOwnerItem:
    case TrueWordLong:
        call(wParam, lParam);
        return TRUE;
    case Result:
        return call();
    case VoidOtherWnd:
        return callForNothing(ObjectFor(lParam));
    case BoolWndLong:
        return call(ObjectFor(static_cast<LPARAM>(wParam)), lParam);
    case BoolWheel: {
        const LRESULT answer = call(wordLow, static_cast<short>(wordHigh), lParam);
        return answer ? std::optional(answer) : std::nullopt;
    }
    case VoidHalvesLong:
        return callForNothing(wordLow, wordHigh, lParam);
    case VoidNotify:
    case BoolNotify:
    case VoidIdNotify:
    case BoolIdNotify:
        // Notification forms are for command routing; as window messages they are only taken.
        return 0;
    }
    return 0;
}

} // namespace Ryk
