#include "richtext_fixture.h"

#include <support/registry_entries.h>

#include <corvexwin/core/interface_ptr.h>

using namespace Ryk;
using Test::CControlRecorder;
using Test::CTextHost;
using Test::CTextItem;

namespace {

/// The interface's reference count, read by adding and dropping one.
ULONG References(IUnknown* pointer)
{
    pointer->AddRef();
    return pointer->Release();
}

std::string NoteGuid()
{
    return Test::ToUtf8(Test::GuidText(Notes::NoteId));
}

} // namespace

TEST_CASE("the items follow the control's objects, and closing releases every object")
{
    CTextHost host;
    CRichEditCntrItem* first = host.InsertNote();
    CRichEditCntrItem* second = host.InsertNote();
    CHECK(host.ObjectCount() == 2);
    host.Document().m_bUpdateObjectCache = TRUE;
    CHECK(host.Document().Items() == std::vector<CRichEditCntrItem*>{first, second});
    CHECK_FALSE(host.Document().m_bUpdateObjectCache);

    IOleObject* const objects[] = {first->m_lpObject, second->m_lpObject};
    for (IOleObject* object : objects)
        object->AddRef();
    // The first object is the first character.
    host.Select(0, 1);
    host.View().SendMessage(WM_CLEAR);
    REQUIRE(host.ObjectCount() == 1);
    host.Document().m_bUpdateObjectCache = TRUE;
    const auto items = host.Document().Items();
    REQUIRE(items.size() == 1);
    CHECK(items[0] == second);
    CHECK(CTextItem::live == 1);

    host.CloseDocument();
    CHECK(CTextItem::live == 0);
    for (IOleObject* object : objects)
        CHECK(object->Release() == 0);
}

TEST_CASE("bringing the items in step makes items for new objects and keeps kept and empty ones")
{
    CTextHost host;
    CRichEditCntrItem* empty = host.Document().CreateClientItem(nullptr);
    CRichEditCntrItem* kept = host.NewNote();
    kept->m_bKept = TRUE;
    host.NewNote();
    // An object of the control that no item holds.
    CRichEditCntrItem* inControl = host.InsertNote();
    host.Document().RemoveItem(inControl);
    REQUIRE(CTextItem::live == 4);

    host.Document().m_bUpdateObjectCache = TRUE;
    const auto items = host.Document().Items();
    REQUIRE(items.size() == 3);
    CHECK(items[0] == empty);
    CHECK(items[1] == kept);
    CHECK(items[2]->m_lpObject == inControl->m_lpObject);
    CHECK(items[2]->GetType() == ClientItemType::Embedded);
    // The item whose object is not in the control is gone, and one was made.
    CHECK(CTextItem::live == 4);
    CHECK(host.Document().FindItemByObject(inControl->m_lpObject) == items[2]);
    CHECK(host.Document().FindItemByObject(nullptr) == empty);
    delete inControl;
}

TEST_CASE("an item made for the control's record holds its object, storage and site once each")
{
    CTextHost host;
    host.InsertNote();
    CReObjectInfo record;
    REQUIRE(host.View().m_lpRichEditOle->GetObject(0, &record, REO_GETOBJ_ALL_INTERFACES) == S_OK);
    IUnknown* const parts[] = {record.poleobj, record.pstg, record.polesite};
    std::vector<ULONG> before;
    for (IUnknown* part : parts)
        before.push_back(References(part));

    auto* item = new CRichEditCntrItem(&record, nullptr);
    CHECK(item->m_lpObject == record.poleobj);
    CHECK(item->m_lpStorage == record.pstg);
    CHECK(item->m_lpRichEditSite == record.polesite);
    CHECK(item->GetClientSite() == record.polesite);
    for (size_t index = 0; index < 3; ++index)
        CHECK(References(parts[index]) == before[index] + 1);
    // Its object stays in the control, so it must not be closed with the item.
    item->m_lpObject->AddRef();
    IOleObject* object = item->m_lpObject;
    delete item;
    object->Release();
    CHECK(References(parts[1]) == before[1]);
    CHECK(References(parts[2]) == before[2]);
}

TEST_CASE("the record of an item names its class, its interfaces and its aspect")
{
    CTextHost host;
    CRichEditCntrItem* item = host.NewNote();
    const ULONG objectReferences = References(item->m_lpObject);
    {
        const CReObjectInfo record(item);
        CHECK(record.cbStruct == sizeof(REOBJECT));
        CHECK(record.cp == 0);
        CHECK(IsEqualCLSID(record.clsid, Notes::NoteId));
        CHECK(record.poleobj == item->m_lpObject);
        CHECK(record.pstg == item->m_lpStorage);
        CHECK(record.polesite == item->m_lpRichEditSite);
        CHECK(record.dvaspect == DVASPECT_CONTENT);
        CHECK(record.dwFlags == REO_RESIZABLE);
        CHECK(References(item->m_lpObject) == objectReferences + 1);
    }
    CHECK(References(item->m_lpObject) == objectReferences);
    const CReObjectInfo empty;
    CHECK(empty.poleobj == nullptr);
    CHECK(empty.cbStruct == sizeof(REOBJECT));
}

TEST_CASE("an item asks the control to show, convert and activate the selected object")
{
    CTextHost host;
    CRichEditCntrItem* item = host.InsertNote();
    CControlRecorder control(host.View());
    item->SetDrawAspect(DVASPECT_ICON);
    CHECK(item->GetDrawAspect() == DVASPECT_ICON);
    CReObjectInfo record;
    record.dvaspect = DVASPECT_CONTENT;
    item->SyncToRichEditObject(record);
    CHECK(item->GetDrawAspect() == DVASPECT_CONTENT);
    CHECK(control.calls == std::vector<std::string>{"SetDvaspect(-1,4)"});

    wchar_t* userType = nullptr;
    REQUIRE(SUCCEEDED(OleRegGetUserType(Notes::NoteId, USERCLASSTYPE_FULL, &userType)));
    const std::string typeName = Test::ToUtf8(userType);
    CoTaskMemFree(userType);
    const std::string note = NoteGuid();
    for (const HRESULT answer : {S_OK, S_FALSE, E_FAIL}) {
        CAPTURE(answer);
        control.calls.clear();
        control.answer = answer;
        const BOOL done = answer >= 0;
        CHECK(item->ConvertTo(Notes::NoteId) == done);
        CHECK(item->ActivateAs(L"Note", Notes::NoteId, CLSID_NULL) == done);
        CHECK(control.calls ==
              std::vector<std::string>{"ConvertObject(-1," + note + "," + typeName + ")",
                                       "ActivateAs(" + note +
                                           ",{00000000-0000-0000-0000-000000000000})"});
    }
}

TEST_CASE("an object of a document that is itself active in place is not activated")
{
    CTextHost host;
    CRichEditCntrItem* item = host.InsertNote();
    // Only whether the in-place frame is set counts; it is never reached.
    host.Document().m_pInPlaceFrame = reinterpret_cast<COleIPFrameWnd*>(&host.Frame());
    CHECK_FALSE(item->CanActivate());
    CHECK(item->ShowContainerUI(TRUE) == E_NOTIMPL);
    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* document = nullptr;
    OLEINPLACEFRAMEINFO info = {};
    info.cb = sizeof(info);
    CHECK(item->GetInPlaceContext(&frame, &document, &info) == E_NOTIMPL);
    host.Document().m_pInPlaceFrame = nullptr;
    CHECK(item->CanActivate());
    CHECK_FALSE(item->OnChangeItemPosition(Cvx::CRect(0, 0, 10, 10)));
}
