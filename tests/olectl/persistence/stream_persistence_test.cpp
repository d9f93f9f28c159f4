/*
 * Checks how a control's state is saved and loaded through the stream, storage, memory and
 * property-bag interfaces, and how its dirty flag follows. The interfaces share one flag, so a
 * change or InitNew made through one shows in the others until a save succeeds. HiImage is the
 * common reference: it is the expected result of a save, the input of a load and the source of the
 * shortened images. Failures are provoked with a stream that refuses writes, a control that throws
 * while saving, failing allocations and altered images.
 */
#include "stock_control.h"

#include <olectl/exchange/memory_bag.h>
#include <support/faults.h>

#include <corvexwin/olectl/prop_set.h>

#include <functional>

using namespace Ryk;
using namespace Test;

namespace {

// The pointer is required to be non-null, so callers can chain a call onto the result. The
// temporary then holds its reference until the end of that expression.
CInterfacePtr<IPersistStreamInit> StreamPersistence(IUnknown* control)
{
    CInterfacePtr<IPersistStreamInit> persist;
    persist.QueryFrom(control, IID_IPersistStreamInit);
    REQUIRE(persist);
    return persist;
}

/// A stream that takes nothing: every write fails.
class CFullStream : public IStream {
public:
    // Hands out the pointer without counting, since the object lives on the test's stack and is
    // not freed by Release.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStream) ||
            IsEqualIID(iid, IID_ISequentialStream)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts: a Release never reports zero and nothing is deleted.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Read(void*, ULONG, ULONG*) override { return E_FAIL; }
    // Reports zero bytes written along with the error, so a caller that looks at either one sees
    // the failure.
    STDMETHODIMP Write(const void*, ULONG, ULONG* written) override
    {
        if (written)
            *written = 0;
        return STG_E_MEDIUMFULL;
    }
    // Succeeds, as Commit does, so that a save fails at its writes and not at a step around them.
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER* position) override
    {
        if (position)
            position->QuadPart = 0;
        return S_OK;
    }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Commit(DWORD) override { return S_OK; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }
};

/// A control whose properties cannot be written: every save fails.
class CUnsavableControl : public CCaptionControl {
public:
    void DoPropExchange(CPropExchange* exchange) override
    {
        // Only a saving exchange throws. Loading goes on to the base class.
        if (!exchange->IsLoading())
            Cvx::ThrowMemoryException();
        CCaptionControl::DoPropExchange(exchange);
    }
};

// The 21 bytes saved for the caption "Hi" with the control enabled. The cases below cut it by
// position, so a change to its length moves those cuts.
const Bytes HiImage = Hex("56 0A 00 00 2B 05 00 00 42 00 00 00 FF FE FF 02 48 00 69 00 01");

} // namespace

TEST_CASE("a caption and the enabled state make the archive image, which another control loads")
{
    OleApartment ole;
    Owned<CCaptionControl> first;
    auto persist = StreamPersistence(first->Unknown());
    REQUIRE(persist->InitNew() == S_OK);
    first->SetText(L"Hi");
    // InitNew alone makes the control dirty, so this holds before the text is set as well.
    CHECK(persist->IsDirty() == S_OK);

    CHECK(SavedState(first->Unknown()) == HiImage);
    // SavedState does more than read: the save it makes clears the dirty flag.
    CHECK(persist->IsDirty() == S_FALSE);

    Owned<CCaptionControl> second;
    // The temporary stream lives until the end of the whole expression, and so through the Load.
    REQUIRE(StreamPersistence(second->Unknown())->Load(StreamOf(HiImage).Get()) == S_OK);
    CHECK(second->InternalGetText() == L"Hi");
    CHECK(second->GetEnabled());
    CHECK(second->CanInvoke(DISPID_UNKNOWN));
    CHECK(second->IsLoadedSinceSiteSet());
    // A load sets the initialised and loaded bits but, unlike InitNew, does not leave the control
    // modified.
    CHECK_FALSE(second->IsModified());
}

