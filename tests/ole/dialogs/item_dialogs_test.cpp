#include "link_object.h"
#include "test_item.h"

#include <support/apartments.h>
#include <support/class_ids.h>
#include <support/com_servers.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/ole_dialogs.h>
#include <corvexwin/ole/ole_document.h>

#include <ole/items/note_ids.h>

#include <string>
#include <vector>

using namespace Ryk;
using namespace Test;

namespace {

// {5B2E8F10-7C1D-4A3B-8E9F-102132435465} and the one after it.
constexpr CLSID OldClass = {
    0x5b2e8f10, 0x7c1d, 0x4a3b, {0x8e, 0x9f, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65}};
constexpr CLSID NewClass = FollowingId(OldClass, 1);

/// A storage in memory that says it holds the class, in that format and of that type.
IStorage* StorageOf(REFCLSID classId, CLIPFORMAT format, const wchar_t* userType)
{
    IStorage* storage = nullptr;
    REQUIRE(SUCCEEDED(StgCreateDocfile(
        nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
        &storage)));
    WriteClassStg(storage, classId);
    WriteFmtUserTypeStg(storage, format, const_cast<wchar_t*>(userType));
    return storage;
}

HGLOBAL PictureOfOnePixel()
{
    HDC recorder = CreateMetaFileW(nullptr);
    SetPixel(recorder, 0, 0, RGB(0, 0, 0));
    const HGLOBAL memory = GlobalAlloc(GHND, sizeof(METAFILEPICT));
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(memory));
    picture->mm = MM_ANISOTROPIC;
    picture->xExt = 100;
    picture->yExt = 100;
    picture->hMF = CloseMetaFile(recorder);
    GlobalUnlock(memory);
    return memory;
}

/// A handle that no cache takes as an icon; nothing may release it.
HGLOBAL RefusedPicture()
{
    constexpr UINT_PTR NoHandle = 0xBAD0;
    return reinterpret_cast<HGLOBAL>(NoHandle);
}

/// Inserts a new note into the item, to be shown as the picture's icon. The dialog releases a
/// real picture when it goes.
BOOL InsertNoteAsIcon(COleClientItem& item, HGLOBAL picture)
{
    COleInsertDialog insert(IOF_SELECTCREATENEW | IOF_CHECKDISPLAYASICON);
    insert.m_record.clsid = Notes::NoteId;
    insert.m_record.hMetaPict = picture;
    const BOOL created = insert.CreateItem(&item);
    if (picture == RefusedPicture())
        insert.m_record.hMetaPict = nullptr;
    return created;
}

} // namespace

TEST_CASE("the convert dialog starts from what the item's storage or its link says")
{
    COleDocument document;
    LinkObject object;
    object.userClass = OldClass;

    CTestItem embedded(&document, ClientItemType::Embedded, &object);
    const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Test Sheet Data"));
    embedded.m_lpStorage = StorageOf(NewClass, format, L"Stored Sheet");
    embedded.m_nDrawAspect = DVASPECT_ICON;
    {
        COleConvertDialog dialog(&embedded);
        CHECK(dialog.m_record.cbStruct == 136);
        CHECK(dialog.m_record.dwFlags == CF_SELECTCONVERTTO);
        CHECK(IsEqualCLSID(dialog.m_record.clsid, NewClass));
        CHECK(dialog.m_record.wFormat == format);
        CHECK(std::wstring(dialog.m_record.lpszUserType) == L"Stored Sheet");
        CHECK_FALSE(dialog.m_record.fIsLinkedObject);
        CHECK(dialog.m_record.dvAspect == DVASPECT_ICON);
    }

    CTestItem link(&document, ClientItemType::Link, &object);
    link.m_lpStorage = StorageOf(NewClass, format, L"Stored Sheet");
    {
        // A link names its source's class, whatever its storage holds; no type is registered.
        COleConvertDialog dialog(&link, CF_SELECTACTIVATEAS);
        CHECK(IsEqualCLSID(dialog.m_record.clsid, OldClass));
        CHECK(dialog.m_record.fIsLinkedObject);
        CHECK(std::wstring(dialog.m_record.lpszUserType) == L"Unknown Type");
    }
    {
        COleConvertDialog dialog(&link, 0, &NewClass);
        CHECK(IsEqualCLSID(dialog.m_record.clsid, NewClass));
    }
}

TEST_CASE("converting applies the user's choice of class and of aspect to the item")
{
    COleDocument document;
    LinkObject object;
    object.userClass = OldClass;
    CTestItem item(&document, ClientItemType::Embedded, &object);

    struct Case {
        DWORD flags;
        CLSID newClass;
        std::vector<std::wstring> conversions;
    };
    const Case cases[] = {
        {CF_SELECTCONVERTTO, NewClass, {L"convert " + GuidText(NewClass)}},
        {CF_SELECTACTIVATEAS,
         NewClass,
         {L"activate Unknown Type " + GuidText(OldClass) + L" " + GuidText(NewClass)}},
        {CF_SELECTCONVERTTO, OldClass, {}},
        {CF_SELECTCONVERTTO, CLSID_NULL, {}},
    };
    for (const Case& each : cases) {
        INFO("flags " << each.flags);
        item.conversions.clear();
        COleConvertDialog dialog(&item, each.flags);
        dialog.m_record.clsidNew = each.newClass;
        CHECK(dialog.DoConvert(&item));
        CHECK(item.conversions == each.conversions);
    }

    // A failed conversion is reported, and nothing else is applied.
    item.conversionResult = FALSE;
    COleConvertDialog failing(&item);
    failing.m_record.clsidNew = NewClass;
    failing.m_record.dvAspect = DVASPECT_THUMBNAIL;
    {
        ExpectedBoxes boxes;
        CHECK_FALSE(failing.DoConvert(&item));
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"Failed to convert ActiveX object."});
    }
    CHECK(item.GetDrawAspect() == DVASPECT_CONTENT);

    // Only the aspect changes: the item is told before it takes it.
    item.changes.clear();
    failing.m_record.clsidNew = CLSID_NULL;
    CHECK(failing.DoConvert(&item));
    CHECK(item.changes ==
          std::vector<std::pair<UINT, DWORD>>{{ItemChange::DrawAspect, DVASPECT_THUMBNAIL}});
    CHECK(item.GetDrawAspect() == DVASPECT_THUMBNAIL);
}

