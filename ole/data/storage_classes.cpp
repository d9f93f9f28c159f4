// Converting the class of a stored object, and treating one class as another.
#include <corvexwin/ole/data_helpers.h>

#include <corvexwin/core/owned_handle.h>

#include "ole/data/task_memory.h"

#include <cwchar>
#include <iterator>

namespace Ryk {
namespace {

/// The text of a class id in braces, as the registry writes it, with its terminator.
constexpr int ClassIdTextLength = 39;
constexpr wchar_t ClassKeysPrefix[] = L"CLSID\\";

HRESULT RegisterUserType(REFCLSID classId, const wchar_t* userTypeName)
{
    wchar_t keyPath[std::size(ClassKeysPrefix) + ClassIdTextLength] = {};
    std::wcscpy(keyPath, ClassKeysPrefix);
    if (!StringFromGUID2(classId, keyPath + std::wcslen(ClassKeysPrefix), ClassIdTextLength))
        return E_FAIL;

    COwnedRegistryKey key;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, key.Receive(), nullptr) != ERROR_SUCCESS)
        return E_FAIL;
    const auto bytes = static_cast<DWORD>((std::wcslen(userTypeName) + 1) * sizeof(wchar_t));
    const LONG written = RegSetValueExW(key.Get(), nullptr, 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(userTypeName), bytes);
    return written == ERROR_SUCCESS ? S_OK : E_FAIL;
}

} // namespace

HRESULT YexConvertStorageClass(REFCLSID newClassId, IStorage* storage) noexcept
{
    CLSID oldClassId{};
    HRESULT result = ReadClassStg(storage, &oldClassId);
    if (FAILED(result))
        return result;
    CLIPFORMAT format = 0;
    CTaskMemText oldUserType;
    ReadFmtUserTypeStg(storage, &format, oldUserType.Receive());

    CTaskMemText newUserType;
    OleRegGetUserType(newClassId, USERCLASSTYPE_FULL, newUserType.Receive());
    const wchar_t* userType = newUserType.Get() ? newUserType.Get() : L"";

    result = WriteClassStg(storage, newClassId);
    if (FAILED(result))
        return result;
    result = WriteFmtUserTypeStg(storage, format, const_cast<LPOLESTR>(userType));
    if (SUCCEEDED(result))
        result = SetConvertStg(storage, TRUE);
    if (FAILED(result)) {
        WriteClassStg(storage, oldClassId);
        WriteFmtUserTypeStg(storage, format, oldUserType.Get());
    }
    return result;
}

HRESULT YexTreatAsClass(REFCLSID newClassId, const wchar_t* userTypeName,
                        REFCLSID oldClassId) noexcept
{
    HRESULT result = CoTreatAsClass(oldClassId, newClassId);
    if (FAILED(result) && userTypeName) {
        RegisterUserType(oldClassId, userTypeName);
        result = CoTreatAsClass(oldClassId, newClassId);
    }
    return result;
}

} // namespace Ryk
