// Controls that hold a control of their own class in their stored state, loaded from data that
// nest them far deeper than any real document.
#include "stock_control.h"

#include <support/class_ids.h>

#include <corvexwin/core/lists.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/variant_value.h>

#include <algorithm>

using namespace Ryk;
using namespace Test;

namespace {

constexpr CLSID CLSID_PropertyStacking = {
    0x7c3e1a45, 0x2d5f, 0x4a61, {0x9b, 0x0c, 0x3e, 0x55, 0x71, 0x8a, 0x20, 0x11}};
constexpr CLSID CLSID_VariantStacking = FollowingId(CLSID_PropertyStacking, 1);

/// The stacking controls alive, so that a test sees how many levels loaded and that all are freed.
int liveControls = 0;

/// A control that may hold one more of its class.
class CStackingControl : public CCaptionControl {
    YEX_RUNTIME_CLASS(CStackingControl, CCaptionControl)

public:
    CStackingControl() { ++liveControls; }
    ~CStackingControl() override
    {
        if (m_pInner)
            m_pInner->Release();
        --liveControls;
    }

    /// One reference, or null.
    IUnknown* m_pInner = nullptr;
};

/// Holds the inner control as a stored object property.
class CPropertyStackingControl : public CStackingControl {
    YEX_CREATABLE_CLASS(CPropertyStackingControl, CStackingControl)

public:
    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = CLSID_PropertyStacking;
        return S_OK;
    }

    void DoPropExchange(CPropExchange* exchange) override
    {
        COleControl::DoPropExchange(exchange);
        PEX_Object(exchange, L"Inner", m_pInner, IID_IUnknown);
    }
};

/// Lists nested that deep, each holding the next; null for none.
CObList* NestedLists(int depth)
{
    CObList* outermost = nullptr;
    for (int level = 0; level < depth; ++level) {
        auto* list = new CObList;
        if (outermost)
            list->AddTail(outermost);
        outermost = list;
    }
    return outermost;
}

void DeleteNestedLists(CObject* outermost)
{
    while (outermost) {
        auto* list = static_cast<CObList*>(outermost);
        outermost = list->IsEmpty() ? nullptr : list->GetHead();
        delete list;
    }
}

/// Holds the inner control in a variant that follows its properties, then an object of its own.
class CVariantStackingControl : public CStackingControl {
    YEX_CREATABLE_CLASS(CVariantStackingControl, CStackingControl)

public:
    ~CVariantStackingControl() override { DeleteNestedLists(m_pHeld); }

    /// Owned, or null.
    CObject* m_pHeld = nullptr;

    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = CLSID_VariantStacking;
        return S_OK;
    }

    void Serialize(CArchive& archive) override
    {
        COleControl::Serialize(archive);
        if (archive.IsStoring()) {
            VARIANT held{};
            if (m_pInner) {
                held.vt = VT_UNKNOWN;
                held.punkVal = m_pInner;
            }
            archive << COleVariantValue(held);
            archive << m_pHeld;
            return;
        }
        COleVariantValue held;
        archive >> held;
        if (held.vt == VT_UNKNOWN && held.punkVal) {
            m_pInner = held.punkVal;
            m_pInner->AddRef();
        }
        archive >> m_pHeld;
    }
};

/// A stacking class, offered to COM on the calling thread for a scope.
class RegisteredClass : CNonCopyable {
public:
    RegisteredClass(const CLSID& classId, CRuntimeClass* runtimeClass)
        : m_factory(classId, runtimeClass, FALSE, nullptr)
    {
        void* classObject = nullptr;
        REQUIRE(m_factory.QuerySelf(IID_IClassFactory, &classObject) == S_OK);
        m_classObject.Attach(static_cast<IUnknown*>(classObject));
        REQUIRE(CoRegisterClassObject(classId, m_classObject.Get(), CLSCTX_INPROC_SERVER,
                                      REGCLS_MULTIPLEUSE, &m_dwCookie) == S_OK);
    }
    ~RegisteredClass() { CoRevokeClassObject(m_dwCookie); }

private:
    COleObjectFactory m_factory;
    CInterfacePtr<IUnknown> m_classObject;
    DWORD m_dwCookie = 0;
};

/// How one stacking class is made and named.
struct Stacking {
    const char* name;
    CLSID classId;
    CRuntimeClass* runtimeClass;
};

const Stacking stackings[] = {
    {"stored object property", CLSID_PropertyStacking, CPropertyStackingControl::GetThisClass()},
    {"variant", CLSID_VariantStacking, CVariantStackingControl::GetThisClass()},
};

CStackingControl* NewControl(const Stacking& stacking)
{
    return static_cast<CStackingControl*>(stacking.runtimeClass->CreateObject());
}

/// The state that the control saves, before it is released.
Bytes SavedState(CStackingControl* outermost)
{
    const auto stream = NewStream();
    {
        const auto persist = outermost->Ask<IPersistStreamInit>(IID_IPersistStreamInit);
        REQUIRE(persist);
        REQUIRE(persist->Save(stream.Get(), TRUE) == S_OK);
    }
    outermost->ReleaseSelf();
    return StreamBytes(stream.Get());
}

