#include "link_object.h"
#include "test_item.h"

#include <support/apartments.h>
#include <support/import_patch.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/links_dialog.h>
#include <corvexwin/ole/ole_document.h>

#include <memory>
#include <string>
#include <vector>

using namespace Ryk;
using namespace Test;

namespace {

const std::wstring BrokenLink = L"Failed to connect.\nLink may be broken.";

DWORD LinkOf(COleClientItem& item)
{
    return reinterpret_cast<DWORD>(&item);
}

std::vector<DWORD> Enumerated(COleUILinkInfo& info)
{
    std::vector<DWORD> links;
    for (DWORD link = info.GetNextLink(0); link != 0; link = info.GetNextLink(link))
        links.push_back(link);
    return links;
}

std::wstring TakeText(wchar_t* text)
{
    std::wstring copy = text ? text : L"(null)";
    CoTaskMemFree(text);
    return copy;
}

/// The error of binding the file's moniker, as the system gives it.
HRESULT BindError(const std::wstring& path)
{
    IMoniker* moniker = nullptr;
    IBindCtx* context = nullptr;
    CreateFileMoniker(path.c_str(), &moniker);
    CreateBindCtx(0, &context);
    IOleObject* object = nullptr;
    const HRESULT result =
        moniker->BindToObject(context, nullptr, IID_IOleObject, reinterpret_cast<void**>(&object));
    if (object)
        object->Release();
    context->Release();
    moniker->Release();
    return result;
}

struct UpdateScript {
    int calls = 0;
    int count = 0;
    std::wstring caption;
    BOOL answer = TRUE;
};

UpdateScript* updateScript = nullptr;

BOOL WINAPI StandInUpdateLinks(IOleUILinkContainerW* /*container*/, HWND /*owner*/, LPWSTR caption,
                               int count)
{
    ++updateScript->calls;
    updateScript->count = count;
    updateScript->caption = caption;
    return updateScript->answer;
}

struct PropertiesSeen {
    DWORD viewFlags = 0;
    IOleUIObjInfoW* objectInfo = nullptr;
    DWORD object = 0;
};

PropertiesSeen propertiesSeen;

UINT WINAPI StandInProperties(OLEUIOBJECTPROPSW* request)
{
    propertiesSeen.viewFlags = request->lpVP->dwFlags;
    propertiesSeen.objectInfo = request->lpObjInfo;
    propertiesSeen.object = request->dwObject;
    return OLEUI_CANCEL;
}

} // namespace

TEST_CASE("the link container walks the document's links, its embeddings or both")
{
    COleDocument document;
    CTestItem first(&document, ClientItemType::Link);
    CTestItem second(&document, ClientItemType::Embedded);
    CTestItem third(&document, ClientItemType::Static);
    CTestItem fourth(&document, ClientItemType::Link);

    COleUILinkInfo info(&document);
    CHECK(Enumerated(info) == std::vector<DWORD>{LinkOf(first), LinkOf(fourth)});
    info.m_bUpdateLinks = FALSE;
    info.m_bUpdateEmbeddings = TRUE;
    CHECK(Enumerated(info) == std::vector<DWORD>{LinkOf(second)});
    info.m_bUpdateLinks = TRUE;
    CHECK(Enumerated(info) == std::vector<DWORD>{LinkOf(first), LinkOf(second), LinkOf(fourth)});

    COleUILinkInfo nothing(nullptr);
    CHECK(nothing.GetNextLink(0) == 0);
}

