// Message maps: constant tables that bind messages, commands and notifications to members.
//
//     YEX_MESSAGE_MAP(CSketchView,
//         On::LButtonDown<&CSketchView::OnLButtonDown>(),
//         On::Command<&CSketchView::OnClear>(IdClear),
//         On::Update<&CSketchView::OnUpdateClear>(IdClear))
//
// This file has the entries for commands, notifications and an application's own messages;
// window_messages.h has those for the system's messages.
#pragma once

#include <corvexwin/core/class_map.h>

#include <corvex/geometry.h>

#include <array>
#include <bit>
#include <type_traits>
#include <utility>

namespace Ryk {

class CCmdTarget;
class CCmdUI;

/// How a handler's arguments are taken from a message, and what becomes of its result.
/// The names give the result first, then the arguments: Word and Long are the two message
/// parameters, Halves the two 16-bit halves of one, Point and Size the signed halves of Long.
enum class YexHandlerSig : UINT {
    BoolDC = 1,
    BoolWord = 2,
    BoolWndHalves = 3,
    BrushDCWndType = 4,
    BrushDCType = 5,
    IntKeyWndIndex = 6,
    IntHalves = 7,
    IntWndPoint = 8,
    IntLong = 9,
    ResultWordLong = 10,
    ResultHalvesMenu = 11,
    Void = 12,
    VoidWord = 13,
    VoidWordWord = 14,
    VoidSize = 15,
    VoidWordHalves = 16,
    VoidWordSize = 17,
    VoidWordLong = 18,
    VoidMdiActivate = 19,
    VoidDC = 20,
    VoidMenu = 21,
    VoidMenuHalves = 22,
    VoidWnd = 23,
    VoidWndHalves = 24,
    VoidWndPoint = 25,
    VoidWndLong = 26,
    VoidWordWnd = 27,
    VoidStateWndFlag = 28,
    VoidScrollWnd = 29,
    VoidScroll = 30,
    VoidText = 31,
    TrueOwnerItem = 32,
    IntWordLong = 33,
    ResultPoint = 34,
    Result = 35,
    VoidLong = 36,
    VoidFlagLong = 37,
    VoidNotify = 38,
    BoolNotify = 39,
    VoidIdNotify = 40,
    BoolIdNotify = 41,
    BoolLong = 42,
    TrueWordLong = 43,
    VoidOtherWnd = 44,
    BoolWndLong = 45,
    BoolWheel = 46,
    VoidWordText = 47,
    VoidHalvesLong = 48,
    VoidWordPoint = 49,

    // In command routing, these four codes mean something else.
    Update = 44,
    UpdateId = 45,
    VoidExtra = 46,
    BoolExtra = 47,
};

/// The most arguments that a handler takes.
inline constexpr std::size_t MaxHandlerArguments = 4;

/// A handler's arguments, one word each. A Cvx::CPoint travels packed, as in a mouse message.
using YEX_HANDLER_ARGUMENTS = std::array<LPARAM, MaxHandlerArguments>;

/// Calls one particular member of the target. A member without a result gives 0.
using YEX_HANDLER = LRESULT (*)(CCmdTarget* target, const YEX_HANDLER_ARGUMENTS& arguments);

struct YEX_MSGMAP_ENTRY {
    UINT m_nMessage;
    UINT m_nCode;
    UINT m_nFirstId;
    UINT m_nLastId;
    YexHandlerSig m_signature;
    YEX_HANDLER m_pfnHandler;
    /// For a registered message: the variable that holds its number.
    const UINT* m_pRegisteredMessage = nullptr;
};

using YEX_MSGMAP = CClassMap<YEX_MSGMAP_ENTRY>;

/// Stands in an entry for every registered message.
inline constexpr UINT FirstRegisteredMessage = 0xC000;

/// Added to a message that a parent hands back to the control that sent it.
inline constexpr UINT ReflectedMessageBase = 0xBC00;

/// The codes of CCmdTarget::RouteCommand, besides the notification codes of WM_COMMAND.
namespace RouteCode {

inline constexpr int Command = 0;
/// The extra argument is a CCmdUI.
inline constexpr int Update = -1;
inline constexpr int ControlEvent = -2;
inline constexpr int OleCommand = -3;
inline constexpr int OleUnregister = -4;

/// A notification that came with another message than WM_COMMAND.
constexpr int Of(UINT message, UINT code)
{
    return static_cast<int>(MAKELONG(code, message));
}

inline constexpr int ReflectedUpdate = Of(WM_COMMAND + ReflectedMessageBase, Update);

} // namespace RouteCode

/// Packs values as a handler's arguments.
template <class... Values>
YEX_HANDLER_ARGUMENTS YexHandlerArguments(Values... values) noexcept
{
    [[maybe_unused]] const auto toWord = []<class Value>(Value value) {
        if constexpr (std::is_pointer_v<Value>)
            return std::bit_cast<LPARAM>(value);
        else
            return static_cast<LPARAM>(value);
    };
    return {toWord(values)...};
}

namespace Detail {

template <class Parameter>
Parameter FromWord(LPARAM word) noexcept
{
    if constexpr (std::is_same_v<Parameter, Cvx::CPoint>)
        return Cvx::CPoint::Unpack(word);
    else if constexpr (std::is_pointer_v<Parameter>)
        return std::bit_cast<Parameter>(word);
    else
        return static_cast<Parameter>(word);
}

template <auto Handler, class Type = TypeOf<Handler>>
struct Thunk;

template <auto Handler, class Result, class... Parameters>
struct Thunk<Handler, Result(Parameters...)> {
    static LRESULT Call(CCmdTarget* target, const YEX_HANDLER_ARGUMENTS& arguments)
    {
        const std::index_sequence_for<Parameters...> indexes;
        if constexpr (std::is_void_v<Result>) {
            Unpack(target, arguments, indexes);
            return 0;
        } else {
            return YexHandlerArguments(Unpack(target, arguments, indexes))[0];
        }
    }

