// Downloads from the loopback server that the fixture of this program starts.
#include <support/apartments.h>
#include <support/com_rules.h>
#include <support/testing.h>

#include <corvexwin/core/string.h>
#include <corvexwin/ole/moniker_file.h>
#include <corvexwin/ole/ole_module.h>

#include <fstream>

using namespace Ryk;

namespace {

constexpr size_t PayloadBytes = 300'000;
constexpr int PayloadModulus = 251;

std::wstring ServerUrl(const wchar_t* path)
{
    std::ifstream portFile("http_port.txt");
    int port = 0;
    portFile >> port;
    REQUIRE(port != 0);
    return L"http://127.0.0.1:" + std::to_wstring(port) + path;
}

Test::Bytes Payload()
{
    Test::Bytes bytes(PayloadBytes);
    for (size_t offset = 0; offset < bytes.size(); ++offset)
        bytes[offset] = static_cast<BYTE>(offset % PayloadModulus);
    return bytes;
}

/// Records its notifications, and reads whatever has arrived.
class CRecordingFile : public CAsyncMonikerFile {
public:
    std::vector<std::string> events;
    Test::Bytes received;
    bool stopped = false;
    HRESULT stopResult = E_PENDING;
    /// The callback object, kept to call it directly.
    CInterfacePtr<IBindStatusCallback> callback;

    IUnknown* MakeCallback() { return CreateBindCallback(nullptr); }
    DWORD BindFlags() const { return GetBindFlags(); }

protected:
    IUnknown* CreateBindCallback(IUnknown* outer) override
    {
        IUnknown* made = CAsyncMonikerFile::CreateBindCallback(outer);
        callback.QueryFrom(made);
        return made;
    }

    void OnStartBinding() override { Note("start"); }

    void OnDataAvailable(DWORD, DWORD) override
    {
        Note("data");
        BYTE chunk[4096];
        for (UINT read; (read = Read(chunk, sizeof(chunk))) != 0;)
            received.insert(received.end(), chunk, chunk + read);
    }

    void OnStopBinding(HRESULT result, const wchar_t*) override
    {
        Note("stop");
        stopped = true;
        stopResult = result;
    }

private:
    void Note(const char* event)
    {
        if (events.empty() || events.back() != event)
            events.push_back(event);
    }
};

/// An object that offers no way to a bind host.
class CPlainCaller : public CCmdTarget {
    YEX_RUNTIME_CLASS(CPlainCaller, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    CPlainCaller() = default;

    struct XPersist : CInterfacePart<CPlainCaller, IPersist> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP GetClassID(CLSID* id) override
        {
            *id = CLSID_NULL;
            return S_OK;
        }
    } m_xPersist{this};
};

YEX_INTERFACE_MAP(CPlainCaller, Answer::With<&CPlainCaller::m_xPersist>(IID_IPersist))

/// A bind host whose binding succeeds without handing back a stream, as an asynchronous one
/// does. It makes URL monikers but never binds them.
class CStreamlessHost : public CCmdTarget {
    YEX_RUNTIME_CLASS(CStreamlessHost, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    CStreamlessHost() = default;
    int m_nBindings = 0;

    struct XBindHost : CInterfacePart<CStreamlessHost, IBindHost> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP CreateMoniker(LPOLESTR name, IBindCtx*, IMoniker** moniker, DWORD) override
        {
            return CreateURLMoniker(nullptr, name, moniker);
        }
        STDMETHODIMP MonikerBindToStorage(IMoniker*, IBindCtx*, IBindStatusCallback*, REFIID,
                                          void** object) override
        {
            *object = nullptr;
            ++Owner().m_nBindings;
            return S_OK;
        }
        STDMETHODIMP MonikerBindToObject(IMoniker*, IBindCtx*, IBindStatusCallback*, REFIID,
                                         void**) override
        {
            return E_NOTIMPL;
        }
    } m_xBindHost{this};
};

YEX_INTERFACE_MAP(CStreamlessHost, Answer::With<&CStreamlessHost::m_xBindHost>(IID_IBindHost))

} // namespace

