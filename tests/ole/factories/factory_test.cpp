#include <support/com_objects.h>
#include <support/com_rules.h>
#include <support/import_patch.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/ole_module.h>

using namespace Ryk;
using namespace Test;

namespace {

// {0C1E7A52-93B4-4F0D-8E61-5A2D7C9B3E14} and the ids that follow it in the last digit.
constexpr CLSID ShapeId = {
    0x0c1e7a52, 0x93b4, 0x4f0d, {0x8e, 0x61, 0x5a, 0x2d, 0x7c, 0x9b, 0x3e, 0x14}};
constexpr CLSID SquareId = {
    0x0c1e7a52, 0x93b4, 0x4f0d, {0x8e, 0x61, 0x5a, 0x2d, 0x7c, 0x9b, 0x3e, 0x15}};
constexpr CLSID RefusingId = {
    0x0c1e7a52, 0x93b4, 0x4f0d, {0x8e, 0x61, 0x5a, 0x2d, 0x7c, 0x9b, 0x3e, 0x16}};

class CRefusing : public CShape {
    YEX_CREATABLE_CLASS(CRefusing, CShape)

public:
    BOOL CreateAggregates() override { return FALSE; }
};

struct Registration {
    REFCLSID classId;
    DWORD context;
    DWORD flags;
};

std::vector<Registration> registrations;
std::vector<DWORD> revoked;
HRESULT registrationResult = S_OK;
constexpr DWORD FirstCookie = 70;

HRESULT WINAPI RecordRegistration(REFCLSID classId, IUnknown*, DWORD context, DWORD flags,
                                  DWORD* cookie)
{
    registrations.push_back({classId, context, flags});
    if (FAILED(registrationResult))
        return registrationResult;
    *cookie = FirstCookie + static_cast<DWORD>(registrations.size());
    return S_OK;
}

HRESULT WINAPI RecordRevocation(DWORD cookie)
{
    revoked.push_back(cookie);
    return S_OK;
}

/// Stands in for COM's table of class objects.
class ClassObjectTable : CNonCopyable {
public:
    ClassObjectTable()
    {
        registrations.clear();
        revoked.clear();
        registrationResult = S_OK;
    }

private:
    ImportPatch m_register{"ole32.dll", "CoRegisterClassObject", &RecordRegistration};
    ImportPatch m_revoke{"ole32.dll", "CoRevokeClassObject", &RecordRevocation};
};

} // namespace

TEST_CASE("a class object creates objects, aggregated where the class allows it")
{
    COuter outer;
    struct Case {
        const char* name;
        CRuntimeClass* objects;
        IUnknown* outer;
        IID iid;
        HRESULT expected;
    };
    const Case cases[] = {
        {"plain", CShape::GetThisClass(), nullptr, IID_IPersist, S_OK},
        {"aggregated", CSquare::GetThisClass(), &outer, IID_IUnknown, S_OK},
        {"aggregation refused", CShape::GetThisClass(), &outer, IID_IUnknown,
         CLASS_E_NOAGGREGATION},
        {"aggregated, asking for more than IUnknown", CSquare::GetThisClass(), &outer, IID_IPersist,
         CLASS_E_NOAGGREGATION},
        {"an interface that the object lacks", CShape::GetThisClass(), nullptr, IID_IStream,
         E_NOINTERFACE},
        {"aggregates refused", CRefusing::GetThisClass(), nullptr, IID_IPersist, E_OUTOFMEMORY},
        {"a class that cannot be created", CCmdTarget::GetThisClass(), nullptr, IID_IUnknown,
         E_OUTOFMEMORY},
    };
    for (const Case& each : cases) {
        INFO(each.name);
        COleObjectFactory factory(ShapeId, each.objects, FALSE, nullptr);
        void* object = &object;
        CHECK(factory.m_xClassFactory.CreateInstance(each.outer, each.iid, &object) ==
              each.expected);
        if (FAILED(each.expected)) {
            CHECK(object == nullptr);
            CHECK(CShape::s_nLive == 0);
            continue;
        }
        REQUIRE(object);
        auto* created = static_cast<IUnknown*>(object);
        CHECK(CShape::s_nLive == 1);
        CHECK(ReferenceCount(created) == 1);
        if (each.outer)
            CHECK(ReferenceCount(&outer) == 1);
        created->Release();
        CHECK(CShape::s_nLive == 0);
    }
    CHECK(COleObjectFactory(ShapeId, nullptr, FALSE, nullptr)
              .m_xClassFactory.CreateInstance(nullptr, IID_IUnknown, nullptr) == E_POINTER);
}

TEST_CASE("a class object keeps the rules of COM and counts on itself")
{
    COleObjectFactory factory(ShapeId, CShape::GetThisClass(), FALSE, nullptr);
    CheckComRules(&factory.m_xClassFactory, {{IID_IClassFactory}, {IID_IPersist, IID_IDispatch}});
    factory.m_xClassFactory.AddRef();
    CHECK(factory.m_nReferences == 2);
    factory.m_xClassFactory.Release();
}

