/*
 * Checks the rules that CCmdTarget objects keep towards COM: one identity, counts that balance,
 * aggregation in both roles, module state and exceptions stopped at the interface. The tests read
 * m_nReferences directly and compare it after each step, so the order of the steps matters.
 * Objects on the stack start with a count of 1 that is never released through an interface; those
 * made with new end with their last release.
 */
#include <support/com_objects.h>
#include <support/com_rules.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/ole_exception.h>

using namespace Ryk;
using namespace Test;

namespace {

// Has no interface part of its own: its map passes queries to the aggregate, and while that is
// null there is no answer.
class CHolder : public CCmdTarget {
    YEX_RUNTIME_CLASS(CHolder, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    CInterfacePtr<IUnknown> m_pAggregate;
};

// Adds no reference. The cast is unchecked, so Interface must be the type that iid names.
template <class Interface>
Interface* Part(CCmdTarget& target, REFIID iid)
{
    return static_cast<Interface*>(target.FindInterface(iid));
}

} // namespace

YEX_INTERFACE_MAP(CHolder, Answer::ThroughAggregate<&CHolder::m_pAggregate>())

TEST_CASE("objects keep the rules of COM in every state of their parts")
{
    struct Case {
        const char* name;
        std::function<void(CSquare&)> prepare;
        // First the interfaces that must be answered, then those that must be refused.
        ComContract contract;
    };
    const std::vector<Case> cases = {
        {"nothing switched on",
         [](CSquare&) {},
         {{IID_IPersist}, {IID_IOleWindow, IID_IRunnableObject, IID_IDispatch}}},
        {"a base's part switched on",
         [](CSquare& square) { square.SwitchOnWindow(); },
         {{IID_IPersist, IID_IOleWindow}, {IID_IRunnableObject}}},
        {"every part switched on",
         [](CSquare& square) {
             square.SwitchOnWindow();
             square.m_xRunnable = std::make_unique<CSquare::XRunnable>(&square);
         },
         {{IID_IPersist, IID_IOleWindow, IID_IRunnableObject}, {IID_IStream}}},
    };
    for (const Case& each : cases) {
        INFO(each.name);
        bool deleted = false;
        // On the heap, because the last Release deletes it; the flag reports that after the object
        // is gone.
        auto* square = new CSquare(&deleted);
        each.prepare(*square);
        CheckComRules(square->GetOuterUnknown(), each.contract);
        // The checks must have given back every reference they took, or the Release below would
        // not be the last.
        CHECK(square->m_nReferences == 1);
        square->GetOuterUnknown()->Release();
        CHECK(deleted);
    }
}

TEST_CASE("the identity is the first part that is switched on, from the most derived map")
{
    CSquare square;
    CHECK(square.FindInterface(IID_IUnknown) == &square.m_xPersist);

    square.m_xRunnable = std::make_unique<CSquare::XRunnable>(&square);
    // Switching the part on has changed the identity from m_xPersist. COM wants one identity for
    // an object's whole life, so parts like this belong before the first client's query.
    CHECK(square.FindInterface(IID_IUnknown) == square.m_xRunnable.get());
    CHECK(square.GetOuterUnknown() == square.m_xRunnable.get());
}

TEST_CASE("an aggregated object counts on its outer object, and its inner part on itself")
{
    COuter outer;
    auto* square = new CSquare;
    square->m_pAggregator = &outer;
    // Passes on the square's first reference without adding one: the square's count is still 1
    // below.
    outer.m_pInner = square->GetInnerUnknown();

    IPersist* persist = Part<IPersist>(*square, IID_IPersist);
    persist->AddRef();
    // AddRef on an ordinary part goes to the outer object, 1 to 2, and leaves the square's own
    // count alone.
    CHECK(outer.m_nReferences == 2);
    CHECK(square->m_nReferences == 1);
    persist->Release();

    CInterfacePtr<IUnknown> inner;
    CHECK(outer.m_pInner->QueryInterface(IID_IUnknown, inner.ReceiveVoid()) == S_OK);
    CHECK(inner.Get() == square->GetInnerUnknown());
    // The inner part is the exception: a reference to it counts on the square, 1 to 2. Counting on
    // the outer object here would let it keep itself alive through its own inner pointer.
    CHECK(square->m_nReferences == 2);
    inner.Reset();

    CHECK(square->GetOuterUnknown() == &outer);
    CheckComRules(&outer, {{IID_IPersist}, {IID_IOleWindow}});
    CHECK(outer.m_nReferences == 1);
    CHECK(square->m_nReferences == 1);
    outer.Release();
    CHECK(outer.m_pInner == nullptr);
}

TEST_CASE("a map's aggregate answers what no part does")
{
    CShape inner;
    CHolder holder;
    CHECK(holder.FindAggregateInterface(IID_IPersist) == nullptr);
    holder.m_pAggregate = inner.GetOuterUnknown();

    CInterfacePtr<IPersist> persist;
    CHECK(holder.QuerySelf(IID_IPersist, persist.ReceiveVoid()) == S_OK);
    CHECK(persist.Get() == &inner.m_xPersist);
    // The shape's own reference, the holder's m_pAggregate and persist.
    CHECK(inner.m_nReferences == 3);
    // Starts as a pointer that is not null, so the check below proves that a refused query clears
    // it.
    void* refused = &refused;
    CHECK(holder.QuerySelf(IID_IOleWindow, &refused) == E_NOINTERFACE);
    CHECK(refused == nullptr);
}

TEST_CASE("disconnecting clients zeroes the count and keeps the object")
{
    bool deleted = false;
    CShape shape(&deleted);
    // With no client left to disconnect, the count must stay at 0 and not fall below it.
    shape.m_nReferences = 0;
    shape.DisconnectClients();
    CHECK(shape.m_nReferences == 0);

    shape.m_nReferences = 3;
    shape.DisconnectClients();
    CHECK(shape.m_nReferences == 0);
    CHECK_FALSE(deleted);

    // Releasing at 0 neither wraps round nor deletes, which matters as this shape lives on the
    // stack.
    CHECK(shape.ReleaseSelf() == 0);
    CHECK_FALSE(deleted);
}

TEST_CASE("the last release runs in the object's own module state")
{
    OtherModule other(false);
    YEX_MODULE_STATE* seen = nullptr;
    CShape* shape = nullptr;
    {
        // An object keeps the module state that was current when it was constructed, so the guard
        // must enclose the new.
        const YEX_MODULE_STATE_GUARD guard(other.State());
        shape = new CShape;
        shape->m_pLastReleaseSeen = &seen;
    }
    YEX_MODULE_STATE* caller = YexGetModuleState();
    CHECK(shape->GetModuleState() == other.State());

    // Drops the only reference and destroys the shape, which must not be touched afterwards. The
    // call comes in under the caller's state, so seeing the other one means that Release switched,
    // and the last check that it switched back.
    shape->m_xPersist.Release();
    CHECK(seen == other.State());
    CHECK(YexGetModuleState() == caller);
}

TEST_CASE("no exception leaves an interface method")
{
    // The work runs inside GetClassID, and expected is the HRESULT that must come out in place of
    // the exception.
    struct Case {
        const char* name;
        std::function<HRESULT()> work;
        HRESULT expected;
    };
    const std::vector<Case> cases = {
        {"a result", [] { return S_FALSE; }, S_FALSE},
        {"lack of memory", []() -> HRESULT { Cvx::ThrowMemoryException(); }, E_OUTOFMEMORY},
        {"a failed COM call", []() -> HRESULT { YexThrowOleException(STG_E_ACCESSDENIED); },
         STG_E_ACCESSDENIED},
        {"a success code raised", []() -> HRESULT { YexThrowOleException(OLEOBJ_S_INVALIDVERB); },
         OLEOBJ_S_INVALIDVERB},
        {"a framework OLE exception", []() -> HRESULT { throw new COleException(E_ACCESSDENIED); },
         E_ACCESSDENIED},
        {"a user's exception", []() -> HRESULT { YexThrowUserException(); }, E_UNEXPECTED},
        {"a check",
         []() -> HRESULT {
             YexThrowNotSupportedException();
             // Reached only if nothing was raised, and then S_OK fails the case. The expected
             // value is E_UNEXPECTED, not the E_NOTIMPL that StatusFromException gives for a
             // CNotSupportedException.
             return S_OK;
         },
         E_UNEXPECTED},
        {"something else", []() -> HRESULT { throw 42; }, E_UNEXPECTED},
    };
    CShape shape;
    YEX_MODULE_STATE* caller = YexGetModuleState();
    for (const Case& each : cases) {
        INFO(each.name);
        shape.work = each.work;
        CLSID id;
        CHECK(shape.m_xPersist.GetClassID(&id) == each.expected);
        // The switch of module state must be undone on the path of an exception too.
        CHECK(YexGetModuleState() == caller);
    }
}

TEST_CASE("an interface holder keeps exactly one reference")
{
    CShape shape;
    IPersist* persist = &shape.m_xPersist;
    {
        CInterfacePtr<IPersist> holder;
        holder = persist;
        // Assigning the pointer already held must add one reference and drop one: the count stays
        // at 2, the shape's and the holder's.
        holder = persist;
        CHECK(shape.m_nReferences == 2);

        CInterfacePtr<IOleWindow> window;
        CHECK(window.QueryFrom(persist) == E_NOINTERFACE);
        CHECK(window.IsEmpty());
        CHECK(window.QueryFrom(nullptr) == E_NOINTERFACE);
        CHECK(shape.m_nReferences == 2);

        CInterfacePtr<IUnknown> identity;
        CHECK(identity.QueryFrom(persist) == S_OK);
        CHECK(shape.m_nReferences == 3);
        // A query on null still lets go of what was held, so the count falls from 3 to 2.
        CHECK(identity.QueryFrom(nullptr) == E_NOINTERFACE);
        CHECK(identity.IsEmpty());
        CHECK(shape.m_nReferences == 2);
    }
    CHECK(shape.m_nReferences == 1);
}

TEST_CASE("an interface part starts with its method table, and an optional part is one word")
{
    CShape shape;
    const void* part = &shape.m_xPersist;
    // The interface lies at offset 0 of the part, so a pointer to the part is also a valid
    // interface pointer, and its first word leads to the method table.
    CHECK(static_cast<const void*>(static_cast<IPersist*>(&shape.m_xPersist)) == part);
    CHECK(*static_cast<void* const*>(part) != nullptr);
    static_assert(sizeof(CShape::XPersist) == 2 * sizeof(void*));
    // A part that is not switched on costs its owner one null pointer, as long as the smart
    // pointer carries no deleter state.
    static_assert(sizeof(shape.m_xOleWindow) == sizeof(void*));
    CHECK(shape.m_xOleWindow == nullptr);
}
