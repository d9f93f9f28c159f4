// Event-sink maps: constant tables of the members with which a window that hosts controls handles
// their events, their property notifications and their data-source notifications. They take the
// form of the dispatch maps.
//
//     class CGaugeDialog : public Ryk::CDialog {
//         YEX_DERIVED_CLASS(CGaugeDialog, CDialog)
//         YEX_HAS_EVENT_SINKS
//
//         BOOL OnOverflow(long level);
//         BOOL OnAnyClick(UINT id);
//         BOOL OnRequestLevel(BOOL* allow);
//         BOOL OnLevelChanged();
//     };
//
//     YEX_EVENTSINK_MAP(CGaugeDialog,
//         Sink::Event<&CGaugeDialog::OnOverflow>(IdGauge, 1),
//         Sink::EventRange<&CGaugeDialog::OnAnyClick>(IdFirst, IdLast, DISPID_CLICK),
//         Sink::PropertyNotify<&CGaugeDialog::OnRequestLevel,
//                              &CGaugeDialog::OnLevelChanged>(IdGauge, 2))
//
// An event handler returns BOOL (TRUE: handled) and takes the event's parameters, whose automation
// types come from its signature; a range handler takes the control id first. Where DATE or SCODE
// is meant, give the types after the member, the result's (VT_BOOL) first, then one for each of
// the event's own parameters.
#pragma once

#include <corvexwin/ole/dispatch_map.h>
#include <corvexwin/olectl/control_event.h>

namespace Ryk {

/// The kinds of YEX_EVENTSINK_MAP_ENTRY.
namespace EventSinkKind {

inline constexpr UINT Event = 0;
/// A property notification or a data-source notification.
inline constexpr UINT Notification = 1;

} // namespace EventSinkKind

/// The control ids of an entry for every control.
inline constexpr UINT AnyControlId = 0xFFFFFFFF;
/// The last id of an entry for a single control.
inline constexpr UINT NoLastControlId = 0xFFFFFFFF;

/// The dispatch entry says what to call: an event's member goes through the dispatch machinery, a
/// notification's members through their thunks with the arguments in words.
struct YEX_EVENTSINK_MAP_ENTRY {
    /// For an event: the member, its parameter types and the event's id. For a notification:
    /// the request (or data-source) member and the changed member, under the property's id.
    YEX_DISPATCH_MAP_ENTRY m_dispEntry;
    UINT m_nKind;
    /// AnyControlId with NoLastControlId: any control.
    UINT m_nCtrlIDFirst;
    /// NoLastControlId: the entry is for m_nCtrlIDFirst alone; else a range, inclusive.
    UINT m_nCtrlIDLast;