TEST_CASE("a link's source is parsed into its file and the items inside it")
{
    COleDocument document;
    LinkObject object;
    CTestItem item(&document, ClientItemType::Link, &object);
    COleUILinkInfo info(&document);
    info.m_pSelectedItem = &item;

    const std::wstring file = L"C:\\data\\sheet.xls";
    std::wstring name = file + L"!Sheet1!R1C1:R2C2";
    ULONG eaten = 0;
    CHECK(info.SetLinkSource(LinkOf(item), name.data(), static_cast<ULONG>(file.size()), &eaten,
                             FALSE) == S_OK);
    CHECK(eaten == name.size());
    CHECK(object.SourceName() == L"C:\\data\\sheet.xls\\Sheet1\\R1C1\\R2C2");

    wchar_t* displayName = nullptr;
    ULONG fileLength = 0;
    wchar_t* fullType = nullptr;
    wchar_t* shortType = nullptr;
    BOOL available = FALSE;
    BOOL selected = FALSE;
    CHECK(info.GetLinkSource(LinkOf(item), &displayName, &fileLength, &fullType, &shortType,
                             &available, &selected) == S_OK);
    CHECK(TakeText(displayName) == L"C:\\data\\sheet.xls\\Sheet1\\R1C1\\R2C2");
    CHECK(fileLength == file.size());
    CHECK(TakeText(fullType) == L"Test Sheet");
    CHECK(TakeText(shortType) == L"Sheet");
    CHECK(available);
    CHECK(selected);

    // Every out pointer may be left out.
    CHECK(info.GetLinkSource(LinkOf(item), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) ==
          S_OK);

    // A file name longer than the display name is refused, and nothing changes.
    std::wstring shortName = L"C:\\x";
    CHECK(info.SetLinkSource(LinkOf(item), shortName.data(), 10, &eaten, FALSE) == E_INVALIDARG);
    CHECK(object.SourceName() == L"C:\\data\\sheet.xls\\Sheet1\\R1C1\\R2C2");
}

TEST_CASE("a validated source that cannot be bound marks the link unavailable")
{
    const OleApartment ole;
    COleDocument document;
    LinkObject object;
    CTestItem item(&document, ClientItemType::Link, &object);
    COleUILinkInfo info(&document);
    const ScratchFolder folder;
    std::wstring missing = std::wstring(folder.Path()) + L"\\missing.sheet";

    const HRESULT expected = BindError(missing);
    REQUIRE(FAILED(expected));
    ULONG eaten = 0;
    CHECK(info.SetLinkSource(LinkOf(item), missing.data(), static_cast<ULONG>(missing.size()),
                             &eaten, TRUE) == expected);
    CHECK(object.source == nullptr);

    BOOL available = TRUE;
    CHECK(info.GetLinkSource(LinkOf(item), nullptr, nullptr, nullptr, nullptr, &available,
                             nullptr) == E_FAIL);
    CHECK_FALSE(available);
}

TEST_CASE("updating a link reports a failure and marks the link, and a success clears it")
{
    COleDocument document;
    LinkObject object;
    CTestItem item(&document, ClientItemType::Link, &object);
    COleUILinkInfo info(&document);
    object.upToDate = S_FALSE;
    object.updateResult = E_FAIL;
    {
        ExpectedBoxes boxes;
        CHECK(info.UpdateLink(LinkOf(item), TRUE, FALSE) == E_FAIL);
        CHECK(boxes.Texts() == std::vector<std::wstring>{BrokenLink});
    }
    CHECK(item.m_bLinkUnavail);

    object.updateResult = S_OK;
    document.SetModified(FALSE);
    CHECK(info.UpdateLink(LinkOf(item), TRUE, FALSE) == S_OK);
    CHECK_FALSE(item.m_bLinkUnavail);
    CHECK(object.updates == 2);
    CHECK(document.IsModified());

    object.upToDate = S_OK;
    CHECK(info.UpdateLink(LinkOf(item), TRUE, FALSE) == S_OK);
    CHECK(object.updates == 2);
}