TEST_CASE("a paste of data that holds no object leaves the item without one")
{
    const OleApartment ole;
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_UNICODETEXT, GlobalAlloc(GHND, sizeof(wchar_t)));
    COleDataReader reader;
    reader.Attach(&source->m_xDataObject, TRUE);

    COleDocument document;
    COleClientItem item(&document);
    COlePasteSpecialDialog dialog(PSF_SELECTPASTE, &reader);
    dialog.AddStandardFormats();
    dialog.m_record.nSelectedIndex = 0;
    REQUIRE(dialog.GetSelectionType() == COlePasteSpecialDialog::PasteEmbedded);
    CHECK_FALSE(dialog.CreateItem(&item));
    CHECK(item.m_lpObject == nullptr);
    CHECK(FAILED(item.GetLastStatus()));
    CHECK(item.GetDrawAspect() == DVASPECT_CONTENT);
}

TEST_CASE("an object that the insert dialog cannot create leaves the item empty")
{
    const OleApartment ole;
    COleDocument document;
    COleClientItem item(&document);
    COleInsertDialog dialog(IOF_SELECTCREATENEW | IOF_CHECKDISPLAYASICON);
    dialog.m_record.clsid = NewClass;
    CHECK_FALSE(dialog.CreateItem(&item));
    CHECK(item.GetLastStatus() == REGDB_E_CLASSNOTREG);
    CHECK(item.GetItemNumber() == 1);
    CHECK(item.m_lpObject == nullptr);
    CHECK(item.GetDrawAspect() == DVASPECT_CONTENT);
}

TEST_CASE("the insert and paste-special dialogs create the chosen object into the item")
{
    const OleApartment ole;
    const RegisteredServerDll server(L"note_dll.dll");
    COleDocument document;
    COleClientItem inserted(&document);
    CHECK(InsertNoteAsIcon(inserted, PictureOfOnePixel()));
    CHECK(inserted.GetType() == ClientItemType::Embedded);
    CHECK(inserted.GetItemNumber() == 1);
    CHECK(inserted.GetDrawAspect() == DVASPECT_ICON);

    // Without a reader the dialog offers what the clipboard holds.
    inserted.CopyToClipboard();
    COlePasteSpecialDialog paste(PSF_SELECTPASTE);
    paste.AddStandardFormats();
    paste.m_record.nSelectedIndex = 0;
    COleClientItem pasted(&document);
    CHECK(paste.CreateItem(&pasted));
    CHECK(pasted.GetType() == ClientItemType::Embedded);
    CHECK(pasted.GetItemNumber() == 2);
    CLSID classId{};
    pasted.GetClassID(&classId);
    CHECK(IsEqualCLSID(classId, Notes::NoteId));
    OleFlushClipboard();
}

TEST_CASE("an icon that the cache refuses leaves an inserted item as it is, and fails a paste")
{
    const OleApartment ole;
    const RegisteredServerDll server(L"note_dll.dll");
    COleDocument document;
    COleClientItem inserted(&document);
    CHECK(InsertNoteAsIcon(inserted, RefusedPicture()));
    CHECK(inserted.m_lpObject != nullptr);
    CHECK(inserted.GetDrawAspect() == DVASPECT_CONTENT);

    // Straight from the item's data, with no clipboard between.
    COleDataReader reader;
    reader.Attach(&inserted.CreateDataSource()->m_xDataObject, TRUE);
    COlePasteSpecialDialog paste(PSF_SELECTPASTE | PSF_CHECKDISPLAYASICON, &reader);
    paste.AddStandardFormats();
    paste.m_record.nSelectedIndex = 0;
    paste.m_record.hMetaPict = RefusedPicture();
    COleClientItem pasted(&document);
    CHECK_FALSE(paste.CreateItem(&pasted));
    paste.m_record.hMetaPict = nullptr;
    CHECK(pasted.m_lpObject != nullptr);
    CHECK(pasted.GetDrawAspect() == DVASPECT_CONTENT);
}

TEST_CASE("a new icon is given to the item, which is told when it shows one")
{
    COleDocument document;
    LinkObject object;
    CTestItem item(&document, ClientItemType::Embedded, &object);
    COleChangeIconDialog dialog(&item);
    CHECK(dialog.m_record.cbStruct == 580);
    CHECK(dialog.m_record.dwFlags == CIF_SELECTCURRENT);
    // An object without a cache cannot take the icon.
    CHECK_FALSE(dialog.DoChangeIcon(&item));

    object.hasCache = true;
    STGMEDIUM old{};
    old.tymed = TYMED_MFPICT;
    old.hMetaFilePict = dialog.m_record.hMetaPict;
    ReleaseStgMedium(&old);
    dialog.m_record.hMetaPict = PictureOfOnePixel();
    CHECK(dialog.DoChangeIcon(&item));
    CHECK(object.picturesCached == 1);
    CHECK(item.changes.empty());

    item.m_nDrawAspect = DVASPECT_ICON;
    CHECK(dialog.DoChangeIcon(&item));
    CHECK(item.changes ==
          std::vector<std::pair<UINT, DWORD>>{{ItemChange::Changed, DVASPECT_ICON}});
}
