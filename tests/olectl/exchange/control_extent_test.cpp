#include <support/testing.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/mem_file.h>
#include <corvexwin/olectl/control.h>
#include <corvexwin/olectl/prop_exchange.h>
#include <corvexwin/olectl/prop_set.h>

using namespace Ryk;

namespace {

class CSizedControl : public COleControl {
    YEX_RUNTIME_CLASS(CSizedControl, COleControl)

public:
    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = CLSID_NULL;
        return S_OK;
    }
    UINT GetUserTypeNameID() override { return 0; }
    DWORD GetMiscStatus() override { return 0; }

    SIZE Extent()
    {
        SIZE extent{};
        static_cast<IOleObject&>(m_xOleObject).GetExtent(DVASPECT_CONTENT, &extent);
        return extent;
    }
    void Resize(LONG width, LONG height)
    {
        SIZE extent{width, height};
        static_cast<IOleObject&>(m_xOleObject).SetExtent(DVASPECT_CONTENT, &extent);
    }
};

struct Owned {
    Owned() : control(new CSizedControl) {}
    ~Owned() { control->ReleaseSelf(); }
    CSizedControl* control;
};

} // namespace

TEST_CASE("a control's extent travels as _ExtentX and _ExtentY, and a missing one stays")
{
    Owned saved;
    saved.control->Resize(2540, 1270);
    CPropSetSection section;
    {
        CPropsetPropExchange exchange(section, nullptr, FALSE);
        CHECK(saved.control->ExchangeExtent(&exchange));
    }
    DWORD id = 0;
    CHECK(section.GetID(L"_ExtentX", &id));
    CHECK(*static_cast<const LONG*>(section.Get(id)) == 2540);

    Owned loaded;
    loaded.control->Resize(100, 200);
    {
        CPropsetPropExchange exchange(section, nullptr, TRUE);
        CHECK(loaded.control->ExchangeExtent(&exchange));
    }
    CHECK(loaded.control->Extent().cx == 2540);
    CHECK(loaded.control->Extent().cy == 1270);

    CPropSetSection empty;
    CPropsetPropExchange exchange(empty, nullptr, TRUE);
    CHECK_FALSE(loaded.control->ExchangeExtent(&exchange));
    CHECK(loaded.control->Extent().cx == 2540);
    CAsyncPropExchange pass(1);
    CHECK(loaded.control->ExchangeExtent(&pass));
}

TEST_CASE("a control's version and extent in the archive")
{
    Owned saved;
    saved.control->Resize(300, 400);
    CMemFile file;
    {
        CArchive archive(&file, CArchive::Store);
        CHECK(saved.control->SerializeVersion(archive, 7, TRUE) == 7);
        CHECK(saved.control->SerializeVersion(archive, 8, FALSE) == 0);
        saved.control->SerializeExtent(archive);
        archive.Close();
    }
    CHECK(file.GetLength() == 16);
    file.SeekToBegin();
    Owned loaded;
    CArchive archive(&file, CArchive::Load);
    CHECK(loaded.control->SerializeVersion(archive, 1, TRUE) == 7);
    CHECK(loaded.control->SerializeVersion(archive, 1, TRUE) == 0);
    loaded.control->SerializeExtent(archive);
    CHECK(loaded.control->Extent().cx == 300);
    CHECK(loaded.control->Extent().cy == 400);
}
