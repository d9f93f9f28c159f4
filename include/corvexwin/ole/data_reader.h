// Reading data out of a COM data object: one that a caller hands over, or the clipboard's.
#pragma once

#include <corvexwin/core/api.h>

#include <objidl.h>

namespace Ryk {

class CFile;

/// Not a COM object: it lives on the stack or as a member. In clipboard mode, availability is
/// asked of the clipboard directly, and the clipboard's data object is fetched only when data
/// is read. No operation raises, except through the file classes that GetFileData makes.
class YEX_API COleDataReader : CNonCopyable {
public:
    COleDataReader() = default;
    ~COleDataReader() { Release(); }

    /// With `autoRelease`, the reader takes over the caller's reference and releases it.
    void Attach(IDataObject* dataObject, BOOL autoRelease = TRUE);
    /// Hands the data object, and its reference, to the caller.
    IDataObject* Detach();
    void Release();
    /// Reads the clipboard from now on. The reader should be empty.
    BOOL AttachClipboard();
    /// Fetches the clipboard's data object in clipboard mode; a failure leaves all as it was.
    void EnsureClipboardObject();
    /// Null when there is none.
    IDataObject* GetIDataObject(BOOL addRef);
    /// TRUE after AttachClipboard, until the reader is released or given another object.
    BOOL IsClipboardMode() const noexcept { return m_bClipboardMode; }

    void BeginEnumFormats();
    /// The caller frees the target device of each format. FALSE at the end.
    BOOL GetNextFormat(FORMATETC* format);

    // A null record stands for the format's content, every index and any medium.

    BOOL HasFormat(CLIPFORMAT format, FORMATETC* record = nullptr);
    /// The caller releases the medium.
    BOOL GetData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* record = nullptr);
    /// Global memory, or a metafile picture, that the caller owns. Null on failure.
    HGLOBAL GetDataAsGlobal(CLIPFORMAT format, FORMATETC* record = nullptr);
    /// A new file over the data, which the caller deletes. Null on failure.
    CFile* GetFileData(CLIPFORMAT format, FORMATETC* record = nullptr);

private:
    IDataObject* m_pDataObject = nullptr;
    IEnumFORMATETC* m_pEnumerator = nullptr;
    BOOL m_bClipboardMode = FALSE;
    BOOL m_bAutoRelease = TRUE;
};

/// The record for a format's content, every index and the media asked for.
YEX_API FORMATETC YexDefaultFormatEtc(CLIPFORMAT format, DWORD media = static_cast<DWORD>(-1));

} // namespace Ryk
