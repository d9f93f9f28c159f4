// Event maps: constant tables of the events that a control class fires through its outgoing
// dispatch interface. They take the form of the dispatch maps.
//
//     class CGauge : public Ryk::COleControl {
//         YEX_EXPORTED_CLASS(CGauge, COleControl)   // or YEX_RUNTIME_CLASS in an application
//         YEX_HAS_EVENTS
//         ...
//     };
//
//     YEX_EVENT_MAP(CGauge,
//         Event::Click(),
//         Event::MouseDown(),
//         Event::Custom<void(long)>(L"Overflow", 1))
//
//     FireEvent(1, YexEventParams<void(long)>, 42L);
//
// An event's parameter types come from its signature, as a dispatch method's do; where DATE or
// SCODE is meant, give the types after it, the result's (VT_EMPTY) first.
#pragma once

#include <corvexwin/ole/dispatch_map.h>

#include <olectl.h>

namespace Ryk {

class COleControl;

struct YEX_EVENT_MAP_ENTRY {
    /// EventFlagStock for the stock events, which the control fires by itself.
    DWORD m_dwFlags;
    /// DISPID_UNKNOWN: numbered by the entry's place in the maps.
    DISPID m_dispid;
    const wchar_t* m_pszName;
    /// The parameter-type string; null for an event without parameters.
    const BYTE* m_pbParams;
};

static_assert(sizeof(YEX_EVENT_MAP_ENTRY) == 4 * sizeof(DWORD));

inline constexpr DWORD EventFlagStock = 0x1;

/// The stock-event mask of a class before it is computed.
inline constexpr DWORD StockEventMaskUnknown = 0xFFFFFFFF;

/// One class's event map: its entries, its base's map, and the word that caches which stock
/// events the class and its bases declare.
struct YEX_EVENT_MAP : CClassMap<YEX_EVENT_MAP_ENTRY> {
    /// StockEventMaskUnknown until computed; null for the root map, which declares none.
    DWORD* m_pdwStockEventMask = nullptr;

