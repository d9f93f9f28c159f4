// The event maps of control classes, and the firing of events to the connected sinks.
#include <corvexwin/core/arrays.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/holders.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

/// In an implicit event id, the place in a map is the low word and the maps passed the high one.
constexpr DISPID ImplicitEventId(UINT place, UINT mapsPassed)
{
    // The second entry of the first base map gives MAKELONG(2, 1), which is 0x00010002 or 65538.
    return static_cast<DISPID>(MAKELONG(place, mapsPassed));
}

/// The sinks at the moment of firing, each with a reference: a sink may disconnect itself, or
/// another, while the event is being delivered.
class CSinkSnapshot : CNonCopyable {
public:
    explicit CSinkSnapshot(const CConnectionPoint& point)
    {
        for (YEX_POSITION position = point.GetStartPosition(); position;) {
            IUnknown* sink = point.GetNextConnection(position);
            if (!sink)
                continue;
            m_sinks.Add(sink);
            sink->AddRef();
        }
    }

    ~CSinkSnapshot()
    {
        for (int index = 0; index < m_sinks.GetSize(); ++index)
            static_cast<IUnknown*>(m_sinks.GetAt(index))->Release();
    }

    int GetCount() const { return m_sinks.GetSize(); }
    // No QueryInterface is made here: the cast relies on the sinks connected to the point being
    // IDispatch pointers already.
    IDispatch* operator[](int index) const { return static_cast<IDispatch*>(m_sinks.GetAt(index)); }

private:
    CPtrArray m_sinks;
};

/// Frees whatever string the variable holds when the scope ends.
class CBstrScope : CNonCopyable {
public:
    explicit CBstrScope(BSTR& text) noexcept : m_text(text) {}
    ~CBstrScope() { SysFreeString(m_text); }

private:
    BSTR& m_text;
};

} // namespace

// Collects the stock events of the class and its bases into one mask, kept with the class's own
// map and so shared by its instances. A map without a place for the mask is left alone.
void COleControl::ComputeStockEventMask() const
{
    const YEX_EVENT_MAP* own = GetEventMap();
    if (!own->m_pdwStockEventMask || *own->m_pdwStockEventMask != StockEventMaskUnknown)
        return;
    const CGlobalLockScope lock(GlobalLockId::StockMasks);
    // Checked again under the lock, since another thread may have filled the mask between the
    // first check and the lock.
    if (*own->m_pdwStockEventMask != StockEventMaskUnknown)
        return;
    // The mask is gathered in a local and stored only when complete, because the first check and
    // GetStockEventMask read the shared value without the lock and must not meet a partial one.
    DWORD mask = 0;
    for (const YEX_EVENT_MAP* map = own; map; map = map->BaseMap()) {
        for (const YEX_EVENT_MAP_ENTRY& entry : *map) {
            if (entry.m_dwFlags & EventFlagStock)
                mask |= StockEvent::BitOf(entry.m_dispid);
        }
    }
    *own->m_pdwStockEventMask = mask;
}

// Computes the mask on first request and reads the stored one afterwards. A class without a place
// for it reports no stock events, so OnKeyMessage and OnChar fire nothing for it.
DWORD COleControl::GetStockEventMask() const
{
    const DWORD* mask = GetEventMap()->m_pdwStockEventMask;
    if (!mask)
        return 0;
    if (*mask == StockEventMaskUnknown)
        ComputeStockEventMask();
    return *mask;
}

// Searches from the most derived map to the base, so a derived entry hides a base entry of the
// same name. The comparison is case-sensitive. If nothing matches, the result is null and the id
// stays unwritten.
const YEX_EVENT_MAP_ENTRY* COleControl::GetEventMapEntry(const wchar_t* name, DISPID* id) const
{
    UINT mapsPassed = 0;
    for (const YEX_EVENT_MAP* map = GetEventMap(); map; map = map->BaseMap(), ++mapsPassed) {
        UINT place = 0;
        for (const YEX_EVENT_MAP_ENTRY& entry : *map) {
            // Counted before the comparison, so places start at 1: the first entry of the class's
            // own map gets the implicit id 1, not 0.
            ++place;
            if (lstrcmpW(entry.m_pszName, name) != 0)
                continue;
            *id = entry.m_dispid == DISPID_UNKNOWN ? ImplicitEventId(place, mapsPassed)
                                                   : entry.m_dispid;
            return &entry;
        }
    }
    return nullptr;
}

void COleControl::FireEvent(DISPID id, const BYTE* paramTypes, ...)
{
    va_list arguments;
    va_start(arguments, paramTypes);
    FireEventV(id, paramTypes, arguments);
    va_end(arguments);
}

