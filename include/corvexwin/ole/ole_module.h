// What a module and its threads need of OLE: starting and ending it, the locks that keep a server
// running, the clipboard formats of compound documents and the copying of texts for COM.
#pragma once

#include <corvexwin/core/local_values.h>

#include <objbase.h>

namespace Ryk {

class COleDataSource;
class CString;
class CView;

/// The process's OLE state.
class YEX_API _YEX_OLE_STATE : public CNoTrackObject {
public:
    ~_YEX_OLE_STATE() override;

    /// The view that an item is being activated in, while it runs its verb.
    CView* m_pActivationView = nullptr;
    /// What this process has put on the clipboard, or null. Not owned.
    COleDataSource* m_pClipboardSource = nullptr;
};

/// Made on first use. Raises Cvx::CMemoryException.
YEX_API _YEX_OLE_STATE* YexGetOleState();

/// Starts OLE on the calling thread of a program. In a DLL, OLE belongs to the host and is left
/// alone. FALSE when the system refuses.
YEX_API BOOL YexInitializeOle();
/// Withdraws the module's class objects and, unless `justRevoke`, ends what YexInitializeOle
/// started.
YEX_API void YexUninitializeOle(BOOL justRevoke);
/// The hook with which a thread frees its resources: with `terminate`, YexUninitializeOle;
/// otherwise unused COM DLLs are freed, at most once a minute.
YEX_API void YexOleTermOrFreeLib(BOOL terminate, BOOL justRevoke);

// The current module's OLE locks: its live objects and its clients' locks.

YEX_API LONG YexAddOleLock();
/// The last lock ends an application that the user does not control.
YEX_API LONG YexRemoveOleLock();
YEX_API BOOL YexHasNoOleLocks();
YEX_API void YexOnLastOleLockReleased();

/// TRUE: the user, and not an OLE client, controls the application.
YEX_API void YexSetOleUserControl(BOOL userControl);
YEX_API BOOL YexGetOleUserControl();

/// Removes the first "/name" or "-name" from the text in place. A longer word that starts with
/// the name also matches, and keeps its other letters. FALSE when there is none.
YEX_API BOOL YexRemoveCommandLineOption(wchar_t* commandLine, const wchar_t* name);

/// The clipboard formats that compound documents exchange, registered when the library loads.
enum class OleClipboardFormat {
    Native,
    OwnerLink,
    ObjectLink,
    EmbeddedObject,
    EmbedSource,
    LinkSource,
    ObjectDescriptor,
    LinkSourceDescriptor,
    FileName,
    FileNameW,
    RichTextFormat,
    RichEditObjects,
    Count
};

YEX_API CLIPFORMAT YexGetOleClipboardFormat(OleClipboardFormat format);

// Copies in COM task memory, for the caller to free with CoTaskMemFree. Null for null, or when
// there is no memory.

YEX_API wchar_t* YexCopyStringToTaskMem(const wchar_t* text);
YEX_API char* YexCopyAnsiToTaskMem(const char* text);
/// Converted with the system's code page.
YEX_API wchar_t* YexCopyAnsiToTaskMemWide(const char* text);
YEX_API char* YexCopyWideToTaskMemAnsi(const wchar_t* text);

/// Every character of the BSTR, zero characters too. Raises Cvx::CMemoryException.
YEX_API void YexBstrToString(CString* string, BSTR text);

} // namespace Ryk