    template <std::size_t... Index>
    static Result Unpack(CCmdTarget* target, const YEX_HANDLER_ARGUMENTS& arguments,
                         std::index_sequence<Index...>)
    {
        auto* object = static_cast<ClassOf<Handler>*>(target);
        return (object->*Handler)(FromWord<Parameters>(arguments[Index])...);
    }
};

/// One type that a kind of entry accepts for its handler, with the code by which it is called.
template <YexHandlerSig Code, class Accepted>
struct Form {
    static constexpr YexHandlerSig signature = Code;
    using Type = Accepted;
};

template <auto Handler, class First, class... Others>
consteval YexHandlerSig SignatureOf()
{
    constexpr bool matches = std::is_same_v<TypeOf<Handler>, typename First::Type>;
    if constexpr (matches || sizeof...(Others) == 0) {
        static_assert(matches, "The handler's type is not one that this entry accepts.");
        return First::signature;
    } else {
        return SignatureOf<Handler, Others...>();
    }
}

template <auto Handler>
using CMessageEntryOf = CEntryOf<YEX_MSGMAP_ENTRY, ClassOf<Handler>>;

template <auto Handler, class... Forms>
constexpr CMessageEntryOf<Handler> MessageEntry(UINT message, UINT code = 0, UINT firstId = 0,
                                                UINT lastId = 0)
{
    return {
        {message, code, firstId, lastId, SignatureOf<Handler, Forms...>(), &Thunk<Handler>::Call}};
}

/// The entry for one of the system's messages, which has one form.
template <auto Handler, UINT Message, YexHandlerSig Code, class Accepted>
struct WindowMessage : CMessageEntryOf<Handler> {
    constexpr WindowMessage()
        : CMessageEntryOf<Handler>(MessageEntry<Handler, Form<Code, Accepted>>(Message))
    {}
};

using RawForm = Form<YexHandlerSig::ResultWordLong, LRESULT(WPARAM, LPARAM)>;

} // namespace Detail

namespace On {

// A command or notification handler may take the id first, and may return BOOL, where FALSE
// passes the command on to the next target.

/// A WM_COMMAND notification: `void ()`, `void (UINT id)`, `BOOL ()` or `BOOL (UINT id)`.
template <auto Handler>
constexpr auto ControlRange(UINT code, UINT firstId, UINT lastId, UINT message = WM_COMMAND)
{
    using enum YexHandlerSig;
    using Detail::Form;
    return Detail::MessageEntry<Handler, Form<Void, void()>, Form<VoidWord, void(UINT)>,
                                Form<Result, BOOL()>, Form<BoolWord, BOOL(UINT)>>(
        message, LOWORD(code), firstId, lastId);
}

template <auto Handler>
constexpr auto Control(UINT code, UINT id)
{
    return ControlRange<Handler>(code, id, id);
}

/// A menu command, an accelerator or a button's click.
template <auto Handler>
constexpr auto Command(UINT id)
{
    return ControlRange<Handler>(RouteCode::Command, id, id);
}

template <auto Handler>
constexpr auto CommandRange(UINT firstId, UINT lastId)
{
    return ControlRange<Handler>(RouteCode::Command, firstId, lastId);
}

/// A command that the application routes itself, with an extra pointer: `void (void*)` or
/// `BOOL (void*)`.
template <auto Handler>
constexpr auto CommandWithExtra(UINT code, UINT id)
{
    using enum YexHandlerSig;
    using Detail::Form;
    return Detail::MessageEntry<Handler, Form<VoidExtra, void(void*)>,
                                Form<BoolExtra, BOOL(void*)>>(WM_COMMAND, code, id, id);
}

/// Whether a command is enabled or checked: `void (CCmdUI*)` or `void (CCmdUI*, UINT id)`.
template <auto Handler>
constexpr auto UpdateRange(UINT firstId, UINT lastId)
{
    using Detail::Form;
    return Detail::MessageEntry<Handler, Form<YexHandlerSig::Update, void(CCmdUI*)>,
                                Form<YexHandlerSig::UpdateId, void(CCmdUI*, UINT)>>(
        WM_COMMAND, RouteCode::Update, firstId, lastId);
}

template <auto Handler>
constexpr auto Update(UINT id)
{
    return UpdateRange<Handler>(id, id);
}

/// A WM_NOTIFY notification: `void (NMHDR*, LRESULT*)`, with the same variations as a command.
template <auto Handler>
constexpr auto NotifyRange(UINT code, UINT firstId, UINT lastId, UINT message = WM_NOTIFY)
{
    using enum YexHandlerSig;
    using Detail::Form;
    return Detail::MessageEntry<Handler, Form<VoidNotify, void(NMHDR*, LRESULT*)>,
                                Form<BoolNotify, BOOL(NMHDR*, LRESULT*)>,
                                Form<VoidIdNotify, void(UINT, NMHDR*, LRESULT*)>,
                                Form<BoolIdNotify, BOOL(UINT, NMHDR*, LRESULT*)>>(
        message, LOWORD(code), firstId, lastId);
}

template <auto Handler>
constexpr auto Notify(UINT code, UINT id)
{
    return NotifyRange<Handler>(code, id, id);
}

// A control's object sees its own notifications before its parent does.

template <auto Handler>
constexpr auto ReflectedControl(UINT code)
{
    return ControlRange<Handler>(code, 0, 0, WM_COMMAND + ReflectedMessageBase);
}

template <auto Handler>
constexpr auto ReflectedNotify(UINT code)
{
    return NotifyRange<Handler>(code, 0, 0, WM_NOTIFY + ReflectedMessageBase);
}

/// `void (CCmdUI*)`
template <auto Handler>
constexpr auto ReflectedUpdate()
{
    return Detail::MessageEntry<Handler, Detail::Form<YexHandlerSig::Update, void(CCmdUI*)>>(
        HIWORD(RouteCode::ReflectedUpdate), LOWORD(RouteCode::ReflectedUpdate));
}

/// Any message, as it came: `LRESULT (WPARAM, LPARAM)`, or `void ()`.
template <auto Handler>
constexpr auto Message(UINT message)
{
    return Detail::MessageEntry<Handler, Detail::RawForm,
                                Detail::Form<YexHandlerSig::Void, void()>>(message);
}

/// A message whose number a static variable holds at run time: `LRESULT (WPARAM, LPARAM)`.
template <auto Handler>
constexpr auto RegisteredMessage(const UINT& variable)
{
    auto made = Detail::MessageEntry<Handler, Detail::RawForm>(FirstRegisteredMessage);
    made.entry.m_pRegisteredMessage = &variable;
    return made;
}

/// A message that was posted to a thread: `void (WPARAM, LPARAM)`.
template <auto Handler>
constexpr auto ThreadMessage(UINT message)
{
    using Form = Detail::Form<YexHandlerSig::VoidWordLong, void(WPARAM, LPARAM)>;
    return Detail::MessageEntry<Handler, Form>(message);
}

template <auto Handler>
constexpr auto RegisteredThreadMessage(const UINT& variable)
{
    auto made = ThreadMessage<Handler>(FirstRegisteredMessage);
    made.entry.m_pRegisteredMessage = &variable;
    return made;
}

} // namespace On
} // namespace Ryk

/// In the body of a class that has a message map. What follows it is private.
#define YEX_HANDLES_MESSAGES YEX_DETAIL_DECLARE_MAP(::Ryk::YEX_MSGMAP_ENTRY, MessageMap)

/// In a source file: the class, then its entries.
#define YEX_MESSAGE_MAP(...)                                                                       \
    YEX_DETAIL_DEFINE_MAP(::Ryk::YEX_MSGMAP_ENTRY, MessageMap, On, __VA_ARGS__)