    BOOL IsRange() const noexcept { return m_nCtrlIDLast != NoLastControlId; }
    BOOL Covers(UINT id) const noexcept
    {
        if (IsRange())
            return m_nCtrlIDFirst <= id && id <= m_nCtrlIDLast;
        return m_nCtrlIDFirst == AnyControlId || m_nCtrlIDFirst == id;
    }
};

/// The first entry of the target's event-sink maps, from its class to the root, that takes the
/// event of that control; null when none does.
YEX_API const YEX_EVENTSINK_MAP_ENTRY* YexFindEventSinkEntry(CCmdTarget* target, UINT id,
                                                             const YEX_CONTROL_EVENT* event);

namespace Detail {

template <class Owner>
using CSinkEntryOf = CEntryOf<YEX_EVENTSINK_MAP_ENTRY, Owner>;

/// The parameter types of an event handler, which returns BOOL.
template <class Signature, VARTYPE... Given>
struct CSinkEventTraits {
    using Types = CSignature<Signature, Given...>;
    static_assert(Types::types[0] == VT_BOOL, "An event handler returns BOOL.");
    static constexpr auto params = ParamStringOf<1, Types::Count - 1>(Types::types);
};

/// A range handler takes the control id first, as a VT_I4 before the event's own parameters.
template <class Signature, VARTYPE... Given>
struct CSinkRangeTraits;

template <class... Parameters, VARTYPE... Given>
struct CSinkRangeTraits<BOOL(UINT, Parameters...), Given...> {
    using Types = CSignature<BOOL(Parameters...), Given...>;
    static constexpr auto types = [] {
        std::array<VARTYPE, Types::Count + 1> all{};
        all[0] = Types::types[0];
        all[1] = VT_I4;
        for (std::size_t index = 1; index < Types::Count; ++index)
            all[index + 1] = Types::types[index];
        return all;
    }();
    static constexpr auto params = ParamStringOf<1, Types::Count>(types);
};

template <auto Member>
constexpr YEX_DISPATCH_THUNK NotifyThunkOf()
{
    if constexpr (std::is_null_pointer_v<decltype(Member)>)
        return nullptr;
    else
        return &CDispatchThunk<Member>::Call;
}

template <auto Member, class Signature>
consteval void CheckNotifyMember()
{
    if constexpr (!std::is_null_pointer_v<decltype(Member)>) {
        static_assert(std::is_member_function_pointer_v<decltype(Member)>,
                      "A notification handler is a member function.");
        static_assert(std::is_same_v<TypeOf<Member>, Signature>,
                      "The notification handler does not have the signature of its entry.");
    }
}

/// The class of a notification entry: that of its first member, or of the second.
template <auto First, auto Second>
struct CNotifyOwnerOf {
    using Type = ClassOf<First>;
};

template <auto First, auto Second>
requires std::is_null_pointer_v<decltype(First)>
struct CNotifyOwnerOf<First, Second> {
    using Type = ClassOf<Second>;
};

template <auto Request, auto Changed>
constexpr auto MakeNotification(DISPID id, UINT first, UINT last)
{
    static_assert(
        !(std::is_null_pointer_v<decltype(Request)> && std::is_null_pointer_v<decltype(Changed)>),
        "A notification entry needs a handler.");
    using Owner = typename CNotifyOwnerOf<Request, Changed>::Type;
    return CSinkEntryOf<Owner>{{{nullptr, id, nullptr, VT_BOOL, NotifyThunkOf<Request>(),
                                 NotifyThunkOf<Changed>(), nullptr, 0},
                                EventSinkKind::Notification,
                                first,
                                last}};
}

} // namespace Detail

/// The makers of the entries of YEX_EVENTSINK_MAP.
namespace Sink {

/// An event of one control, or of any control with AnyControlId.
template <auto Member, VARTYPE... Given>
constexpr Detail::CSinkEntryOf<Detail::ClassOf<Member>> Event(UINT id, DISPID event)
{
    Detail::CheckMethod<Member>();
    using Traits = Detail::CSinkEventTraits<Detail::TypeOf<Member>, Given...>;
    return {{{nullptr, event, Traits::params.Get(), VT_BOOL, Detail::ThunkOf<Member>(), nullptr,
              nullptr, 0},
             EventSinkKind::Event,
             id,
             NoLastControlId}};
}

/// An event of the controls `first` to `last`; the handler takes `UINT id` first.
template <auto Member, VARTYPE... Given>
constexpr Detail::CSinkEntryOf<Detail::ClassOf<Member>> EventRange(UINT first, UINT last,
                                                                   DISPID event)
{
    Detail::CheckMethod<Member>();
    using Traits = Detail::CSinkRangeTraits<Detail::TypeOf<Member>, Given...>;
    return {{{nullptr, event, Traits::params.Get(), VT_BOOL, Detail::ThunkOf<Member>(), nullptr,
              nullptr, 0},
             EventSinkKind::Event,
             first,
             last}};
}

/// A property's edit request, `BOOL (BOOL* allow)`, and change, `BOOL ()`; either may be
/// nullptr. Setting *allow to FALSE refuses the edit.
template <auto Request, auto Changed>
constexpr auto PropertyNotify(UINT id, DISPID property)
{
    Detail::CheckNotifyMember<Request, BOOL(BOOL*)>();
    Detail::CheckNotifyMember<Changed, BOOL()>();
    return Detail::MakeNotification<Request, Changed>(property, id, NoLastControlId);
}

/// The same for a range of controls: `BOOL (UINT id, BOOL* allow)` and `BOOL (UINT id)`.
template <auto Request, auto Changed>
constexpr auto PropertyNotifyRange(UINT first, UINT last, DISPID property)
{
    Detail::CheckNotifyMember<Request, BOOL(UINT, BOOL*)>();
    Detail::CheckNotifyMember<Changed, BOOL(UINT)>();
    return Detail::MakeNotification<Request, Changed>(property, first, last);
}

/// A data source's notifications, `BOOL (UINT state, UINT reason, BOOL* allow)`. Setting
/// *allow to FALSE refuses the change.
template <auto Member>
constexpr auto DataSourceNotify(UINT id)
{
    Detail::CheckNotifyMember<Member, BOOL(UINT, UINT, BOOL*)>();
    return Detail::MakeNotification<Member, nullptr>(DISPID_UNKNOWN, id, NoLastControlId);
}

/// The same for a range of controls: `BOOL (UINT id, UINT state, UINT reason, BOOL* allow)`.
template <auto Member>
constexpr auto DataSourceNotifyRange(UINT first, UINT last)
{
    Detail::CheckNotifyMember<Member, BOOL(UINT, UINT, UINT, BOOL*)>();
    return Detail::MakeNotification<Member, nullptr>(DISPID_UNKNOWN, first, last);
}

} // namespace Sink
} // namespace Ryk

/// In the body of a class that has an event-sink map. What follows it is private.
#define YEX_HAS_EVENT_SINKS YEX_DETAIL_DECLARE_MAP(::Ryk::YEX_EVENTSINK_MAP_ENTRY, EventSinkMap)

/// In a source file: the class, then its entries.
#define YEX_EVENTSINK_MAP(...)                                                                     \
    YEX_DETAIL_DEFINE_MAP(::Ryk::YEX_EVENTSINK_MAP_ENTRY, EventSinkMap, Sink, __VA_ARGS__)
