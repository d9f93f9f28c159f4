#include <corvexwin/ole/data_reader.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/mem_file.h>
#include <corvexwin/core/string.h>
#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/ole/stream_file.h>

#include <memory>

namespace Ryk {
namespace {

constexpr DWORD GlobalMedia = TYMED_HGLOBAL | TYMED_MFPICT;
constexpr DWORD FileMedia = TYMED_HGLOBAL | TYMED_FILE | TYMED_ISTREAM | TYMED_MFPICT;
constexpr UINT SharedMemoryFlags = GMEM_DDESHARE | GMEM_MOVEABLE;
constexpr UINT FileOpenMode = FileOpen::ReadWrite | FileOpen::ShareNothing;

bool IsGlobalMedium(DWORD tymed)
{
    return tymed == TYMED_HGLOBAL || tymed == TYMED_MFPICT;
}

// A medium that someone else releases is copied into one that the caller owns. FALSE when the
// copy fails; the medium received is released either way.
BOOL TakeOwnership(CLIPFORMAT format, STGMEDIUM* medium)
{
    if (!medium->pUnkForRelease)
        return TRUE;
    STGMEDIUM copy{};
    const BOOL copied = YexCopyStgMedium(format, &copy, medium);
    ReleaseStgMedium(medium);
    *medium = copy;
    return copied;
}

std::unique_ptr<CFile> OpenNamedFile(STGMEDIUM* medium)
{
    // Only the name is given up: releasing a file medium would delete the file itself.
    const CString name(medium->lpszFileName);
    CoTaskMemFree(medium->lpszFileName);
    medium->lpszFileName = nullptr;
    auto file = std::make_unique<CFile>();
    if (!file->Open(name, FileOpenMode))
        return nullptr;
    return file;
}

std::unique_ptr<CFile> FileOverMedium(STGMEDIUM* medium)
{
    if (IsGlobalMedium(medium->tymed)) {
        auto file = std::make_unique<CSharedFile>(SharedMemoryFlags);
        file->AttachHandle(medium->hGlobal);
        return file;
    }
    if (medium->tymed == TYMED_FILE)
        return OpenNamedFile(medium);
    if (medium->tymed == TYMED_ISTREAM) {
        auto file = std::make_unique<COleStreamFile>(medium->pstm);
        // The file holds the medium's reference from now on, and lets go of it when deleted.
        file->m_bOwnsHandle = TRUE;
        return file;
    }
    ReleaseStgMedium(medium);
    return nullptr;
}

} // namespace

FORMATETC YexDefaultFormatEtc(CLIPFORMAT format, DWORD media)
{
    return {format, nullptr, DVASPECT_CONTENT, -1, media};
}

void COleDataReader::Attach(IDataObject* dataObject, BOOL autoRelease)
{
    Release();
    m_pDataObject = dataObject;
    m_bAutoRelease = autoRelease;
}

IDataObject* COleDataReader::Detach()
{
    EnsureClipboardObject();
    IDataObject* dataObject = m_pDataObject;
    m_pDataObject = nullptr;
    m_bClipboardMode = FALSE;
    return dataObject;
}

void COleDataReader::Release()
{
    if (m_pEnumerator) {
        m_pEnumerator->Release();
        m_pEnumerator = nullptr;
    }
    if (m_pDataObject && m_bAutoRelease)
        m_pDataObject->Release();
    m_pDataObject = nullptr;
    m_bClipboardMode = FALSE;
}

BOOL COleDataReader::AttachClipboard()
{
    m_bClipboardMode = TRUE;
    return TRUE;
}

void COleDataReader::EnsureClipboardObject()
{
    if (!m_bClipboardMode || m_pDataObject)
        return;
    IDataObject* clipboard = nullptr;
    if (SUCCEEDED(OleGetClipboard(&clipboard)))
        Attach(clipboard, TRUE);
}

IDataObject* COleDataReader::GetIDataObject(BOOL addRef)
{
    EnsureClipboardObject();
    if (m_pDataObject && addRef)
        m_pDataObject->AddRef();
    return m_pDataObject;
}

void COleDataReader::BeginEnumFormats()
{
    EnsureClipboardObject();
    if (m_pEnumerator) {
        m_pEnumerator->Release();
        m_pEnumerator = nullptr;
    }
    if (m_pDataObject && FAILED(m_pDataObject->EnumFormatEtc(DATADIR_GET, &m_pEnumerator)))
        m_pEnumerator = nullptr;
}

BOOL COleDataReader::GetNextFormat(FORMATETC* format)
{
    if (!m_pEnumerator)
        return FALSE;
    if (m_pEnumerator->Next(1, format, nullptr) == S_OK)
        return TRUE;
    m_pEnumerator->Release();
    m_pEnumerator = nullptr;
    return FALSE;
}

BOOL COleDataReader::HasFormat(CLIPFORMAT format, FORMATETC* record)
{
    if (m_bClipboardMode)
        return IsClipboardFormatAvailable(format);
    if (!m_pDataObject)
        return FALSE;
    FORMATETC fallback = YexDefaultFormatEtc(format);
    return m_pDataObject->QueryGetData(record ? record : &fallback) == S_OK;
}

BOOL COleDataReader::GetData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* record)
{
    EnsureClipboardObject();
    if (!m_pDataObject)
        return FALSE;
    FORMATETC fallback = YexDefaultFormatEtc(format);
    return SUCCEEDED(m_pDataObject->GetData(record ? record : &fallback, medium));
}

HGLOBAL COleDataReader::GetDataAsGlobal(CLIPFORMAT format, FORMATETC* record)
{
    EnsureClipboardObject();
    if (!m_pDataObject)
        return nullptr;
    FORMATETC fallback = YexDefaultFormatEtc(format, GlobalMedia);
    FORMATETC* request = record ? record : &fallback;
    STGMEDIUM medium{};
    if (FAILED(m_pDataObject->GetData(request, &medium)))
        return nullptr;
    if (!IsGlobalMedium(medium.tymed)) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    if (!TakeOwnership(request->cfFormat, &medium))
        return nullptr;
    return medium.hGlobal;
}

CFile* COleDataReader::GetFileData(CLIPFORMAT format, FORMATETC* record)
{
    EnsureClipboardObject();
    if (!m_pDataObject)
        return nullptr;
    FORMATETC fallback = YexDefaultFormatEtc(format, FileMedia);
    FORMATETC* request = record ? record : &fallback;
    STGMEDIUM medium{};
    if (FAILED(m_pDataObject->GetData(request, &medium)))
        return nullptr;
    if (!TakeOwnership(request->cfFormat, &medium))
        return nullptr;
    try {
        return FileOverMedium(&medium).release();
    } catch (...) {
        YexConsumeCurrentException();
        return nullptr;
    }
}

} // namespace Ryk