TEST_CASE("a new control is modified after InitNew of each persistence interface, until saved")
{
    OleApartment ole;
    CInterfacePtr<IStorage> storage;
    // With no name given, the system makes a temporary file, and the delete-on-release flag
    // removes it when the storage is released.
    REQUIRE(SUCCEEDED(StgCreateDocfile(
        nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
        storage.Receive())));
    struct Case {
        std::string name;
        // Takes the owner by reference, since Owned cannot be copied.
        std::function<HRESULT(Owned<CCaptionControl>&)> initNew;
    };
    const Case cases[] = {
        {"stream",
         [](Owned<CCaptionControl>& c) { return StreamPersistence(c->Unknown())->InitNew(); }},
        {"storage",
         [&](Owned<CCaptionControl>& c) {
             return c->Ask<IPersistStorage>(IID_IPersistStorage)->InitNew(storage.Get());
         }},
        {"memory",
         [](Owned<CCaptionControl>& c) {
             return c->Ask<IPersistMemory>(IID_IPersistMemory)->InitNew();
         }},
        {"property bag",
         [](Owned<CCaptionControl>& c) {
             return c->Ask<IPersistPropertyBag>(IID_IPersistPropertyBag)->InitNew();
         }},
    };
    for (const Case& each : cases) {
        CAPTURE(each.name);
        // A new control for each interface, so that the state left by one pass cannot satisfy the
        // next.
        Owned<CCaptionControl> control;
        REQUIRE(each.initNew(control) == S_OK);
        CHECK(control->IsModified());
        // Stream and storage both have to report dirty, whichever interface made the InitNew call.
        CHECK(StreamPersistence(control->Unknown())->IsDirty() == S_OK);
        CHECK(control->Ask<IPersistStorage>(IID_IPersistStorage)->IsDirty() == S_OK);
        // Called for its effect on the dirty flag; the bytes are not needed.
        SavedState(control->Unknown());
        CHECK(StreamPersistence(control->Unknown())->IsDirty() == S_FALSE);
    }
}

TEST_CASE("a truncated image fails the load and leaves the defaults, initialised and clean")
{
    OleApartment ole;
    Owned<CCaptionControl> control;
    // Values other than the defaults, so the checks below can tell a reset from a control left
    // untouched.
    control->SetText(L"before");
    control->SetEnabled(FALSE);
    // Keeps 18 of the 21 bytes, so the load starts on good data and runs out near the end.
    const Bytes truncated(HiImage.begin(), HiImage.end() - 3);

    CHECK(StreamPersistence(control->Unknown())->Load(StreamOf(truncated).Get()) == E_FAIL);
    CHECK(control->InternalGetText() == L"");
    CHECK(control->GetEnabled());
    CHECK(control->CanInvoke(DISPID_UNKNOWN));
    CHECK_FALSE(control->IsModified());
}

TEST_CASE("a save that fails leaves the control dirty")
{
    OleApartment ole;
    Owned<CCaptionControl> control;
    auto persist = StreamPersistence(control->Unknown());
    persist->InitNew();
    control->SetText(L"Hi");
    CFullStream full;

    // TRUE asks for the dirty flag to be cleared, so the next check shows that this happens only
    // once a save has succeeded.
    CHECK(persist->Save(&full, TRUE) == E_FAIL);
    CHECK(persist->IsDirty() == S_OK);
}

