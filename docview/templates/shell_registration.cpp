// The entries under HKEY_CLASSES_ROOT that let the shell open, print and make files of the
// application's document types.
#include <corvexwin/docview/doc_manager.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/ole/server_registration.h>

#include <shellapi.h>

#include <vector>

namespace Ryk {

namespace {

constexpr LONG ClassValueCapacity = 520;

const wchar_t* const Verbs[] = {L"open", L"print", L"printto"};

const wchar_t DdeOpen[] = L"[open(\"%1\")]";
const wchar_t DdePrint[] = L"[print(\"%1\")]";
const wchar_t DdePrintTo[] = L"[printto(\"%1\",\"%2\",\"%3\",\"%4\")]";

/// What registration writes for one template.
struct CFileType {
    CString id;
    CString name;
    CString extension;
    bool mdi;
};

CFileType FileTypeOf(const CDocTemplate& docTemplate)
{
    CFileType type;
    docTemplate.GetDocString(type.id, CDocTemplate::regFileTypeId);
    if (!docTemplate.GetDocString(type.name, CDocTemplate::regFileTypeName))
        type.name = type.id;
    docTemplate.GetDocString(type.extension, CDocTemplate::filterExt);
    CString windowTitle;
    type.mdi =
        !docTemplate.GetDocString(windowTitle, CDocTemplate::windowTitle) || windowTitle.IsEmpty();
    return type;
}

CString KeyOf(const wchar_t* format, const wchar_t* first, const wchar_t* second = nullptr)
{
    CString key;
    key.Format(format, first, second);
    return key;
}

CString VerbKey(const CString& id, const wchar_t* verb, const wchar_t* kind)
{
    CString key;
    key.Format(L"%s\\shell\\%s\\%s", static_cast<const wchar_t*>(id), verb, kind);
    return key;
}

/// The program's path as a command line starts with it: a space would start another program.
CString ProgramForCommand(const CString& path)
{
    if (path.Find(L' ') < 0)
        return path;
    CString quoted = L"\"";
    quoted += path;
    quoted += L"\"";
    return quoted;
}

/// The extension is free, or already ours.
bool MayTakeExtension(const CFileType& type)
{
    wchar_t current[ClassValueCapacity / sizeof(wchar_t)] = L"";
    LONG bytes = ClassValueCapacity;
    if (RegQueryValueW(HKEY_CLASSES_ROOT, type.extension, current, &bytes) != ERROR_SUCCESS)
        return true;
    return current[0] == L'\0' || type.id == current;
}

CString IconValue(const CString& path, int index)
{
    CString icon = path;
    const HINSTANCE module = YexGetInstanceHandle();
    if (const HICON found = ExtractIconW(module, path, index)) {
        DestroyIcon(found);
        CString suffix;
        suffix.Format(L",%d", index);
        icon += suffix;
    } else {
        icon += L",0";
    }
    return icon;
}

struct CRegistryEntry {
    CString key;
    CString value;
};

/// The keys of the type in the order in which they are written.
std::vector<CRegistryEntry> EntriesOf(const CFileType& type, const CString& path, int index,
                                      BOOL compatibility)
{
    const CString program = ProgramForCommand(path);
    const CString withDde = program + L" /dde";
    std::vector<CRegistryEntry> entries;
    entries.push_back({type.id, type.name});
    if (compatibility)
        entries.push_back({KeyOf(L"%s\\DefaultIcon", type.id), IconValue(path, index)});
    if (type.mdi) {
        entries.push_back({VerbKey(type.id, L"open", L"ddeexec"), DdeOpen});
        if (compatibility) {
            entries.push_back({VerbKey(type.id, L"print", L"ddeexec"), DdePrint});
            entries.push_back({VerbKey(type.id, L"printto", L"ddeexec"), DdePrintTo});
        }
    }
    if (type.mdi && compatibility) {
        entries.push_back({VerbKey(type.id, L"open", L"command"), withDde});
        entries.push_back({VerbKey(type.id, L"print", L"command"), withDde});
        entries.push_back({VerbKey(type.id, L"printto", L"command"), withDde});
    } else {
        entries.push_back({VerbKey(type.id, L"open", L"command"), program + L" \"%1\""});
        if (compatibility) {
            entries.push_back({VerbKey(type.id, L"print", L"command"), program + L" /p \"%1\""});
            entries.push_back({VerbKey(type.id, L"printto", L"command"),
                               program + L" /pt \"%1\" \"%2\" \"%3\" \"%4\""});
        }
    }
    return entries;
}

void RegisterFileType(const CFileType& type, const CString& path, int index, BOOL compatibility)
{
    for (const CRegistryEntry& entry : EntriesOf(type, path, index, compatibility)) {
        if (!YexSetClassKeyValue(entry.value, entry.key))
            return;
    }
    if (type.extension.IsEmpty() || !MayTakeExtension(type))
        return;
    if (!YexSetClassKeyValue(type.id, type.extension))
        return;
    if (compatibility)
        YexSetClassKeyValue(L"", KeyOf(L"%s\\ShellNew", type.extension), L"NullFile");
}

void UnregisterFileType(const CFileType& type)
{
    YexDeleteClassKeyPath(KeyOf(L"%s\\DefaultIcon", type.id));
    if (type.mdi) {
        for (const wchar_t* verb : Verbs)
            YexDeleteClassKeyPath(VerbKey(type.id, verb, L"ddeexec"));
    }
    for (const wchar_t* verb : Verbs)
        YexDeleteClassKeyPath(VerbKey(type.id, verb, L"command"));
    if (!type.extension.IsEmpty() && MayTakeExtension(type)) {
        YexDeleteClassKeyPath(KeyOf(L"%s\\ShellNew", type.extension));
        YexDeleteClassKeyPath(type.extension);
    }
}

} // namespace

BOOL YexSetClassKeyValue(const wchar_t* value, const wchar_t* key, const wchar_t* valueName)
{
    const DWORD characters = lstrlenW(value);
    if (!valueName) {
        return RegSetValueW(HKEY_CLASSES_ROOT, key, REG_SZ, value, characters * sizeof(wchar_t)) ==
               ERROR_SUCCESS;
    }
    HKEY opened = nullptr;
    if (RegCreateKeyW(HKEY_CLASSES_ROOT, key, &opened) != ERROR_SUCCESS)
        return FALSE;
    const auto data = reinterpret_cast<const BYTE*>(value);
    const bool written = RegSetValueExW(opened, valueName, 0, REG_SZ, data,
                                        (characters + 1) * sizeof(wchar_t)) == ERROR_SUCCESS;
    return RegCloseKey(opened) == ERROR_SUCCESS && written;
}

void CDocManager::RegisterShellFileTypes(BOOL compatibility)
{
    CString path;
    YexGetModuleShortFileName(YexGetInstanceHandle(), path);
    int index = 0;
    for (YEX_POSITION position = GetFirstDocTemplatePosition(); position;) {
        const CFileType type = FileTypeOf(*GetNextDocTemplate(position));
        ++index;
        if (!type.id.IsEmpty())
            RegisterFileType(type, path, index, compatibility);
    }
}

void CDocManager::UnregisterShellFileTypes()
{
    for (YEX_POSITION position = GetFirstDocTemplatePosition(); position;) {
        const CFileType type = FileTypeOf(*GetNextDocTemplate(position));
        if (!type.id.IsEmpty())
            UnregisterFileType(type);
    }
}

} // namespace Ryk
