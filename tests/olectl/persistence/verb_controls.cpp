/*
 * Ties the verb, command and menu-update handlers of the test controls to their ids, and gives the
 * edit control its stock text and font.
 */
#include "verb_controls.h"

using namespace Ryk;

namespace Test {

// This id has no string, so the verb is listed under a substitute name.
YEX_MESSAGE_MAP(CVerbBase, On::CustomVerb<&CVerbBase::OnBaseVerb>(IdsMissingVerb))

YEX_MESSAGE_MAP(CVerbControl, On::CustomVerb<&CVerbControl::OnOwnVerb>(IdsOwnVerb),
                On::StandardVerb<&CVerbControl::OnHideVerb>(OLEIVERB_HIDE))

YEX_MESSAGE_MAP(CWindowedControl, On::Command<&CWindowedControl::OnServed>(CmdServedByControl),
                On::Command<&CWindowedControl::OnServed>(CmdRemovedOnUpdate),
                On::Update<&CWindowedControl::OnUpdateRemoved>(CmdRemovedOnUpdate))

} // namespace Test

namespace Test {

YEX_DISPATCH_MAP(CEditControl, StockProp::Text(), StockProp::Font())

} // namespace Test