TEST_CASE("a failed save into a storage or a property bag leaves the control dirty")
{
    OleApartment ole;
    Owned<CUnsavableControl> control;
    CInterfacePtr<IStorage> storage;
    REQUIRE(SUCCEEDED(StgCreateDocfile(
        nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
        storage.Receive())));
    auto persistStorage = control->Ask<IPersistStorage>(IID_IPersistStorage);
    REQUIRE(persistStorage->InitNew(storage.Get()) == S_OK);
    control->SetText(L"Hi");

    // TRUE says that this is the storage the control was initialised with.
    CHECK(persistStorage->Save(storage.Get(), TRUE) == E_FAIL);
    CHECK(persistStorage->IsDirty() == S_OK);
    // Still dirty, so the next same-as-load save tries again instead of answering at once.
    CHECK(persistStorage->Save(storage.Get(), TRUE) == E_FAIL);

    CMemoryBag bag;
    // The first TRUE asks for the dirty flag to be cleared, the second for every property to be
    // saved.
    CHECK(control->Ask<IPersistPropertyBag>(IID_IPersistPropertyBag)->Save(&bag, TRUE, TRUE) ==
          E_FAIL);
    CHECK(control->IsModified());
}

TEST_CASE("memory takes the archive image in, but gives nothing out")
{
    OleApartment ole;
    Owned<CCaptionControl> control;
    CInterfacePtr<IPersistMemory> memory;
    memory.QueryFrom(control->Unknown(), IID_IPersistMemory);
    REQUIRE(memory);
    // A copy, since Load takes a pointer to non-const memory and HiImage is const.
    Bytes image = HiImage;
    CHECK(memory->Load(image.data(), static_cast<ULONG>(image.size())) == S_OK);
    CHECK(control->InternalGetText() == L"Hi");

    ULONG size = 0;
    CHECK(memory->GetSizeMax(&size) == E_NOTIMPL);
    CHECK(memory->Save(image.data(), TRUE, static_cast<ULONG>(image.size())) == E_NOTIMPL);
    ULARGE_INTEGER streamSize{};
    CHECK(StreamPersistence(control->Unknown())->GetSizeMax(&streamSize) == E_NOTIMPL);

    Bytes shortImage(HiImage.begin(), HiImage.begin() + 10);
    // Ten bytes are too few. The "Hi" from the earlier load is dropped for the default, and the
    // control still counts as initialised.
    CHECK(memory->Load(shortImage.data(), static_cast<ULONG>(shortImage.size())) == E_FAIL);
    CHECK(control->InternalGetText() == L"");
    CHECK(control->CanInvoke(DISPID_UNKNOWN));
}

TEST_CASE("saving and loading the archive image survive a failure of any allocation")
{
    OleApartment ole;
    Owned<CStockControl> control;
    control->SetText(L"gauge");
    control->SetBackColor(RGB(1, 2, 3));
    // The stream is made inside the attempt, so bytes left by a failed save cannot reach the next
    // one.
    SweepAllocationFailures([&] {
        auto stream = NewStream();
        return control->SaveStateToStream(stream.Get()) == S_OK;
    });

    const Bytes image = SavedState(control->Unknown());
    Owned<CStockControl> loaded;
    // The same control takes the sweep's loads, so the final checks also show that a failed load
    // does not spoil a later good one. The image is wrapped in a stream inside the lambda, which
    // puts that allocation in the sweep too.
    SweepAllocationFailures(
        [&] { return loaded->LoadStateFromStream(StreamOf(image).Get()) == S_OK; },
        [&] { CHECK(loaded->CanInvoke(DISPID_UNKNOWN)); });
    CHECK(loaded->InternalGetText() == L"gauge");
    CHECK(loaded->GetBackColor() == RGB(1, 2, 3));
}

TEST_CASE("altered archive images load or fail, and leave the control usable")
{
    OleApartment ole;
    Owned<CStockControl> control;
    control->SetText(L"mutated");
    const Bytes image = SavedState(control->Unknown());
    LoadMutations(image, 120, [](const Bytes& bytes) {
        Owned<CStockControl> loaded;
        // The result is ignored, because an altered image may still be a valid one. Only the state
        // of the control afterwards counts.
        loaded->LoadStateFromStream(StreamOf(bytes).Get());
        CHECK(loaded->CanInvoke(DISPID_UNKNOWN));
    });
}
