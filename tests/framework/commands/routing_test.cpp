/*
 * Sends commands and notifications through the message maps of a derived class and its base, and
 * checks which handler answers. The derived map is searched before the base map. Handlers append
 * to a shared list of calls, so the test sees both the choice and the order.
 */
#include <support/testing.h>

#include <corvexwin/framework/cmd_target.h>

using namespace Ryk;

namespace {

constexpr UINT IdPlain = 100;
constexpr UINT IdDeclined = 101;
constexpr UINT IdList = 102;
constexpr UINT IdFirstInRange = 0xE110;
constexpr UINT IdLastInRange = 0xE11F;

class CBaseTarget : public CCmdTarget {
    YEX_RUNTIME_CLASS(CBaseTarget, CCmdTarget)
    YEX_HANDLES_MESSAGES

public:
    std::vector<std::string> calls;

protected:
    virtual void OnPlain() { calls.push_back("base"); }
    // Records the offset into the range: 0xE112 - 0xE110 gives "range 2".
    void OnRange(UINT id) { calls.push_back("range " + std::to_string(id - IdFirstInRange)); }
};

YEX_MESSAGE_MAP(CBaseTarget, On::Command<&CBaseTarget::OnPlain>(IdPlain),
                On::Command<&CBaseTarget::OnPlain>(IdDeclined),
                On::CommandRange<&CBaseTarget::OnRange>(IdFirstInRange, IdLastInRange))

class CDerivedTarget : public CBaseTarget {
    YEX_RUNTIME_CLASS(CDerivedTarget, CBaseTarget)
    YEX_HANDLES_MESSAGES

    void OnPlain() override { calls.push_back("override"); }
    // Returning FALSE declines the command. The base map also has an entry for IdDeclined, but it
    // is not tried: the search ends at the first match.
    BOOL OnDecline() const { return FALSE; }
    void OnClick(NMHDR* header, LRESULT* result) { *result = header->idFrom; }
};

YEX_MESSAGE_MAP(CDerivedTarget, On::Command<&CDerivedTarget::OnDecline>(IdDeclined),
                On::Notify<&CDerivedTarget::OnClick>(NM_CLICK, IdList),
                On::ReflectedControl<&CDerivedTarget::OnPlain>(EN_CHANGE),
                On::Command<&CDerivedTarget::BeginWaitCursor>(0xFFFF))

} // namespace

TEST_CASE("a command reaches the first entry that holds it, and a virtual handler its override")
{
    CDerivedTarget target;
    const auto route = [&](UINT id, int code = RouteCode::Command) {
        return target.RouteCommand(id, code, nullptr, nullptr);
    };

    CHECK(route(IdPlain));
    CHECK(route(0xE112));
    // A reflected control notification carries no command id, so the entry is found by its code
    // alone.
    CHECK(route(0, RouteCode::Of(0xBD11, EN_CHANGE)));
    CHECK_FALSE(route(IdDeclined));
    CHECK_FALSE(route(IdLastInRange + 1));
    // The id has an entry, but the code differs from that of a command, so nothing matches.
    CHECK_FALSE(route(IdPlain, 0x00010000));
    // The first "override" comes from the base map's entry, which names CBaseTarget::OnPlain and
    // is still dispatched virtually. The last one comes from the reflected change.
    CHECK(target.calls == std::vector<std::string>{"override", "range 2", "override"});
}

TEST_CASE("asking for a handler does not call it")
{
    CDerivedTarget target;
    YEX_CMDHANDLERINFO info;
    // With an info record the routing fills in the target and returns TRUE instead of calling the
    // handler.
    CHECK(target.RouteCommand(IdPlain, RouteCode::Command, nullptr, &info));
    CHECK(info.m_pTarget == &target);
    CHECK(target.calls.empty());
}

TEST_CASE("a notification's handler gets the header and stores the result")
{
    CDerivedTarget target;
    NMHDR header{nullptr, IdList, static_cast<UINT>(NM_CLICK)};
    LRESULT result = 0;
    // The record only points at the result and the header, so both must outlive the routing.
    YEX_NOTIFY notify{&result, &header};
    CHECK(target.RouteCommand(IdList, RouteCode::Of(WM_NOTIFY, NM_CLICK), &notify, nullptr));
    CHECK(result == IdList);
}