/// The state of that many controls, each holding the next, as the outermost saves it.
Bytes SavedChain(const Stacking& stacking, int depth)
{
    CStackingControl* outermost = NewControl(stacking);
    CStackingControl* level = outermost;
    for (int held = 1; held < depth; ++held) {
        CStackingControl* inner = NewControl(stacking);
        level->m_pInner = inner->Unknown();
        level = inner;
    }
    return SavedState(outermost);
}

/// States of any depth, made from the bytes that each level adds before and after its inner one.
class ChainBytes {
public:
    explicit ChainBytes(const Stacking& stacking) : m_innermost(SavedChain(stacking, 1))
    {
        const Bytes two = SavedChain(stacking, 2);
        const auto found =
            std::search(two.begin(), two.end(), m_innermost.begin(), m_innermost.end());
        REQUIRE(found != two.end());
        m_before.assign(two.begin(), found);
        m_after.assign(found + static_cast<std::ptrdiff_t>(m_innermost.size()), two.end());
    }

    Bytes Nested(int depth) const { return Nested(depth, m_innermost); }

    /// As deep, around the state of another innermost control.
    Bytes Nested(int depth, const Bytes& innermost) const
    {
        Bytes bytes;
        for (int level = 1; level < depth; ++level)
            bytes.insert(bytes.end(), m_before.begin(), m_before.end());
        bytes.insert(bytes.end(), innermost.begin(), innermost.end());
        for (int level = 1; level < depth; ++level)
            bytes.insert(bytes.end(), m_after.begin(), m_after.end());
        return bytes;
    }

private:
    Bytes m_innermost;
    Bytes m_before;
    Bytes m_after;
};

/// What loading the state into a new control gave: its result and the levels that it holds.
struct Loaded {
    HRESULT result;
    int levels;
};

Loaded LoadChain(const Stacking& stacking, const Bytes& state)
{
    const int before = liveControls;
    CStackingControl* outermost = NewControl(stacking);
    Loaded loaded{};
    {
        const auto persist = outermost->Ask<IPersistStreamInit>(IID_IPersistStreamInit);
        REQUIRE(persist);
        loaded = {persist->Load(StreamOf(state).Get()), liveControls - before};
        CHECK((outermost->m_pInner != nullptr) == (loaded.levels > 1));
    }
    outermost->ReleaseSelf();
    CHECK(liveControls == before);
    return loaded;
}

} // namespace

TEST_CASE("controls nested in their own state far beyond any real document fail to load, and free "
          "what they made")
{
    constexpr int Few = 5;
    constexpr int Deep = 20'000;
    OleApartment ole;
    for (const Stacking& stacking : stackings) {
        CAPTURE(stacking.name);
        const RegisteredClass registered(stacking.classId, stacking.runtimeClass);
        const ChainBytes chain(stacking);
        REQUIRE(chain.Nested(3) == SavedChain(stacking, 3));

        const Loaded few = LoadChain(stacking, chain.Nested(Few));
        CHECK(few.result == S_OK);
        CHECK(few.levels == Few);

        const Loaded deep = LoadChain(stacking, chain.Nested(Deep));
        CHECK(FAILED(deep.result));
        CHECK(deep.levels == 1);
    }
}

// The outermost control is loaded by its container; the others are made from the data.
constexpr int DeepestChain = 64 + 1;

/// Loads the deepest state that must load and one just beyond on a thread of the smallest stack
/// that loads, and checks that the first loads whole and the second fails and frees all.
void CheckDeepestOnSmallestStack(const Stacking& stacking, const Bytes& deepestState,
                                 const Bytes& beyondState)
{
    constexpr SIZE_T SmallestStack = 1 << 20;
    Loaded deepest{};
    Loaded beyond{};
    Test::RunOnThreads(
        1,
        [&] {
            OleApartment ole;
            const RegisteredClass registered(stacking.classId, stacking.runtimeClass);
            deepest = LoadChain(stacking, deepestState);
            beyond = LoadChain(stacking, beyondState);
        },
        SmallestStack);
    CHECK(deepest.result == S_OK);
    CHECK(deepest.levels == DeepestChain);
    CHECK(FAILED(beyond.result));
    CHECK(beyond.levels == 1);
}

/// The state of the deepest chain around an innermost control that holds lists that deep.
Bytes ChainAroundLists(const ChainBytes& chain, int listDepth)
{
    auto* innermost = static_cast<CVariantStackingControl*>(NewControl(stackings[1]));
    innermost->m_pHeld = NestedLists(listDepth);
    return chain.Nested(DeepestChain, SavedState(innermost));
}

TEST_CASE("the deepest nesting of controls that loads fits a stack of 1 MB, where one level more "
          "fails")
{
    for (const Stacking& stacking : stackings) {
        CAPTURE(stacking.name);
        OleApartment ole;
        const ChainBytes chain(stacking);
        CheckDeepestOnSmallestStack(stacking, chain.Nested(DeepestChain),
                                    chain.Nested(DeepestChain + 1));
    }
}

TEST_CASE("the deepest nesting of controls, with the deepest nesting of objects in the innermost, "
          "fits a stack of 1 MB")
{
    constexpr int DeepestLists = 2'500;
    const Stacking& stacking = stackings[1];
    OleApartment ole;
    const ChainBytes chain(stacking);
    CheckDeepestOnSmallestStack(stacking, ChainAroundLists(chain, DeepestLists),
                                ChainAroundLists(chain, DeepestLists + 1));
}