TEST_CASE("opening or breaking a link that fails tells the user and answers S_OK")
{
    COleDocument document;
    LinkObject object;
    CTestItem item(&document, ClientItemType::Link, &object);
    COleUILinkInfo info(&document);
    object.verbResult = E_FAIL;
    {
        ExpectedBoxes boxes;
        CHECK_FALSE(item.DoVerb(OLEIVERB_SHOW, nullptr));
        CHECK(info.OpenLinkSource(LinkOf(item)) == S_OK);
        CHECK(boxes.Texts() == std::vector<std::wstring>(2, BrokenLink));
    }

    const std::pair<HRESULT, std::wstring> failures[] = {
        {S_FALSE, BrokenLink},
        {E_OUTOFMEMORY, L"Insufficient memory to perform operation."},
    };
    for (const auto& [failure, message] : failures) {
        INFO("failure " << failure);
        item.staticFailure = failure;
        ExpectedBoxes boxes;
        CHECK(info.CancelLink(LinkOf(item)) == S_OK);
        CHECK(boxes.Texts() == std::vector<std::wstring>{message});
    }
    // A failure that no message describes is not shown.
    item.staticFailure = STG_E_ACCESSDENIED;
    CHECK(info.CancelLink(LinkOf(item)) == S_OK);
}

TEST_CASE("update options are the link's own, and always for embedded objects")
{
    COleDocument document;
    LinkObject object;
    CTestItem link(&document, ClientItemType::Link, &object);
    CTestItem embedded(&document, ClientItemType::Embedded);
    COleUILinkInfo info(&document);

    CHECK(info.SetLinkUpdateOptions(LinkOf(link), OLEUPDATE_ONCALL) == S_OK);
    CHECK(object.updateOptions == OLEUPDATE_ONCALL);
    DWORD options = 0;
    CHECK(info.GetLinkUpdateOptions(LinkOf(link), &options) == S_OK);
    CHECK(options == OLEUPDATE_ONCALL);
    CHECK(info.GetLinkUpdateOptions(LinkOf(embedded), &options) == S_OK);
    CHECK(options == OLEUPDATE_ALWAYS);
    CHECK(info.GetLastUpdate(LinkOf(link), nullptr) == S_OK);
}

TEST_CASE("the update dialog runs only when there is something to update")
{
    UpdateScript script;
    updateScript = &script;
    const ImportPatch patch("oledlg.dll", "OleUIUpdateLinksW", &StandInUpdateLinks);
    COleDocument document;
    CTestItem embedded(&document, ClientItemType::Embedded);

    COleUpdateDialog linksOnly(&document);
    CHECK(linksOnly.DoModal() == IDCANCEL);
    CHECK(script.calls == 0);

    CTestItem link(&document, ClientItemType::Link);
    COleUpdateDialog both(&document, TRUE, TRUE);
    CHECK(both.DoModal() == IDOK);
    CHECK(script.calls == 1);
    CHECK(script.count == 2);
    CHECK(script.caption == L"Updating ActiveX objects");

    script.answer = FALSE;
    CHECK(both.DoModal() == -1);
}

