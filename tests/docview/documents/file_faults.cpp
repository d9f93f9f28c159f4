#include "file_faults.h"

#include <support/import_patch.h>

#include <memory>

namespace Test {
namespace {

using ReplaceFileFunction = BOOL(WINAPI*)(const wchar_t*, const wchar_t*, const wchar_t*, DWORD,
                                          void*, void*);

FileCall failingKind = FileCall::Write;
int remaining = 0;
bool failed = false;
bool failingOn = false;
ReplaceFailure replaceFailure = ReplaceFailure::BothKept;

/// True when this call of the kind is the one that fails.
bool FailsNow(FileCall kind)
{
    if (kind != failingKind || remaining == 0)
        return false;
    if (--remaining == 0 && failingOn)
        remaining = 1;
    else if (remaining != 0)
        return false;
    failed = true;
    SetLastError(ERROR_ACCESS_DENIED);
    return true;
}

BOOL WINAPI FakeWriteFile(HANDLE file, const void* data, DWORD bytes, DWORD* written,
                          OVERLAPPED* overlapped)
{
    if (FailsNow(FileCall::Write))
        return FALSE;
    return WriteFile(file, data, bytes, written, overlapped);
}

BOOL WINAPI FakeFlushFileBuffers(HANDLE file)
{
    return !FailsNow(FileCall::Flush) && FlushFileBuffers(file);
}

BOOL WINAPI FakeMoveFileW(const wchar_t* from, const wchar_t* to)
{
    return !FailsNow(FileCall::Rename) && MoveFileW(from, to);
}

BOOL WINAPI FakeDeleteFileW(const wchar_t* name)
{
    return !FailsNow(FileCall::Delete) && DeleteFileW(name);
}

BOOL WINAPI FakeReplaceFileW(const wchar_t* target, const wchar_t* replacement,
                             const wchar_t* backup, DWORD flags, void* exclude, void* reserved)
{
    if (!FailsNow(FileCall::Rename))
        return ReplaceFileW(target, replacement, backup, flags, exclude, reserved);
    if (replaceFailure == ReplaceFailure::BothKept) {
        SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
        return FALSE;
    }
    MoveFileW(target, backup);
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
    return FALSE;
}

FARPROC WINAPI FakeGetProcAddress(HMODULE module, const char* name)
{
    const bool replace =
        HIWORD(reinterpret_cast<ULONG_PTR>(name)) && lstrcmpA(name, "ReplaceFileW") == 0;
    if (replace && replaceFailure == ReplaceFailure::Unavailable)
        return nullptr;
    if (replace)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(FakeReplaceFileW));
    return GetProcAddress(module, name);
}

} // namespace

struct FailingFileCalls::Patches {
    ImportPatch write{"kernel32.dll", "WriteFile", FakeWriteFile};
    ImportPatch flush{"kernel32.dll", "FlushFileBuffers", FakeFlushFileBuffers};
    ImportPatch move{"kernel32.dll", "MoveFileW", FakeMoveFileW};
    ImportPatch remove{"kernel32.dll", "DeleteFileW", FakeDeleteFileW};
    ImportPatch lookUp{"kernel32.dll", "GetProcAddress", FakeGetProcAddress};
};

FailingFileCalls::FailingFileCalls(FileCall kind, int failing, ReplaceFailure how, bool fromNth)
{
    failingKind = kind;
    remaining = failing;
    failed = false;
    failingOn = fromNth;
    replaceFailure = how;
    m_pPatches = new Patches;
}

FailingFileCalls::~FailingFileCalls()
{
    delete m_pPatches;
    remaining = 0;
}

bool FailingFileCalls::Failed() const
{
    return failed;
}

} // namespace Test