TEST_CASE("a program offers its class objects to COM")
{
    const ClassObjectTable table;
    OtherModule program(false);
    const YEX_MODULE_STATE_GUARD guard(program.State());
    COleObjectFactory shapes(ShapeId, CShape::GetThisClass(), FALSE, nullptr);
    COleObjectFactory squares(SquareId, CSquare::GetThisClass(), TRUE, nullptr);
    COleObjectFactory unnamed(CLSID_NULL, CShape::GetThisClass(), FALSE, nullptr);

    CHECK(COleObjectFactory::RegisterAllFactories());
    REQUIRE(registrations.size() == 2);
    for (const Registration& registration : registrations) {
        CHECK(registration.context == CLSCTX_LOCAL_SERVER);
        const bool multipleInstances = registration.classId == SquareId;
        CHECK(registration.flags ==
              static_cast<DWORD>(multipleInstances ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE));
    }
    CHECK(shapes.IsRegistered());
    CHECK_FALSE(unnamed.IsRegistered());

    CHECK(COleObjectFactory::RegisterAllFactories());
    CHECK(registrations.size() == 2);

    COleObjectFactory::RevokeAllFactories();
    CHECK(revoked.size() == 2);
    CHECK_FALSE(shapes.IsRegistered());
    CHECK(shapes.m_nRegistered == 0);

    registrationResult = E_ACCESSDENIED;
    CHECK_FALSE(COleObjectFactory::RegisterAllFactories());
    CHECK(registrations.size() == 4);
    CHECK(shapes.m_nRegistered == 0);
}

TEST_CASE("a DLL answers for its registered class objects itself")
{
    const ClassObjectTable table;
    OtherModule dll(true);
    const YEX_MODULE_STATE_GUARD guard(dll.State());
    COleObjectFactory shapes(ShapeId, CShape::GetThisClass(), FALSE, nullptr);
    COleObjectFactory squares(SquareId, CSquare::GetThisClass(), FALSE, nullptr);

    void* object = &object;
    CHECK(YexGetClassObject(ShapeId, IID_IClassFactory, &object) == CLASS_E_CLASSNOTAVAILABLE);
    CHECK(object == nullptr);

    CHECK(shapes.Register());
    CHECK(registrations.empty());
    CHECK_FALSE(shapes.IsRegistered());
    CHECK(COleObjectFactory::RegisterAllFactories());
    CHECK(shapes.m_nRegistered == 2);
    CHECK(squares.m_nRegistered == 1);

    CInterfacePtr<IClassFactory> classObject;
    CHECK(YexGetClassObject(SquareId, IID_IClassFactory, classObject.ReceiveVoid()) == S_OK);
    CHECK(classObject.Get() == &squares.m_xClassFactory);
    CHECK(YexGetClassObject(RefusingId, IID_IClassFactory, &object) == CLASS_E_CLASSNOTAVAILABLE);
    CHECK(YexCanUnloadModule() == S_FALSE);
    classObject.Reset();
    CHECK(YexCanUnloadModule() == S_OK);

    squares.m_xClassFactory.LockServer(TRUE);
    CHECK(YexCanUnloadModule() == S_FALSE);
    squares.m_xClassFactory.LockServer(FALSE);
    CHECK(YexCanUnloadModule() == S_OK);

    squares.Revoke();
    CHECK(YexGetClassObject(SquareId, IID_IClassFactory, &object) == CLASS_E_CLASSNOTAVAILABLE);
}

TEST_CASE("a DLL's class stays registered however often it is registered")
{
    OtherModule dll(true);
    const YEX_MODULE_STATE_GUARD guard(dll.State());
    COleObjectFactory shapes(ShapeId, CShape::GetThisClass(), FALSE, nullptr);
    for (int time = 0; time < 300; ++time)
        shapes.Register();
    CHECK(shapes.m_nRegistered == 255);

    CInterfacePtr<IClassFactory> classObject;
    CHECK(YexGetClassObject(ShapeId, IID_IClassFactory, classObject.ReceiveVoid()) == S_OK);
}

TEST_CASE("a class object's server lock keeps a program running until it is let go")
{
    OtherModule program(false);
    const YEX_MODULE_STATE_GUARD guard(program.State());
    COleObjectFactory shapes(ShapeId, CShape::GetThisClass(), FALSE, nullptr);
    YexSetOleUserControl(FALSE);

    CHECK(shapes.m_xClassFactory.LockServer(TRUE) == S_OK);
    CHECK(program.State()->m_nLiveObjects == 1);
    CHECK(shapes.m_xClassFactory.LockServer(FALSE) == S_OK);
    CHECK(YexHasNoOleLocks());
    MSG message;
    CHECK(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_CASE("a factory leaves its module's list when it ends")
{
    OtherModule dll(true);
    const YEX_MODULE_STATE_GUARD guard(dll.State());
    {
        COleObjectFactory shapes(ShapeId, CShape::GetThisClass(), FALSE, nullptr);
        shapes.Register();
        CHECK(dll.State()->m_factories.GetHead() == &shapes);
    }
    CHECK(dll.State()->m_factories.IsEmpty());
}