TEST_CASE("the properties sheet learns the item's facts and applies its view")
{
    COleDocument document;
    document.SetTitle(L"Report");
    LinkObject object;
    CTestItem link(&document, ClientItemType::Link, &object);
    CTestItem embedded(&document, ClientItemType::Embedded, &object);
    std::wstring name = L"C:\\data\\sheet.xls";
    COleUILinkInfo(&document).SetLinkSource(LinkOf(link), name.data(),
                                            static_cast<ULONG>(name.size()), nullptr, FALSE);

    COlePropertiesDialog linkSheet(&link);
    CHECK(linkSheet.m_record.dwFlags == OPF_OBJECTISLINK);
    CHECK(linkSheet.m_record.lpLP == &linkSheet.m_linkPage);
    CHECK(linkSheet.m_viewPage.nScaleMin == 10);
    CHECK(linkSheet.m_viewPage.nScaleMax == 500);
    IOleUIObjInfoW& info = linkSheet.m_xOleUIObjInfo;

    DWORD size = 0;
    wchar_t* label = nullptr;
    wchar_t* type = nullptr;
    wchar_t* shortType = nullptr;
    wchar_t* location = nullptr;
    CHECK(info.GetObjectInfo(LinkOf(link), &size, &label, &type, &shortType, &location) == S_OK);
    CHECK(size == 0xFFFFFFFF);
    CHECK(TakeText(label) == L"Linked Test Sheet");
    CHECK(TakeText(type) == L"Test Sheet");
    CHECK(TakeText(shortType) == L"Sheet");
    CHECK(TakeText(location) == name);

    CHECK(info.GetObjectInfo(LinkOf(embedded), nullptr, &label, nullptr, nullptr, &location) ==
          S_OK);
    CHECK(TakeText(label) == L"Test Sheet");
    CHECK(TakeText(location) == L"Report");

    DWORD aspect = 0;
    int scale = 0;
    CHECK(info.GetViewInfo(LinkOf(embedded), nullptr, &aspect, &scale) == S_OK);
    CHECK(aspect == DVASPECT_CONTENT);
    CHECK(scale == 100);

    const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Test Sheet Data"));
    REQUIRE(SUCCEEDED(StgCreateDocfile(
        nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
        &embedded.m_lpStorage)));
    WriteClassStg(embedded.m_lpStorage, IID_IStorage);
    WriteFmtUserTypeStg(embedded.m_lpStorage, format, const_cast<wchar_t*>(L"Stored"));
    CLSID classId = CLSID_NULL;
    WORD storedFormat = 0;
    CHECK(info.GetConvertInfo(LinkOf(embedded), &classId, &storedFormat, nullptr, nullptr,
                              nullptr) == S_OK);
    CHECK(IsEqualCLSID(classId, IID_IStorage));
    CHECK(storedFormat == format);
    object.userClass = IID_IStream;
    CHECK(info.GetConvertInfo(LinkOf(link), &classId, nullptr, nullptr, nullptr, nullptr) == S_OK);
    CHECK(IsEqualCLSID(classId, IID_IStream));

    CHECK(info.ConvertObject(LinkOf(embedded), IID_IStream) == S_OK);
    embedded.conversionResult = FALSE;
    {
        ExpectedBoxes boxes;
        CHECK(info.ConvertObject(LinkOf(embedded), IID_IStream) == E_FAIL);
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"Failed to convert ActiveX object."});
        CHECK(boxes.Shown()[0].type == MB_ICONEXCLAMATION);
    }

    CHECK(info.SetViewInfo(LinkOf(embedded), nullptr, DVASPECT_THUMBNAIL, 50, FALSE) == S_OK);
    CHECK(embedded.changes ==
          std::vector<std::pair<UINT, DWORD>>{{ItemChange::DrawAspect, DVASPECT_THUMBNAIL}});
    CHECK(embedded.GetDrawAspect() == DVASPECT_THUMBNAIL);

    // Without scaling offered, the view page says so, and the sheet gets the owner.
    propertiesSeen = {};
    const ImportPatch patch("oledlg.dll", "OleUIObjectPropertiesW", &StandInProperties);
    CHECK(linkSheet.DoModal() == IDCANCEL);
    CHECK(propertiesSeen.viewFlags == VPF_DISABLESCALE);
    CHECK(propertiesSeen.objectInfo == &linkSheet.m_xOleUIObjInfo);
    CHECK(propertiesSeen.object == LinkOf(link));
}

TEST_CASE("the dialogs' own interfaces count no references and answer no queries")
{
    COleDocument document;
    CTestItem item(&document, ClientItemType::Embedded);
    COleUILinkInfo linkInfo(&document);
    COlePropertiesDialog sheet(&item);
    IUnknown* const parts[] = {&linkInfo, &sheet.m_xOleUIObjInfo, sheet.m_record.lpLinkInfo};
    for (IUnknown* part : parts) {
        void* answer = part;
        CHECK(part->QueryInterface(IID_IUnknown, &answer) == E_NOTIMPL);
        CHECK(answer == nullptr);
        CHECK(part->AddRef() == 0);
        CHECK(part->Release() == 0);
    }
}
