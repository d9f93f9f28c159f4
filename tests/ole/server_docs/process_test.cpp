#include "picture_classes.h"

#include <support/com_servers.h>
#include <support/global_data.h>
#include <support/scratch.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/data_source.h>

using namespace Ryk;
using namespace Test;

namespace {

constexpr DWORD ServerEndMilliseconds = 2'000;

/// The container's item of the picture, which documents can load again.
class CPictureClient : public COleClientItem {
    YEX_SERIAL_CLASS(CPictureClient, COleClientItem, 1)

public:
    explicit CPictureClient(COleDocument* document = nullptr) : COleClientItem(document) {}
};

/// The picture server program registered for a scope.
struct RegisteredPictureServer : CNonCopyable {
    RegisteredPictureServer()
    {
        REQUIRE(RunTestProgram(L"picture_server.exe", L"-Register").exitCode == 0);
    }
    ~RegisteredPictureServer() { RunTestProgram(L"picture_server.exe", L"-Unregister"); }
};

COleDocument* NewContainer()
{
    auto* document = new COleDocument;
    document->m_bAutoDelete = FALSE;
    document->m_bCompoundFile = TRUE;
    return document;
}

std::wstring Caption(IUnknown* object)
{
    return TextDataOf(object, CaptionFormat());
}

/// Gives the object a caption through IOleObject::InitFromData: the handler in between passes
/// that call to the server, where this system's handler keeps SetData for its own cache.
void SetCaption(IOleObject* object, const std::wstring& text)
{
    auto* source = new COleDataSource;
    const HGLOBAL memory = NewGlobalText(text);
    REQUIRE(memory);
    source->CacheGlobalData(CaptionFormat(), memory);
    CHECK(object->InitFromData(&source->m_xDataObject, FALSE, 0) == S_OK);
    source->m_xDataObject.Release();
}

/// Whether the container draws the object's picture from what it keeps of it.
bool DrawsPicture(COleClientItem& item)
{
    CDC dc;
    REQUIRE(dc.Attach(CreateCompatibleDC(nullptr)));
    const RECT bounds{0, 0, 200, 100};
    const bool drawn = item.Draw(&dc, &bounds) != FALSE;
    DeleteDC(dc.Detach());
    return drawn;
}

/// The text in the stream "Contents" of the storage "Embedding 1" of the compound file: what the
/// server wrote into its container's storage.
std::wstring EmbeddedContents(const std::wstring& path)
{
    CInterfacePtr<IStorage> file;
    CInterfacePtr<IStorage> embedding;
    CInterfacePtr<IStream> contents;
    constexpr DWORD Reading = STGM_READ | STGM_SHARE_EXCLUSIVE;
    REQUIRE(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                           file.Receive()) == S_OK);
    REQUIRE(file->OpenStorage(L"Embedding 1", nullptr, Reading, nullptr, 0, embedding.Receive()) ==
            S_OK);
    REQUIRE(embedding->OpenStream(L"Contents", nullptr, Reading, 0, contents.Receive()) == S_OK);
    char bytes[256] = {};
    ULONG read = 0;
    contents->Read(bytes, sizeof bytes, &read);
    // The archive's text: the marks of a wide text, its length and its characters.
    constexpr ULONG Prefix = 4;
    const ULONG length = static_cast<unsigned char>(bytes[Prefix - 1]);
    if (read < Prefix + length * sizeof(wchar_t))
        return {};
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes + Prefix), length);
}

/// Gives the server program that COM started a moment to end by itself, and ends it when it does
/// not.
void EndServer()
{
    const auto found = FindProcess(L"picture_server.exe");
    if (!found)
        return;
    const COwnedKernelHandle process(
        OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, GetProcessId(found.Get())));
    bool ended = false;
    PumpUntil([&] { return ended = WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0; },
              ServerEndMilliseconds);
    if (!ended)
        TerminateProcess(process.Get(), 1);
}

} // namespace

// Two things stop at this system's process boundary. Its object handler never fetches a picture
// cached for drawing in general ("render draw") from a remote object, so the case caches the
// metafile format by name. And a remote object's last release is carried out on a thread of the
// remote-call machinery rather than on the server's own, so the server's end is asked of a thread
// without a message loop and the program keeps running: the case ends it, and the end after the
// last release is shown in one process.
TEST_CASE("a container embeds the server's picture, saves it, and finds its data again")
{
    const ComApartment apartment;
    const RegisteredPictureServer server;
    const ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"container.doc");

    COleDocument* container = NewContainer();
    REQUIRE(container->OnNewDocument());
    auto* item = new CPictureClient(container);
    FORMATETC cached{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    REQUIRE(item->CreateNewItem(PictureId, OLERENDER_FORMAT, CF_METAFILEPICT, &cached));
    item->Run();
    {
        const auto data = YexQuery<IDataObject>(item->m_lpObject);
        FORMATETC picture{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
        STGMEDIUM medium{};
        REQUIRE(data->GetData(&picture, &medium) == S_OK);
        const auto* record = static_cast<const METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
        CHECK(record->mm == MM_ANISOTROPIC);
        CHECK(record->xExt == PictureExtent.cx);
        CHECK(record->yExt == PictureExtent.cy);
        GlobalUnlock(medium.hMetaFilePict);
        ReleaseStgMedium(&medium);
    }
    SetCaption(item->m_lpObject, L"across processes");
    CHECK(Caption(item->m_lpObject) == L"across processes");
    CHECK(DrawsPicture(*item));
    REQUIRE(container->OnSaveDocument(path.c_str()));
    item->Close(OLECLOSE_NOSAVE);
    container->OnCloseDocument();
    delete container;
    EndServer();
    CHECK(EmbeddedContents(path) == L"across processes");

    COleDocument* reopened = NewContainer();
    REQUIRE(reopened->OnOpenDocument(path.c_str()));
    YEX_POSITION position = reopened->GetStartPosition();
    COleClientItem* loaded = reopened->GetNextClientItem(position);
    REQUIRE(loaded);
    CLSID classId{};
    loaded->GetClassID(&classId);
    CHECK(classId == PictureId);
    CHECK(DrawsPicture(*loaded));
    reopened->OnCloseDocument();
    delete reopened;
    EndServer();
}
