// Settings of a program, kept under its key of the current user's "Software" in the registry.
//
//     const Cvx::CSetup<int> pageCount(L"Printing", L"PageCount", Cvx::SetupKind::Registry,
//                                      Cvx::RegistryView::Default, 48);
//     pageCount.Set(pageCount.Get() + 1);
//
// Making a setting touches no registry, so settings may be static objects of a DLL.
#pragma once

#include <corvex/errors.h>

#include <utility>

namespace Cvx {

namespace SetupKind {

/// A value of the registry. The only kind there is.
inline constexpr int Registry = 1;

} // namespace SetupKind

namespace RegistryView {

inline constexpr int Default = 0;
inline constexpr int Bits32 = 1;
inline constexpr int Bits64 = 2;

} // namespace RegistryView

/// Puts the program's settings under HKEY_CURRENT_USER\Software\subkey from now on. Until it is
/// called, and after it is called with null or "", they are under "Corvex\" and the program
/// file's name without its extension.
CVX_API void SetSetupRoot(const wchar_t* subkey);
/// The key under HKEY_CURRENT_USER\Software.
CVX_API CUnicodeString GetSetupRoot();

/// Guards the caches of every CCacheSetup and CCacheSetupEnum.
extern CVX_API CRITICAL_SECTION cacheSetupSection;

/// The text of one setting: the value `key` in the subkey `section` of the program's key.
class CVX_API CSetupBase {
public:
    /// Section and key must outlive the object.
    constexpr CSetupBase(const wchar_t* section, const wchar_t* key, int kind, int view) noexcept
        : m_pszSection(section), m_pszKey(key), m_nKind(kind), m_nView(view)
    {}
    CSetupBase(const CSetupBase&) = delete;
    CSetupBase& operator=(const CSetupBase&) = delete;
    virtual ~CSetupBase();

    const wchar_t* Section() const noexcept { return m_pszSection; }
    const wchar_t* Key() const noexcept { return m_pszKey; }

    /// False when the setting is not stored as text, and then leaves `text` alone.
    bool GetString(CUnicodeString& text) const;
    /// Raises CCheckException with ERR_CANT_STORE_SETTING when the text cannot be stored.
    void SetString(const CUnicodeString& text) const;

private:
    const wchar_t* m_pszSection;
    const wchar_t* m_pszKey;
    int m_nKind;
    int m_nView;
};

// How values are stored: bools as "1" or "0", numbers as decimal text. A text that does not
// read as the type gives false.

CVX_API bool SetupFromText(const CUnicodeString& text, bool& value) noexcept;
CVX_API bool SetupFromText(const CUnicodeString& text, int& value) noexcept;
CVX_API bool SetupFromText(const CUnicodeString& text, double& value) noexcept;
CVX_API bool SetupFromText(const CUnicodeString& text, CUnicodeString& value);
CVX_API CUnicodeString SetupToText(bool value);
CVX_API CUnicodeString SetupToText(int value);
CVX_API CUnicodeString SetupToText(double value);
CVX_API CUnicodeString SetupToText(const CUnicodeString& value);

/// A setting of type T: bool, int, double or CUnicodeString.
template <class T>
class CSetup : public CSetupBase {
public:
    CSetup(const wchar_t* section, const wchar_t* key, int kind, int view, T defaultValue)
        : CSetupBase(section, key, kind, view), m_default(std::move(defaultValue))
    {}

    /// The stored value; the default when none is stored or it does not read as a T.
    virtual T Get() const
    {
        T value = m_default;
        if (CUnicodeString text; GetString(text) && SetupFromText(text, value))
            return value;
        return m_default;
    }

    /// Raises CCheckException when the value cannot be stored.
    virtual void Set(const T& value) { SetString(SetupToText(value)); }

    const T& Default() const noexcept { return m_default; }

private:
    T m_default;
};

/// An int setting that stands for one of a set of choices.
class CSetupEnum : public CSetup<int> {
public:
    using CSetup<int>::CSetup;
};

namespace Detail {

/// A setting that reads the registry once, and then answers from its cache.
template <class Setting, class T>
class CCached : public Setting {
public:
    using Setting::Setting;

    T Get() const override
    {
        if (T cached; Cached(cached))
            return cached;
        T value = Setting::Get();
        Remember(value);
        return value;
    }

    void Set(const T& value) override
    {
        Setting::Set(value);
        Remember(value);
    }

private:
    bool Cached(T& value) const
    {
        EnterCriticalSection(&cacheSetupSection);
        const bool cached = m_bCached;
        if (cached)
            value = m_cache;
        LeaveCriticalSection(&cacheSetupSection);
        return cached;
    }

    void Remember(const T& value) const
    {
        // The copy may allocate; it is made before the lock is taken.
        T copy = value;
        EnterCriticalSection(&cacheSetupSection);
        std::swap(m_cache, copy);
        m_bCached = true;
        LeaveCriticalSection(&cacheSetupSection);
    }

    mutable T m_cache{};
    mutable bool m_bCached = false;
};

} // namespace Detail

/// A setting of type T (bool, int or CUnicodeString) that caches its value.
template <class T>
class CCacheSetup : public Detail::CCached<CSetup<T>, T> {
public:
    using Detail::CCached<CSetup<T>, T>::CCached;
};

class CCacheSetupEnum : public Detail::CCached<CSetupEnum, int> {
public:
    using Detail::CCached<CSetupEnum, int>::CCached;
};

/// "%0" is the section and key.
extern CVX_API const CError ERR_CANT_STORE_SETTING;

} // namespace Cvx