TEST_CASE("a download notifies start, data and stop in order, and delivers the bytes served")
{
    const Test::OleApartment ole;
    CRecordingFile file;
    CFileException error;
    REQUIRE(file.Open(ServerUrl(L"/payload?async").c_str(), &error));
    CHECK(error.m_nCause == FileNone);
    REQUIRE(Test::PumpUntil([&] { return file.stopped; }, 60'000));
    CHECK(file.stopResult == S_OK);
    CHECK(file.events == std::vector<std::string>{"start", "data", "stop"});
    CHECK(file.received == Payload());
    CHECK(file.callback->OnProgress(0, 0, 0, nullptr) == E_FAIL);
    file.Close();
    file.callback.Reset();
    CHECK(Test::PumpUntil([] { return YexHasNoOleLocks(); }));
}

TEST_CASE("a caller without a bind host downloads through the library's own")
{
    const Test::OleApartment ole;
    CPlainCaller caller;
    CRecordingFile file;
    REQUIRE(file.Open(ServerUrl(L"/payload?caller").c_str(), &caller.m_xPersist));
    REQUIRE(Test::PumpUntil([&] { return file.stopped; }, 60'000));
    CHECK(file.received == Payload());
}

TEST_CASE("closing during a download aborts it and then cuts the callback off")
{
    const Test::OleApartment ole;
    CRecordingFile file;
    REQUIRE(file.Open(ServerUrl(L"/payload?closed").c_str()));
    REQUIRE(Test::PumpUntil([&] { return file.events.size() == 2; }, 60'000));
    file.Close();
    Test::PumpUntil([] { return false; }, 1'000);
    // Aborting reports the stop at once, while the callback still serves the file.
    CHECK(file.events == std::vector<std::string>{"start", "data", "stop"});
    CHECK(file.stopResult == E_ABORT);
    CHECK(file.received.size() < PayloadBytes);
    REQUIRE(file.callback);
    CHECK(file.callback->OnStopBinding(S_OK, nullptr) == E_FAIL);
    CHECK(file.GetStream() == nullptr);
}

TEST_CASE("the callback checks what it is given")
{
    CRecordingFile file;
    CInterfacePtr<IUnknown> made;
    made.Attach(file.MakeCallback());
    REQUIRE(file.callback);
    IBindStatusCallback* callback = file.callback.Get();

    BINDINFO info{};
    info.cbSize = 80;
    DWORD flags = 0;
    CHECK(callback->GetBindInfo(&flags, &info) == E_INVALIDARG);
    info.cbSize = sizeof(BINDINFO);
    info.szExtraInfo = const_cast<wchar_t*>(L"stale");
    CHECK(callback->GetBindInfo(&flags, &info) == S_OK);
    CHECK(flags == (BINDF_ASYNCHRONOUS | BINDF_ASYNCSTORAGE));
    CHECK(info.szExtraInfo == nullptr);
    CHECK(callback->GetBindInfo(nullptr, &info) == E_POINTER);

    FORMATETC format{0, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM memory{TYMED_HGLOBAL, {}, nullptr};
    CHECK(callback->OnDataAvailable(BSCF_FIRSTDATANOTIFICATION, 0, &format, &memory) ==
          E_UNEXPECTED);
    CHECK(callback->OnDataAvailable(BSCF_FIRSTDATANOTIFICATION, 0, nullptr, &memory) == E_POINTER);
    CHECK(file.GetStream() == nullptr);
    CHECK(file.events.empty());
    CHECK(callback->OnStartBinding(0, nullptr) == E_POINTER);
    LONG priority = 5;
    CHECK(callback->GetPriority(&priority) == S_OK);
    CHECK(priority == THREAD_PRIORITY_NORMAL);
    CHECK(callback->OnObjectAvailable(IID_IUnknown, nullptr) == E_UNEXPECTED);

    IUnknown* inner = nullptr;
    CHECK(made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&inner)) == S_OK);
    CHECK(inner == made.Get());
    inner->Release();
    // Without an outer object, the unknown that was made is the callback's identity.
    Test::CheckComRules(made.Get(), {{IID_IBindStatusCallback}, {IID_IBinding}});
    file.Close();
    CHECK(callback->GetPriority(&priority) == E_FAIL);
}

TEST_CASE("opening a moniker file without a usable name fails before any binding")
{
    CMonikerFile file;
    CFileException error;
    CHECK_FALSE(file.Open(L"", &error));
    CHECK(error.m_nCause == FileBadPath);
    CFileException none;
    CHECK_FALSE(file.Open(static_cast<const wchar_t*>(nullptr), &none));
    CHECK(none.m_nCause == FileBadPath);
    CHECK(file.GetMoniker() == nullptr);

    IBindHost* host = YexCreateDefaultBindHost();
    CInterfacePtr<IMoniker> moniker;
    CHECK(host->CreateMoniker(const_cast<LPOLESTR>(L""), nullptr, moniker.Receive(), 0) ==
          E_INVALIDARG);
    CHECK(host->MonikerBindToStorage(nullptr, nullptr, nullptr, IID_IStream, nullptr) == E_POINTER);
    CHECK(host->MonikerBindToObject(nullptr, nullptr, nullptr, IID_IUnknown, nullptr) == E_NOTIMPL);
    Test::CheckComRules(host, {{IID_IBindHost}, {IID_IBindStatusCallback}});
    CHECK(host->Release() == 0);
}

TEST_CASE("a synchronous moniker file reads the whole download, and reopening closes first")
{
    const Test::OleApartment ole;
    CMonikerFile file;
    CFileException error;
    REQUIRE(file.Open(ServerUrl(L"/payload?sync").c_str(), &error));
    REQUIRE(file.GetMoniker() != nullptr);
    Test::Bytes received(PayloadBytes + 1);
    UINT total = 0;
    for (UINT read; (read = file.Read(received.data() + total, 65536)) != 0;)
        total += read;
    received.resize(total);
    CHECK(received.size() == PayloadBytes);
    CHECK(received == Payload());

    IMoniker* first = file.GetMoniker();
    first->AddRef();
    REQUIRE(file.Open(ServerUrl(L"/payload?again").c_str()));
    CHECK(file.GetMoniker() != first);
    CHECK(first->Release() == 0);
}

TEST_CASE("a binding that gives no stream fails a moniker file, but not an asynchronous one")
{
    const Test::OleApartment ole;
    CStreamlessHost host;
    const wchar_t* const url = L"http://127.0.0.1/never-bound";

    CMonikerFile file;
    CFileException error;
    CHECK_FALSE(file.Open(url, &host.m_xBindHost, nullptr, nullptr, &error));
    CHECK(error.m_nCause == FileGeneric);
    CHECK(error.m_nOsError == E_UNEXPECTED);
    CHECK(file.GetMoniker() == nullptr);

    // The stream of an asynchronous moniker comes with its first data.
    CRecordingFile later;
    CHECK(later.Open(url, &host.m_xBindHost));
    CHECK(later.GetMoniker() != nullptr);
    CHECK(later.GetStream() == nullptr);
    CHECK(host.m_nBindings == 2);
    later.Close();
    CHECK(later.GetMoniker() == nullptr);
}