void COleControl::FireEventV(DISPID id, const BYTE* paramTypes, va_list arguments)
{
    // A sink may release the last outside reference to the control. This one keeps the control
    // alive until delivery ends, and being declared before the snapshot it is let go after it.
    const CReferenceScope alive(*this);
    const CSinkSnapshot sinks(m_xEventConnPt);
    for (int index = 0; index < sinks.GetCount(); ++index) {
        const COleDispatchClient sink(sinks[index], FALSE);
        // Reading a va_list uses it up, so each sink gets a fresh copy that starts at the first
        // argument.
        va_list copy;
        va_copy(copy, arguments);
        // One sink's failure must not keep the event from the others, so the exception is deleted
        // and the loop goes on. Exceptions of other types still leave the method.
        try {
            sink.InvokeHelperV(id, DISPATCH_METHOD, VT_EMPTY, nullptr, paramTypes, copy);
        } catch (Cvx::CException* failure) {
            failure->Delete();
        }
        va_end(copy);
    }
}

// Offers the error to the sinks first and displays it only if none of them has set the cancel
// flag.
void COleControl::FireError(SCODE code, const wchar_t* description, UINT helpId)
{
    const CReferenceScope alive(*this);
    // A sink may free the description and put one of its own in its place.
    BSTR shown = YexMakeBstr(description ? description : L"").Detach();
    const CBstrScope freeShown(shown);
    const CWinApp* application = YexGetModuleState()->m_pApplication;
    // A help file is named only together with a help id; otherwise the sinks receive an empty
    // string.
    const wchar_t* helpFile = helpId != 0 && application && application->m_pszHelpFilePath
                                  ? application->m_pszHelpFilePath
                                  : L"";
    const wchar_t* source = YexGetAppName();
    BOOL cancelDisplay = FALSE;
    // The number sent is the low word of the code as a signed short: 0x800A0005 gives 5, while
    // 0x800A9C40 gives -25536. The full code follows as its own argument.
    FireEvent(DISPID_ERROREVENT,
              YexEventParams<Detail::ErrorEventSignature, VT_EMPTY, VT_I2, VT_BSTR | VT_BYREF,
                             VT_ERROR, VT_BSTR, VT_BSTR, VT_I4, VT_BOOL | VT_BYREF>,
              static_cast<int>(static_cast<short>(LOWORD(code))), &shown, code,
              source ? source : L"", helpFile, static_cast<long>(helpId), &cancelDisplay);
    // The description is read again from the variable, so a text put there by a sink is the one
    // displayed.
    if (!cancelDisplay)
        DisplayError(code, shown, source, helpFile, helpId);
}

void COleControl::FireClick()
{
    // A null type list means that the event has no parameters.
    FireEvent(DISPID_CLICK, nullptr);
}

void COleControl::FireDblClick()
{
    FireEvent(DISPID_DBLCLICK, nullptr);
}

void COleControl::FireKeyDown(short* key, short shift)
{
    // The key goes by pointer so that a sink can change it or set it to zero; OnKeyMessage reads
    // it back and drops the key on zero. The shift state is passed as int, the type a short takes
    // in a variable argument list.
    FireEvent(DISPID_KEYDOWN, YexEventParams<Detail::KeyEventSignature>, key,
              static_cast<int>(shift));
}

void COleControl::FireKeyUp(short* key, short shift)
{
    FireEvent(DISPID_KEYUP, YexEventParams<Detail::KeyEventSignature>, key,
              static_cast<int>(shift));
}

void COleControl::FireKeyPress(short* character)
{
    FireEvent(DISPID_KEYPRESS, YexEventParams<Detail::KeyPressSignature>, character);
}

void COleControl::FireMouseDown(short button, short shift, long x, long y)
{
    FireEvent(DISPID_MOUSEDOWN, YexEventParams<Detail::MouseEventSignature>,
              static_cast<int>(button), static_cast<int>(shift), x, y);
}

void COleControl::FireMouseUp(short button, short shift, long x, long y)
{
    FireEvent(DISPID_MOUSEUP, YexEventParams<Detail::MouseEventSignature>, static_cast<int>(button),
              static_cast<int>(shift), x, y);
}

void COleControl::FireMouseMove(short button, short shift, long x, long y)
{
    FireEvent(DISPID_MOUSEMOVE, YexEventParams<Detail::MouseEventSignature>,
              static_cast<int>(button), static_cast<int>(shift), x, y);
}

} // namespace Ryk
