// The root of the class tree, and what is known of a class at run time.
#pragma once

#include <corvexwin/core/api.h>

#include <cstddef>
#include <type_traits>

namespace Ryk {

class CArchive;
class CDebugDumpContext;
class CObject;

/// The record of a class. There is one for each class, so records are compared by address.
struct YEX_API CRuntimeClass {
    static constexpr UINT NotSerializable = 0xFFFF;

    /// Null when the class is not creatable, or when a base-library exception (such as lack of
    /// memory) ends the creation. Framework exceptions pass.
    CObject* CreateObject() const;

    /// TRUE also for the class itself. May be called on null, which gives FALSE.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;

    const char* m_pszName;
    int m_nSize;
    UINT m_nSchema;
    CObject* (*m_pfnCreate)();
    CRuntimeClass* (*m_pfnGetBase)();
    CRuntimeClass* m_pNextInList;
};

class YEX_API CObject {
public:
    using ThisClass = CObject;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    static CRuntimeClass* GetThisClass();
    virtual CRuntimeClass* GetRuntimeClass() const;
    /// Derived objects that close something, such as files, may let a failure out.
    virtual ~CObject() noexcept(false);

    /// Stores or loads the object, as the archive says.
    virtual void Serialize(CArchive& archive);
    /// Hooks for an application's own diagnostics.
    virtual void CheckValid() const;
    virtual void Dump(CDebugDumpContext& context) const;

    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;
    BOOL IsSerializable() const;

    /// Objects lie in base-library memory, whichever module makes or deletes them.
    static void* operator new(std::size_t bytes);
    static void* operator new[](std::size_t bytes) { return operator new(bytes); }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* block) noexcept;
    static void operator delete[](void* block) noexcept { operator delete(block); }
    static void operator delete(void*, void*) noexcept {}

protected:
    CObject() = default;
};

/// The object when it is of the class or derived from it; otherwise null. Accepts null.
YEX_API CObject* YexDynamicDownCast(const CRuntimeClass* runtimeClass, CObject* object);

template <class Class>
Class* YexDynamicDownCast(CObject* object)
{
    static_assert(std::is_same_v<typename Class::ThisClass, Class>, "The class has no record.");
    return static_cast<Class*>(YexDynamicDownCast(Class::GetThisClass(), object));
}

/// Registers a class in the current module state, so that archives can find it by name.
YEX_API void YexClassInit(CRuntimeClass* runtimeClass);

/// Registers a class while its module starts.
struct YEX_CLASSINIT {
    explicit YEX_CLASSINIT(CRuntimeClass* runtimeClass) { YexClassInit(runtimeClass); }
};

} // namespace Ryk

// One of the following macros stands first in the body of a class. What follows it is private.

/// A class without a record of its own. It needs this line only if it has maps.
#define YEX_DERIVED_CLASS(Class, Base)                                                             \
public:                                                                                            \
    using ThisClass = Class;                                                                       \
    using BaseClass = Base;                                                                        \
                                                                                                   \
private:

/// A class that IsKindOf can test for.
#define YEX_RUNTIME_CLASS(Class, Base)                                                             \
    YEX_DETAIL_INLINE_CLASS(Class, Base, ::Ryk::CRuntimeClass::NotSerializable, nullptr)

/// A class whose objects can also be made from its record, by the default constructor.
#define YEX_CREATABLE_CLASS(Class, Base)                                                           \
    YEX_DETAIL_INLINE_CLASS(Class, Base, ::Ryk::CRuntimeClass::NotSerializable, YEX_DETAIL_CREATOR)

/// A class whose objects can also be loaded from an archive.
#define YEX_SERIAL_CLASS(Class, Base, schema)                                                      \
    YEX_DETAIL_INLINE_CLASS(Class, Base, schema, YEX_DETAIL_CREATOR)                               \
    static inline const ::Ryk::YEX_CLASSINIT s_registration{GetThisClass()};

/// A class that a DLL exports. Its record must exist only once, in that DLL: one of the three
/// YEX_DEFINE_ macros, in a source file, says of which kind it is.
#define YEX_EXPORTED_CLASS(Class, Base)                                                            \
    YEX_DERIVED_CLASS(Class, Base)                                                                 \
public:                                                                                            \
    static ::Ryk::CRuntimeClass* GetThisClass();                                                   \
    ::Ryk::CRuntimeClass* GetRuntimeClass() const override;                                        \
                                                                                                   \
private:

#define YEX_DEFINE_CLASS(Class)                                                                    \
    YEX_DETAIL_DEFINE_CLASS(Class, ::Ryk::CRuntimeClass::NotSerializable, nullptr)

#define YEX_DEFINE_CREATABLE_CLASS(Class)                                                          \
    YEX_DETAIL_DEFINE_CLASS(Class, ::Ryk::CRuntimeClass::NotSerializable, YEX_DETAIL_CREATOR)

#define YEX_DEFINE_SERIAL_CLASS(Class, schema)                                                     \
    YEX_DETAIL_DEFINE_CLASS(Class, schema, YEX_DETAIL_CREATOR)                                     \
    static const ::Ryk::YEX_CLASSINIT registrationOf##Class{Class::GetThisClass()};

// clang-format off
#define YEX_DETAIL_CREATOR []() -> ::Ryk::CObject* { return new ThisClass; }

// The base's getter is reached through a lambda because an imported address is not a constant.
#define YEX_DETAIL_RETURN_RECORD(Class, schema, creator)                                           \
    static_assert(std::is_base_of_v<BaseClass, Class>);                                            \
    static constinit ::Ryk::CRuntimeClass record{                                                  \
        #Class, sizeof(Class), schema, creator, [] { return BaseClass::GetThisClass(); }, nullptr};\
    return &record;

#define YEX_DETAIL_INLINE_CLASS(Class, Base, schema, creator)                                      \
    YEX_DERIVED_CLASS(Class, Base)                                                                 \
public:                                                                                            \
    static ::Ryk::CRuntimeClass* GetThisClass()                                                    \
    {                                                                                              \
        YEX_DETAIL_RETURN_RECORD(Class, schema, creator)                                           \
    }                                                                                              \
    ::Ryk::CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }              \
                                                                                                   \
private:

#define YEX_DETAIL_DEFINE_CLASS(Class, schema, creator)                                            \
    ::Ryk::CRuntimeClass* Class::GetThisClass()                                                    \
    {                                                                                              \
        YEX_DETAIL_RETURN_RECORD(Class, schema, creator)                                           \
    }                                                                                              \
    ::Ryk::CRuntimeClass* Class::GetRuntimeClass() const { return GetThisClass(); }
// clang-format on
