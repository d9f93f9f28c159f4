// The insert-object dialog that offers only the servers of document objects, or controls too.
#include <corvexwin/ole/ole_dialogs.h>

#include <corvex/memory.h>
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/resource_ids.h>

#include <cstring>
#include <cwchar>

namespace Ryk {
namespace {

constexpr UINT FirstExclusionCapacity = 16;
constexpr UINT ExclusionGrowth = 4;
/// Key names are read into 522 bytes.
constexpr DWORD KeyNameLength = 522 / sizeof(wchar_t);
constexpr int ClassIdLength = 39;
constexpr int KeyPathLength = 64;

bool HasSubkey(HKEY parent, const wchar_t* name)
{
    COwnedRegistryKey key;
    return RegOpenKeyExW(parent, name, 0, KEY_READ, key.Receive()) == ERROR_SUCCESS;
}

/// Classes that a user can insert but whose server shows no document objects.
bool IsInsertableWithoutDocumentObject(HKEY classes, const wchar_t* name)
{
    COwnedRegistryKey key;
    if (RegOpenKeyExW(classes, name, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return false;
    const bool insertable =
        HasSubkey(key.Get(), L"Insertable") || HasSubkey(key.Get(), L"Ole1Class");
    return insertable && !HasSubkey(key.Get(), L"DocObject");
}

} // namespace

void COleInsertDialog::AddClassToExclusionList(REFCLSID classId)
{
    if (m_record.cClsidExclude == m_nExclusionCapacity) {
        const UINT capacity =
            m_nExclusionCapacity ? m_nExclusionCapacity * ExclusionGrowth : FirstExclusionCapacity;
        auto* grown = static_cast<CLSID*>(YexAllocate(sizeof(CLSID) * capacity));
        if (m_record.cClsidExclude)
            std::memcpy(grown, m_record.lpClsidExclude, sizeof(CLSID) * m_record.cClsidExclude);
        Cvx::doFree(m_record.lpClsidExclude);
        m_record.lpClsidExclude = grown;
        m_nExclusionCapacity = capacity;
    }
    m_record.lpClsidExclude[m_record.cClsidExclude++] = classId;
}

void COleInsertDialog::ExcludeClassesWithoutDocumentObjects()
{
    COwnedRegistryKey classes;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID", 0, KEY_READ, classes.Receive()) != ERROR_SUCCESS)
        return;
    wchar_t name[KeyNameLength];
    for (DWORD index = 0; RegEnumKeyW(classes.Get(), index, name, KeyNameLength) == ERROR_SUCCESS;
         ++index) {
        CLSID classId{};
        if (IsInsertableWithoutDocumentObject(classes.Get(), name) &&
            SUCCEEDED(CLSIDFromString(name, &classId)))
            AddClassToExclusionList(classId);
    }
}

BOOL COleInsertDialog::AcceptsChosenFile()
{
    CLSID classId{};
    if (FAILED(GetClassFile(m_record.lpszFile, &classId)))
        return FALSE;
    wchar_t text[ClassIdLength];
    StringFromGUID2(classId, text, ClassIdLength);
    wchar_t path[KeyPathLength];
    _snwprintf(path, KeyPathLength, L"CLSID\\%s\\DocObject", text);
    path[KeyPathLength - 1] = L'\0';
    return HasSubkey(HKEY_CLASSES_ROOT, path);
}

int COleInsertDialog::RunFiltered()
{
    for (;;) {
        const int result = DoModal();
        if (result != IDOK || GetSelectionType() != InsertFromFile || AcceptsChosenFile())
            return result;
        if (YexMessageBoxById(YEX_STR_NOT_DOCUMENT_OBJECT_FILE, MB_RETRYCANCEL | MB_ICONHAND) !=
            IDRETRY)
            return IDCANCEL;
    }
}

int COleInsertDialog::DoModalFiltered(Filter filter)
{
    if (filter == ControlsOnly)
        m_record.dwFlags |= IOF_SHOWINSERTCONTROL | IOF_SELECTCREATECONTROL;
    if (filter != DocumentObjectsOnly)
        return DoModal();

    m_record.dwFlags |= IOF_DISABLELINK | IOF_DISABLEDISPLAYASICON;
    const UINT savedCount = m_record.cClsidExclude;
    CLSID* const savedList = m_record.lpClsidExclude;
    m_record.cClsidExclude = 0;
    m_record.lpClsidExclude = nullptr;
    m_nExclusionCapacity = 0;
    const CScopeExit restore([&] {
        Cvx::doFree(m_record.lpClsidExclude);
        m_record.lpClsidExclude = savedList;
        m_record.cClsidExclude = savedCount;
        m_nExclusionCapacity = 0;
    });
    ExcludeClassesWithoutDocumentObjects();
    return RunFiltered();
}

} // namespace Ryk
