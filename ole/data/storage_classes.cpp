// Converting the class of a stored object, and treating one class as another.
#include <corvexwin/ole/data_helpers.h>

#include <corvexwin/core/owned_handle.h>

namespace Ryk {
namespace {

/// The text of a class id in braces, as the registry writes it.
constexpr int ClassIdTextLength = 39;

class CTaskText : CNonCopyable {
public:
    ~CTaskText() { CoTaskMemFree(m_pText); }
    wchar_t** Receive() noexcept { return &m_pText; }
    wchar_t* Get() const noexcept { return m_pText; }

private:
    wchar_t* m_pText = nullptr;
};

HRESULT RegisterUserType(REFCLSID classId, const wchar_t* userTypeName)
{
    wchar_t idText[ClassIdTextLength];
    if (!StringFromGUID2(classId, idText, ClassIdTextLength))
        return E_FAIL;
    wchar_t keyPath[ClassIdTextLength + 8] = L"CLSID\\";
    lstrcatW(keyPath, idText);

    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return E_FAIL;
    const DWORD bytes = static_cast<DWORD>((lstrlenW(userTypeName) + 1) * sizeof(wchar_t));
    const LONG written =
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(userTypeName), bytes);
    RegCloseKey(key);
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
    CTaskText oldUserType;
    ReadFmtUserTypeStg(storage, &format, oldUserType.Receive());

    CTaskText newUserType;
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
