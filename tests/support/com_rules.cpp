/*
 * Queries a COM object from several starting points and compares the pointers that come back.
 * CheckComRules finds the identity pointer first, then checks the answers from the object and
 * again from that identity, then the refusals, all between two readings of the reference count.
 * The references that expected answers add are released on the way, so a differing final count
 * points to a miscount.
 */
#include "com_rules.h"

#include "registry_entries.h"

namespace Test {
namespace {

// {5B3C8E61-2F4A-4D7E-9C1B-0A6D8E2F4B71}: an id that no object answers.
constexpr IID UnknownToEveryone = {
    0x5b3c8e61, 0x2f4a, 0x4d7e, {0x9c, 0x1b, 0x0a, 0x6d, 0x8e, 0x2f, 0x4b, 0x71}};

/// The answer to a query, with the reference that it added. Null when refused.
IUnknown* Query(IUnknown* from, REFIID iid, HRESULT* result = nullptr)
{
    void* answer = nullptr;
    const HRESULT answered = from->QueryInterface(iid, &answer);
    if (result)
        *result = answered;
    if (FAILED(answered) && answer) {
        FAIL_CHECK("a failed query left a pointer in its out parameter: " << IdText(iid));
        return nullptr;
    }
    return static_cast<IUnknown*>(answer);
}

// The reference is given back before the pointer is returned, so the result serves for comparison
// and stays valid only while somebody else holds the object.
IUnknown* Identity(IUnknown* from)
{
    IUnknown* identity = Query(from, IID_IUnknown);
    if (identity)
        identity->Release();
    return identity;
}

void CheckAnswers(IUnknown* object, IUnknown* identity, const std::vector<IID>& answers)
{
    for (const IID& iid : answers) {
        INFO("interface ", IdText(iid));
        IUnknown* answered = Query(object, iid);
        REQUIRE(answered);
        CHECK(Identity(answered) == identity);
        IUnknown* again = Query(answered, iid);
        CHECK(again == answered);
        if (again)
            again->Release();
        answered->Release();
        // Tries every ordered pair: with answers A and B, the outer and inner loops ask A for A
        // and B, then B for A and B.
        for (const IID& other : answers) {
            INFO("and back from ", IdText(other));
            IUnknown* reached = Query(answered, other);
            CHECK(reached);
            if (reached) {
                CHECK(Identity(reached) == identity);
                reached->Release();
            }
        }
    }
}

void CheckRefusals(IUnknown* object, const std::vector<IID>& refuses)
{
    std::vector<IID> all = refuses;
    all.push_back(UnknownToEveryone);
    for (const IID& iid : all) {
        INFO("interface ", IdText(iid));
        // Starts out non-null, so that the null check below proves that the object itself cleared
        // the pointer.
        void* answer = &answer;
        CHECK(object->QueryInterface(iid, &answer) == E_NOINTERFACE);
        CHECK(answer == nullptr);
    }
}

} // namespace

void CheckComRules(IUnknown* object, const ComContract& contract)
{
    REQUIRE(object);
    const ULONG countBefore = ReferenceCount(object);

    IUnknown* identity = Identity(object);
    REQUIRE(identity);
    CHECK(Identity(object) == identity);
    CHECK(Identity(identity) == identity);
    CheckAnswers(object, identity, contract.answers);
    CheckAnswers(identity, identity, contract.answers);
    CheckRefusals(object, contract.refuses);
    CHECK(object->QueryInterface(IID_IUnknown, nullptr) == E_POINTER);

    CHECK(ReferenceCount(object) == countBefore);
}

ULONG ReferenceCount(IUnknown* object)
{
    // The count is read from Release, after the added reference is gone: an object held once gives
    // 1, not 2.
    object->AddRef();
    return object->Release();
}

std::string IdText(REFIID iid)
{
    return ToUtf8(GuidText(iid));
}

} // namespace Test
