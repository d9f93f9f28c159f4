/*
 * Creates COM objects from in-process servers without CoCreateInstance. The class id becomes
 * registry text, the registry gives the path of the server's DLL, and the DLL's own
 * DllGetClassObject supplies a class factory that makes the instance. YexResolveShortcut builds on
 * this chain to load a shell link and read the path it points to. The GUID helpers at the end
 * format and compare ids.
 */
#include <corvexwin/core/file_paths.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/owned_handle.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

namespace Ryk {
namespace {

using COwnedKey = COwnedHandle<HKEY, RegCloseKey>;
using CGetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

constexpr DWORD LoadForReading = STGM_READ;

// The class and interfaces of a shell shortcut, written out because no import library of the
// system defines all of them.
constexpr CLSID ShellLinkClass = {
    0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID ShellLinkInterface = {
    0x000214F9, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID PersistFileInterface = {
    0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID ClassFactoryInterface = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// A key that cannot be opened gives an empty wrapper, so a caller can chain several opens and test
// only the last one.
COwnedKey OpenKey(HKEY parent, const wchar_t* name)
{
    COwnedKey key;
    if (RegOpenKeyW(parent, name, key.Receive()) != ERROR_SUCCESS)
        return {};
    return key;
}

// The shell's own attributes decide, not the file name extension.
bool IsShortcut(const wchar_t* path)
{
    SHFILEINFOW information{};
    return SHGetFileInfoW(path, 0, &information, sizeof(information), SHGFI_ATTRIBUTES) != 0 &&
           (information.dwAttributes & SFGAO_LINK) != 0;
}

} // namespace

BOOL YexGetInProcServerPath(const wchar_t* classId, CString& path)
{
    const COwnedKey classes = OpenKey(HKEY_CLASSES_ROOT, L"CLSID");
    const COwnedKey thisClass = classes ? OpenKey(classes.Get(), classId) : COwnedKey();
    const COwnedKey server = thisClass ? OpenKey(thisClass.Get(), L"InProcServer32") : COwnedKey();
    if (!server)
        return FALSE;

    // The registry counts in bytes, not characters: 260 characters are 520 bytes.
    LONG bytes = MAX_PATH * sizeof(wchar_t);
    wchar_t* text = path.GetBuffer(MAX_PATH);
    const bool read = RegQueryValueW(server.Get(), nullptr, text, &bytes) == ERROR_SUCCESS;
    // ReleaseBuffer measures the text up to its terminator, so the buffer needs one in either
    // case. After a failed read the path comes back empty.
    if (read)
        text[MAX_PATH - 1] = L'\0';
    else
        text[0] = L'\0';
    path.ReleaseBuffer();
    return read;
}

HRESULT YexGetInProcClassObject(REFCLSID classId, REFIID interfaceId, void** object)
{
    *object = nullptr;
    CString classText;
    YexFormatGuid(classText, classId);
    CString serverPath;
    if (!YexGetInProcServerPath(classText, serverPath))
        return REGDB_E_CLASSNOTREG;

    // The library stays loaded, because the object handed to the caller runs code inside it.
    const HMODULE server = LoadLibraryW(serverPath);
    if (!server)
        return REGDB_E_CLASSNOTREG;
    const auto getClassObject = reinterpret_cast<CGetClassObject>(
        reinterpret_cast<void*>(GetProcAddress(server, "DllGetClassObject")));
    if (!getClassObject)
        return CO_E_ERRORINDLL;
    return getClassObject(classId, interfaceId, object);
}

HRESULT YexCreateInProcInstance(REFCLSID classId, IUnknown* outer, REFIID interfaceId,
                                void** object)
{
    CInterfacePtr<IClassFactory> factory;
    const HRESULT found =
        YexGetInProcClassObject(classId, ClassFactoryInterface, factory.ReceiveVoid());
    if (FAILED(found))
        return found;
    // A non-null outer makes the new object part of an aggregate; YexResolveShortcut passes null
    // for a standalone one.
    return factory->CreateInstance(outer, interfaceId, object);
}

BOOL YexResolveShortcut(HWND owner, const wchar_t* path, wchar_t* target, int capacity)
{
    if (capacity > 0)
        target[0] = L'\0';
    if (!IsShortcut(path))
        return FALSE;

    // The order matters: the link object has to load the file before Resolve can look for its
    // target, and GetPath then reports what Resolve found. The owner window serves the dialogs
    // that Resolve may show.
    CInterfacePtr<IShellLinkW> link;
    if (FAILED(YexCreateInProcInstance(ShellLinkClass, nullptr, ShellLinkInterface,
                                       link.ReceiveVoid())))
        return FALSE;
    CInterfacePtr<IPersistFile> file;
    if (FAILED(file.QueryFrom(link.Get(), PersistFileInterface)) ||
        FAILED(file->Load(path, LoadForReading)) || FAILED(link->Resolve(owner, SLR_ANY_MATCH)))
        return FALSE;

    // A link without a target path is no success either.
    const HRESULT got = link->GetPath(target, capacity, nullptr, 0);
    // GetPath can return S_FALSE, which FAILED would let through, so anything but S_OK counts as
    // failure.
    if (got != S_OK || capacity <= 0 || target[0] == L'\0') {
        if (capacity > 0)
            target[0] = L'\0';
        return FALSE;
    }
    return TRUE;
}

void YexFormatGuid(CString& text, REFGUID guid)
{
    // ShellLinkClass, for example, gives {00021401-0000-0000-C000-000000000046}.
    text.Format(L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
}

BOOL YexIsEqualGuid(REFGUID guid1, REFGUID guid2) noexcept
{
    // 16 bytes make four words. They are copied out rather than read through a cast pointer, which
    // keeps clear of aliasing rules.
    constexpr size_t guidWords = sizeof(GUID) / sizeof(DWORD);
    DWORD words1[guidWords];
    DWORD words2[guidWords];
    std::memcpy(words1, &guid1, sizeof(words1));
    std::memcpy(words2, &guid2, sizeof(words2));
    for (size_t index = 0; index < std::size(words1); ++index) {
        if (words1[index] != words2[index])
            return FALSE;
    }
    return TRUE;
}

} // namespace Ryk
