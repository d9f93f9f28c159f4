#include <support/import_patch.h>
#include <support/registry_entries.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/ole/ole_dialogs.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Ryk;
using namespace Test;

namespace {

// {6A1B7C2D-0001-4E5F-9A8B-0C1D2E3F4A51} and its neighbours.
constexpr CLSID InsertableOnly = {
    0x6a1b7c2d, 0x0001, 0x4e5f, {0x9a, 0x8b, 0x0c, 0x1d, 0x2e, 0x3f, 0x4a, 0x51}};
constexpr CLSID InsertableDocument = {
    0x6a1b7c2d, 0x0002, 0x4e5f, {0x9a, 0x8b, 0x0c, 0x1d, 0x2e, 0x3f, 0x4a, 0x51}};
constexpr CLSID OldInsertable = {
    0x6a1b7c2d, 0x0003, 0x4e5f, {0x9a, 0x8b, 0x0c, 0x1d, 0x2e, 0x3f, 0x4a, 0x51}};
constexpr CLSID NotInsertable = {
    0x6a1b7c2d, 0x0004, 0x4e5f, {0x9a, 0x8b, 0x0c, 0x1d, 0x2e, 0x3f, 0x4a, 0x51}};

/// A class registered for the scope with the given subkeys.
class RegisteredClass : CNonCopyable {
public:
    RegisteredClass(REFCLSID classId, std::vector<std::wstring> subkeys) : m_key(ClassKey(classId))
    {
        for (const std::wstring& subkey : subkeys) {
            COwnedRegistryKey key;
            REQUIRE(RegCreateKeyExW(HKEY_CLASSES_ROOT, (m_key + L"\\" + subkey).c_str(), 0, nullptr,
                                    0, KEY_WRITE, nullptr, key.Receive(),
                                    nullptr) == ERROR_SUCCESS);
        }
    }
    ~RegisteredClass() { RegDeleteTreeW(HKEY_CLASSES_ROOT, m_key.c_str()); }

private:
    std::wstring m_key;
};

struct InsertScript {
    std::vector<OLEUIINSERTOBJECTW> seen;
    std::vector<CLSID> excluded;
    /// Chosen on each run: a file to embed, else cancel.
    std::wstring file;
};

InsertScript* insert = nullptr;

UINT WINAPI StandInInsert(OLEUIINSERTOBJECTW* request)
{
    insert->seen.push_back(*request);
    insert->excluded.assign(request->lpClsidExclude,
                            request->lpClsidExclude + request->cClsidExclude);
    if (insert->file.empty())
        return OLEUI_CANCEL;
    request->dwFlags |= IOF_SELECTCREATEFROMFILE;
    lstrcpynW(request->lpszFile, insert->file.c_str(), static_cast<int>(request->cchFile));
    return OLEUI_OK;
}

bool Contains(const std::vector<CLSID>& classes, REFCLSID classId)
{
    return std::any_of(classes.begin(), classes.end(),
                       [&](const CLSID& each) { return IsEqualCLSID(each, classId); });
}

/// A compound file that names the class as its own.
void WriteCompoundFileOf(const ScratchFile& file, REFCLSID classId)
{
    IStorage* storage = nullptr;
    REQUIRE(SUCCEEDED(StgCreateDocfile(
        file.Path(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage)));
    WriteClassStg(storage, classId);
    storage->Release();
}

} // namespace

TEST_CASE("the document-object insert dialog leaves out the insertable classes of other servers")
{
    const RegisteredClass only(InsertableOnly, {L"Insertable"});
    const RegisteredClass document(InsertableDocument, {L"Insertable", L"DocObject"});
    const RegisteredClass old(OldInsertable, {L"Ole1Class"});
    const RegisteredClass plain(NotInsertable, {L"InprocServer32"});
    InsertScript script;
    insert = &script;
    const ImportPatch patch("oledlg.dll", "OleUIInsertObjectW", &StandInInsert);

    COleInsertDialog dialog;
    CHECK(dialog.m_record.cbStruct == 112);
    CHECK(dialog.DoModalFiltered(COleInsertDialog::DocumentObjectsOnly) == IDCANCEL);
    REQUIRE(script.seen.size() == 1);
    CHECK(script.seen[0].dwFlags ==
          (IOF_SELECTCREATENEW | IOF_DISABLELINK | IOF_DISABLEDISPLAYASICON));
    CHECK(Contains(script.excluded, InsertableOnly));
    CHECK(Contains(script.excluded, OldInsertable));
    CHECK_FALSE(Contains(script.excluded, InsertableDocument));
    CHECK_FALSE(Contains(script.excluded, NotInsertable));
    // The list lives only for the run.
    CHECK(dialog.m_record.cClsidExclude == 0);
    CHECK(dialog.m_record.lpClsidExclude == nullptr);

    COleInsertDialog controls;
    CHECK(controls.DoModalFiltered(COleInsertDialog::ControlsOnly) == IDCANCEL);
    CHECK(script.seen.back().dwFlags ==
          (IOF_SELECTCREATENEW | IOF_SHOWINSERTCONTROL | IOF_SELECTCREATECONTROL));
    CHECK(script.excluded.empty());
}

TEST_CASE("a file that no document-object server opens is refused, and retrying runs again")
{
    const RegisteredClass document(InsertableDocument, {L"Insertable", L"DocObject"});
    InsertScript script;
    insert = &script;
    const ImportPatch patch("oledlg.dll", "OleUIInsertObjectW", &StandInInsert);

    const ScratchFile plainFile("not an object");
    script.file = plainFile.Path();
    {
        ExpectedBoxes boxes({IDRETRY, IDCANCEL});
        COleInsertDialog dialog;
        CHECK(dialog.DoModalFiltered(COleInsertDialog::DocumentObjectsOnly) == IDCANCEL);
        CHECK(script.seen.size() == 2);
        CHECK(boxes.Texts() == std::vector<std::wstring>(
                                   2, L"The file is not supported by a Document Object server."));
        CHECK(boxes.Shown()[0].type == (MB_RETRYCANCEL | MB_ICONHAND));
    }

    const ScratchFile documentFile("");
    WriteCompoundFileOf(documentFile, InsertableDocument);
    script.file = documentFile.Path();
    script.seen.clear();
    COleInsertDialog dialog;
    CHECK(dialog.DoModalFiltered(COleInsertDialog::DocumentObjectsOnly) == IDOK);
    CHECK(script.seen.size() == 1);
    CHECK(dialog.GetSelectionType() == COleInsertDialog::InsertFromFile);
    CHECK(std::wstring(dialog.m_szFileName) == documentFile.Path());
}

TEST_CASE("the insert dialog's flags say what the user chose")
{
    struct Case {
        DWORD flags;
        COleInsertDialog::Selection selection;
    };
    const Case cases[] = {
        {IOF_SELECTCREATENEW, COleInsertDialog::CreateNewItem},
        {IOF_SELECTCREATENEW | IOF_CHECKLINK, COleInsertDialog::CreateNewItem},
        {IOF_SELECTCREATEFROMFILE, COleInsertDialog::InsertFromFile},
        {IOF_SELECTCREATEFROMFILE | IOF_CHECKLINK, COleInsertDialog::LinkToFile},
    };
    for (const Case& each : cases) {
        COleInsertDialog dialog(each.flags);
        CHECK(dialog.GetSelectionType() == each.selection);
    }
}
