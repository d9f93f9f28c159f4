// The OLE verbs of a control, declared in its message map: custom verbs that its container lists
// on its menu, numbered from 0 in map order (the class's own map first, then each base map),
// and handlers that take the place of the built-in work of a standard (negative) verb.
//
//     YEX_MESSAGE_MAP(CGauge,
//         On::CustomVerb<&CGauge::OnReset>(IdsGaugeResetVerb),
//         On::StandardVerb<&CGauge::OnShowProperties>(OLEIVERB_PROPERTIES))
//
// A handler is `BOOL (MSG* message, HWND parent, const RECT* position)`; FALSE fails the verb.
#pragma once

#include <corvexwin/framework/message_map.h>
#include <corvexwin/ole/enum_array.h>

#include <oleidl.h>

namespace Ryk {

/// The message of the verb entries, which no window message ever matches.
inline constexpr UINT VerbEntryMessage = 0xC002;
/// The id range of every custom verb entry.
inline constexpr UINT CustomVerbId = 1;
/// The signature field of a standard verb entry; a custom one holds its name's string id there.
inline constexpr UINT StandardVerbMark = 1;

using YexVerbHandler = BOOL(MSG*, HWND, const RECT*);

namespace Detail {

template <auto Handler>
constexpr CMessageEntryOf<Handler> VerbEntry(UINT id, UINT signature)
{
    static_assert(std::is_same_v<TypeOf<Handler>, YexVerbHandler>,
                  "A verb handler is BOOL (MSG*, HWND, const RECT*).");
    return {{VerbEntryMessage, 0, id, id, static_cast<YexHandlerSig>(signature),
             &Thunk<Handler>::Call}};
}

} // namespace Detail

namespace On {

/// A verb on the container's menu, named by the string resource.
template <auto Handler>
constexpr auto CustomVerb(UINT nameId)
{
    return Detail::VerbEntry<Handler>(CustomVerbId, nameId);
}

/// One of the OLEIVERB_ verbs.
template <auto Handler>
constexpr auto StandardVerb(LONG verb)
{
    return Detail::VerbEntry<Handler>(static_cast<UINT>(verb), StandardVerbMark);
}

} // namespace On

/// Lists a control's custom verbs. The names are task memory that the enumerator frees.
class YEX_API CEnumOleVerb : public CEnumArray {
    YEX_EXPORTED_CLASS(CEnumOleVerb, CEnumArray)
    YEX_HAS_INTERFACES

public:
    /// Takes over the array, the base library's memory, and the names in it.
    CEnumOleVerb(OLEVERB* verbs, UINT count);
    ~CEnumOleVerb() override;

protected:
    /// Hands out a copy of the name in task memory. Raises Cvx::CMemoryException.
    BOOL NextElement(void* element) override;
    CEnumArray* CloneEnumerator() override;
};

} // namespace Ryk
