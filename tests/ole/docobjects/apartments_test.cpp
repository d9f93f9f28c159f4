// The active-document interfaces between two apartments of one process: the server's objects
// live on this thread, and the container's calls come from a thread of its own through the
// system's proxies, as they would from a container process.
#include "sketch_server.h"

#include <support/com_servers.h>

#include <corvexwin/ole/doc_object_item.h>
#include <corvexwin/ole/ole_document.h>

#include <functional>

using namespace Ryk;
using namespace Test;

namespace {

using CContainerCall = std::function<HRESULT(IUnknown* proxy)>;

struct CCrossing {
    IStream* stream;
    IID iid;
    const CContainerCall* call;
    HRESULT result;
};

DWORD WINAPI RunContainerThread(void* argument)
{
    auto* crossing = static_cast<CCrossing*>(argument);
    CoInitialize(nullptr);
    IUnknown* proxy = nullptr;
    crossing->result = CoGetInterfaceAndReleaseStream(crossing->stream, crossing->iid,
                                                      reinterpret_cast<void**>(&proxy));
    if (SUCCEEDED(crossing->result)) {
        crossing->result = (*crossing->call)(proxy);
        proxy->Release();
    }
    CoUninitialize();
    return 0;
}

/// Runs `call` on a thread of its own apartment with a proxy of the object's interface, while
/// this thread serves the calls. The result of `call`, or the failure to get the proxy.
HRESULT CallFromContainerThread(IUnknown* object, REFIID iid, const CContainerCall& call)
{
    CCrossing crossing{nullptr, iid, &call, E_FAIL};
    REQUIRE(CoMarshalInterThreadInterfaceInStream(iid, object, &crossing.stream) == S_OK);
    HANDLE thread = CreateThread(nullptr, 0, RunContainerThread, &crossing, 0, nullptr);
    REQUIRE(thread);
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) ==
           WAIT_OBJECT_0 + 1) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    CloseHandle(thread);
    return crossing.result;
}

template <class Interface>
Interface* As(IUnknown* proxy)
{
    return static_cast<Interface*>(proxy);
}

} // namespace

TEST_CASE("commands, page counts and views of an active document reach it from another apartment")
{
    const ComApartment apartment;
    CServedSketch sketch;
    IUnknown* document = sketch.document->GetOuterUnknown();

    CHECK(CallFromContainerThread(document, IID_IOleCommandTarget, [](IUnknown* proxy) {
              OLECMD commands[] = {{OLECMDID_CLEARSELECTION, 0}, {OLECMDID_PRINT, 0}};
              const HRESULT queried =
                  As<IOleCommandTarget>(proxy)->QueryStatus(nullptr, 2, commands, nullptr);
              if (queried != S_OK || commands[0].cmdf != 3 || commands[1].cmdf != 0)
                  return E_FAIL;
              return As<IOleCommandTarget>(proxy)->Exec(nullptr, OLECMDID_PRINT, 0, nullptr,
                                                        nullptr);
          }) == OLECMDERR_E_NOTSUPPORTED);

    CHECK(CallFromContainerThread(document, IID_IOleCommandTarget, [](IUnknown* proxy) {
              return As<IOleCommandTarget>(proxy)->Exec(nullptr, OLECMDID_CLEARSELECTION, 0,
                                                        nullptr, nullptr);
          }) == S_OK);
    CHECK(sketch.view->cleared);

    LONG first = 0;
    LONG count = 0;
    CHECK(CallFromContainerThread(document, IID_IPrint, [&](IUnknown* proxy) {
              return As<IPrint>(proxy)->GetPageInfo(&first, &count);
          }) == S_OK);
    CHECK(first == 1);
    CHECK(count == 4);

    DWORD status = 1;
    CHECK(CallFromContainerThread(document, IID_IOleDocument, [&](IUnknown* proxy) {
              return As<IOleDocument>(proxy)->GetDocMiscStatus(&status);
          }) == S_OK);
    CHECK(status == 0);
}

TEST_CASE("a container's document site answers an object in another apartment")
{
    const ComApartment apartment;
    auto* document = new COleDocument;
    auto* item = new COleDocObjectItem(document);
    // Without an object there is no view to create.
    CHECK(CallFromContainerThread(&item->m_xOleDocumentSite, IID_IOleDocumentSite,
                                  [](IUnknown* proxy) {
                                      return As<IOleDocumentSite>(proxy)->ActivateMe(nullptr);
                                  }) == E_FAIL);
    delete item;
    delete document;
}