    const YEX_EVENT_MAP* BaseMap() const { return static_cast<const YEX_EVENT_MAP*>(Base()); }
};

/// The stock events' dispatch ids and their bits in the stock-event mask.
namespace StockEvent {

inline constexpr DISPID FirstId = DISPID_CLICK;
/// The number of stock events, from DISPID_CLICK down to DISPID_READYSTATECHANGE.
inline constexpr int Count = 10;

/// The mask bit of a stock event; 0 for any other id.
constexpr DWORD BitOf(DISPID id)
{
    const int index = FirstId - id;
    return index >= 0 && index < Count ? DWORD{1} << index : 0;
}

inline constexpr DWORD Click = BitOf(DISPID_CLICK);
inline constexpr DWORD DblClick = BitOf(DISPID_DBLCLICK);
inline constexpr DWORD KeyDown = BitOf(DISPID_KEYDOWN);
inline constexpr DWORD KeyPress = BitOf(DISPID_KEYPRESS);
inline constexpr DWORD KeyUp = BitOf(DISPID_KEYUP);
inline constexpr DWORD MouseDown = BitOf(DISPID_MOUSEDOWN);
inline constexpr DWORD MouseMove = BitOf(DISPID_MOUSEMOVE);
inline constexpr DWORD MouseUp = BitOf(DISPID_MOUSEUP);
inline constexpr DWORD Error = BitOf(DISPID_ERROREVENT);
inline constexpr DWORD ReadyStateChange = BitOf(DISPID_READYSTATECHANGE);
/// The events that need the mouse's button state.
inline constexpr DWORD ButtonEvents = Click | DblClick | MouseDown | MouseUp;

} // namespace StockEvent

namespace Detail {

template <class Signature, VARTYPE... Given>
struct CEventTraits {
    using Types = CSignature<Signature, Given...>;
    static_assert(Types::types[0] == VT_EMPTY, "An event returns nothing.");
    static constexpr auto params = ParamStringOf<1, Types::Count - 1>(Types::types);
};

using CEventEntry = CEntryOf<YEX_EVENT_MAP_ENTRY, COleControl>;

template <class Signature, VARTYPE... Given>
constexpr CEventEntry MakeEvent(DWORD flags, const wchar_t* name, DISPID id)
{
    return {{flags, id, name, CEventTraits<Signature, Given...>::params.Get()}};
}

using MouseEventSignature = void(short, short, long, long);
using KeyEventSignature = void(short*, short);
using KeyPressSignature = void(short*);
using ErrorEventSignature = void(short, BSTR*, long, BSTR, BSTR, long, BOOL*);

} // namespace Detail

/// The parameter-type string of an event of that signature, for FireEvent.
template <class Signature, VARTYPE... Given>
inline constexpr const BYTE*
    YexEventParams = Detail::CEventTraits<Signature, Given...>::params.Get();

/// The makers of the entries of YEX_EVENT_MAP. An id of DISPID_UNKNOWN is implicit: the map's
/// depth below the object's class in the high word, the entry's place from 1 in the low word.
namespace Event {

template <class Signature = void(), VARTYPE... Given>
constexpr Detail::CEventEntry Custom(const wchar_t* name, DISPID id = DISPID_UNKNOWN)
{
    return Detail::MakeEvent<Signature, Given...>(0, name, id);
}

// clang-format off
constexpr Detail::CEventEntry Click() { return Detail::MakeEvent<void()>(EventFlagStock, L"Click", DISPID_CLICK); }
constexpr Detail::CEventEntry DblClick() { return Detail::MakeEvent<void()>(EventFlagStock, L"DblClick", DISPID_DBLCLICK); }
constexpr Detail::CEventEntry KeyDown() { return Detail::MakeEvent<Detail::KeyEventSignature>(EventFlagStock, L"KeyDown", DISPID_KEYDOWN); }
constexpr Detail::CEventEntry KeyPress() { return Detail::MakeEvent<Detail::KeyPressSignature>(EventFlagStock, L"KeyPress", DISPID_KEYPRESS); }
constexpr Detail::CEventEntry KeyUp() { return Detail::MakeEvent<Detail::KeyEventSignature>(EventFlagStock, L"KeyUp", DISPID_KEYUP); }
constexpr Detail::CEventEntry MouseDown() { return Detail::MakeEvent<Detail::MouseEventSignature>(EventFlagStock, L"MouseDown", DISPID_MOUSEDOWN); }
constexpr Detail::CEventEntry MouseMove() { return Detail::MakeEvent<Detail::MouseEventSignature>(EventFlagStock, L"MouseMove", DISPID_MOUSEMOVE); }
constexpr Detail::CEventEntry MouseUp() { return Detail::MakeEvent<Detail::MouseEventSignature>(EventFlagStock, L"MouseUp", DISPID_MOUSEUP); }
constexpr Detail::CEventEntry Error()
{
    return Detail::MakeEvent<Detail::ErrorEventSignature, VT_EMPTY, VT_I2, VT_BSTR | VT_BYREF, VT_ERROR, VT_BSTR, VT_BSTR, VT_I4, VT_BOOL | VT_BYREF>(EventFlagStock, L"Error", DISPID_ERROREVENT);
}
constexpr Detail::CEventEntry ReadyStateChange() { return Detail::MakeEvent<void()>(EventFlagStock, L"ReadyStateChange", DISPID_READYSTATECHANGE); }
// clang-format on

} // namespace Event
} // namespace Ryk

/// In the body of a control class that has an event map. What follows it is private.
#define YEX_HAS_EVENTS                                                                             \
protected:                                                                                         \
    static const ::Ryk::YEX_EVENT_MAP* GetThisEventMap();                                          \
                                                                                                   \
public:                                                                                            \
    const ::Ryk::YEX_EVENT_MAP* GetEventMap() const override;                                      \
                                                                                                   \
private:

// clang-format off
/// In a source file: the class, then its entries.
#define YEX_EVENT_MAP(Class, ...)                                                                  \
    const ::Ryk::YEX_EVENT_MAP* Class::GetThisEventMap()                                           \
    {                                                                                              \
        namespace Event = ::Ryk::Event;                                                            \
        static constexpr auto entries =                                                            \
            ::Ryk::Detail::CollectEntries<::Ryk::YEX_EVENT_MAP_ENTRY, Class>(__VA_ARGS__);         \
        static constinit DWORD stockMask = ::Ryk::StockEventMaskUnknown;                           \
        static constexpr ::Ryk::YEX_EVENT_MAP map{                                                 \
            {[]() -> const ::Ryk::CClassMap<::Ryk::YEX_EVENT_MAP_ENTRY>* {                         \
                 return BaseClass::GetThisEventMap();                                              \
             },                                                                                    \
             entries.data(), entries.size()},                                                      \
            &stockMask};                                                                           \
        return &map;                                                                               \
    }                                                                                              \
    const ::Ryk::YEX_EVENT_MAP* Class::GetEventMap() const { return GetThisEventMap(); }
// clang-format on
