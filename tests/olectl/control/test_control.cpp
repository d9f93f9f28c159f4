/*
 * Puts a control into a test site and connects an event sink, then undoes it all in the
 * destructor. Calls on the control go through the interfaces it hands out, with the site supplying
 * parent window and position. The constructor's steps are hard requirements, so later methods can
 * rely on a sited object and a live connection.
 */
#include "test_control.h"

using namespace Ryk;

namespace Test {

YEX_EVENT_MAP(CTestControl, Event::Click(), Event::DblClick(), Event::MouseDown(), Event::MouseUp(),
              Event::KeyDown())

CEmbedded::CEmbedded(DWORD flags, CTestSite* given, CControlUnderTest* made)
    : site(given ? *given : ownSite), control(made ? made : new CTestControl(flags))
{
    object = control->Ask<IOleObject>(IID_IOleObject);
    REQUIRE(object);
    REQUIRE(object->SetClientSite(&site) == S_OK);
    auto container = control->Ask<IConnectionPointContainer>(IID_IConnectionPointContainer);
    REQUIRE(container);
    REQUIRE(container->FindConnectionPoint(IID_DTestControlEvents, m_point.Receive()) == S_OK);
    REQUIRE(m_point->Advise(&sink, &m_dwCookie) == S_OK);
}

// References go back in the reverse order of their making, and the control itself goes last
// because the interfaces belong to it. The counts are compared after that: 1 means that only the
// owner's reference remains, so a higher number shows a reference the control kept.
CEmbedded::~CEmbedded()
{
    m_point->Unadvise(m_dwCookie);
    m_point.Release();
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
    object.Release();
    control->ReleaseSelf();
    CHECK(sink.m_nReferences == 1);
    CHECK(site.m_nReferences == 1);
}

DWORD CEmbedded::Connect(IUnknown* other)
{
    DWORD cookie = 0;
    REQUIRE(m_point->Advise(other, &cookie) == S_OK);
    return cookie;
}

void CEmbedded::Disconnect(DWORD cookie)
{
    m_point->Unadvise(cookie);
}

HRESULT CEmbedded::DoVerb(LONG verb)
{
    RECT position = site.m_rcPosition;
    return object->DoVerb(verb, nullptr, &site, 0, site.m_hWindow, &position);
}

HWND CEmbedded::Window()
{
    auto inPlace = control->Ask<IOleInPlaceObject>(IID_IOleInPlaceObject);
    HWND window = nullptr;
    // A failed query and a failed GetWindow both end as null, so callers can't tell them apart.
    return inPlace && inPlace->GetWindow(&window) == S_OK ? window : nullptr;
}

} // namespace Test
