/*
 * Compares two ways of calling the same addition through IDispatch::Invoke: a dispatch map, and
 * the system's standard dispatcher driven by a type library. The case loads adder.tlb, wraps a
 * plain COM object with CreateStdDispatch, and looks up each object's ID once, so that the timed
 * rounds hold only the Invoke calls.
 */
#include "bench.h"

#include <corvexwin/ole/dispatch_map.h>

#include <cstdio>
#include <oleauto.h>
#include <string>

namespace {

constexpr int Calls = 20'000;

constexpr IID IID_IAdder = {
    0x5b8e2d18, 0xc3a4, 0x4f69, {0xb0, 0xe1, 0x7d, 0x2c, 0x9a, 0x6f, 0x3e, 0x48}};

/// The interface of adder.idl.
struct IAdder : IUnknown {
    // The fourth vtable slot, after the three of IUnknown. The system's dispatcher finds it by the
    // type library's description, so the order and signature here must match adder.idl.
    virtual HRESULT STDMETHODCALLTYPE Add(long left, long right, long* sum) = 0;
};

/// The adder that the system's dispatcher calls through its vtable.
struct CPlainAdder : IAdder {
    STDMETHODIMP QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The object lives on the stack of the benchmark, so the counts are constants and Release
    // never deletes it.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Add(long left, long right, long* sum) override
    {
        *sum = left + right;
        return S_OK;
    }
};

/// The same adder through a dispatch map.
class CAdder : public Ryk::CCmdTarget {
    YEX_RUNTIME_CLASS(CAdder, CCmdTarget)
    YEX_HAS_DISPATCH

public:
    CAdder() { EnableAutomation(); }

    long Add(long left, long right) { return left + right; }
};

} // namespace

YEX_DISPATCH_MAP(CAdder, Dispatch::Method<&CAdder::Add>(L"Add"))

namespace {

std::wstring LibraryPath()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps the path up to and including the last backslash: C:\b\bench.exe gives C:\b\adder.tlb.
    // Without a backslash, npos + 1 wraps to 0 and the bare file name remains.
    return folder.substr(0, folder.rfind(L'\\') + 1) + L"adder.tlb";
}

/// Calls Add with two arguments, as a script host does.
void AddMany(IDispatch* dispatch, DISPID id)
{
    for (int call = 0; call < Calls; ++call) {
        // DISPPARAMS holds arguments last first, so element 0 is right and element 1 is left: call
        // 5 computes 3 + 5 = 8.
        VARIANT arguments[2] = {};
        V_VT(&arguments[0]) = VT_I4;
        V_I4(&arguments[0]) = call;
        V_VT(&arguments[1]) = VT_I4;
        V_I4(&arguments[1]) = 3;
        DISPPARAMS parameters = {arguments, nullptr, 2, 0};
        VARIANT sum = {};
        dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, &sum, nullptr, nullptr);
        Bench::Keep(V_I4(&sum));
    }
}

DISPID IdOf(IDispatch* dispatch)
{
    wchar_t name[] = L"Add";
    wchar_t* names[] = {name};
    DISPID id = DISPID_UNKNOWN;
    dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    return id;
}

const Bench::Case invoke("invoke", 0.5, [] {
    ITypeLib* library = nullptr;
    ITypeInfo* info = nullptr;
    // REGKIND_NONE loads the library without registering it. If either step fails, the case ends
    // before Compare and prints a note in place of a ratio.
    if (FAILED(LoadTypeLibEx(LibraryPath().c_str(), REGKIND_NONE, &library)) ||
        FAILED(library->GetTypeInfoOfGuid(IID_IAdder, &info))) {
        std::printf(" (no type library)");
        return;
    }
    CPlainAdder plain;
    IUnknown* standard = nullptr;
    IDispatch* system = nullptr;
    // The result is the dispatcher's IUnknown, so its IDispatch has to be queried for separately
    // and both are released at the end.
    CreateStdDispatch(nullptr, static_cast<IAdder*>(&plain), info, &standard);
    standard->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&system));

    CAdder adder;
    IDispatch* ours = adder.GetIDispatch(FALSE);
    const DISPID ourId = IdOf(ours);
    const DISPID systemId = IdOf(system);
    Bench::Compare([&] { AddMany(ours, ourId); }, [&] { AddMany(system, systemId); });

    system->Release();
    standard->Release();
    info->Release();
    library->Release();
});

} // namespace
