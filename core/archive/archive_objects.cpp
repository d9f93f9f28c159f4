/*
 * Stores and loads object graphs, writing each object and class once and later mentions as an
 * index. Objects and classes share one numbering, in which 0 is null: storing maps pointer to
 * index, loading keeps an array from index to pointer. Both sides must hand out numbers in the
 * same order, or later tags name the wrong entry. WriteObject and ReadObject drive this and call
 * the objects' Serialize, which may come back here for nested objects.
 */
#include <corvexwin/core/archive.h>

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/maps.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>

#include <corvex/exceptions.h>

#include "load_nesting.h"

namespace Ryk {
namespace {

// Tags: a WORD, with the class bit for classes; indexes from BigIndex on follow as a DWORD.
constexpr WORD NullTag = 0x0000;
// Indexes up to 0x7FFE fit the WORD. 0x7FFF announces a DWORD, and with the class bit added it
// would also equal NewClassTag.
constexpr WORD BigIndex = 0x7FFF;
constexpr WORD ClassBit = 0x8000;
constexpr WORD NewClassTag = 0xFFFF;
constexpr DWORD BigClassBit = 0x80000000;
constexpr UINT LargestMapCount = 0x3FFFFFFD;
// The schema bit of a class that loads older schemas itself.
constexpr UINT VersionableSchema = 0x80000000;
constexpr UINT StoredSchemaMask = 0xFFFF;
constexpr int SchemaMapBlockSize = 10;
// Class names of this length or longer cannot be loaded.
constexpr WORD LongestClassName = 64;

void* IndexValue(UINT index)
{
    return reinterpret_cast<void*>(static_cast<UINT_PTR>(index));
}

UINT IndexOf(void* value)
{
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(value));
}

void WriteIndexTag(CArchive& archive, UINT index, WORD smallBit, DWORD bigBit)
{
    // Class index 1 gives the WORD 0x8001 and object index 2 gives 0x0002; class index 0x8000
    // gives 0x7FFF and then the DWORD 0x80008000.
    if (index < BigIndex) {
        archive << static_cast<WORD>(smallBit + index);
        return;
    }
    archive << BigIndex;
    archive << static_cast<DWORD>(bigBit + index);
}

CRuntimeClass* FindClass(const CIntrusiveList<CRuntimeClass>& classes, const char* name)
{
    for (CRuntimeClass* runtimeClass : classes) {
        if (lstrcmpA(runtimeClass->m_pszName, name) == 0)
            return runtimeClass;
    }
    return nullptr;
}

// The module's own classes first, then those of its extension libraries.
CRuntimeClass* FindClassByName(const char* name)
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    // The lock is held over both searches, since the lists may change when another thread loads or
    // frees a DLL.
    const CGlobalLockScope lock(GlobalLockId::ModuleLists);
    if (CRuntimeClass* found = FindClass(state->m_classes, name))
        return found;
    for (CDynLinkLibrary* library : state->m_libraries) {
        if (CRuntimeClass* found = FindClass(library->m_classes, name))
            return found;
    }
    return nullptr;
}

void StoreClassDescription(CArchive& archive, const CRuntimeClass* runtimeClass)
{
    const WORD nameLength = static_cast<WORD>(lstrlenA(runtimeClass->m_pszName));
    // The mask drops the versionable bit, so only the number itself reaches the file. TakeNewClass
    // removes that bit from the class's schema too before it compares.
    archive << static_cast<WORD>(runtimeClass->m_nSchema & StoredSchemaMask);
    archive << nameLength;
    // The name is written without its terminator; LoadClassDescription adds one.
    archive.Write(runtimeClass->m_pszName, nameLength);
}

// Null when the name is too long, cut short or of no class that is known here.
CRuntimeClass* LoadClassDescription(CArchive& archive, UINT& schema)
{
    WORD storedSchema = 0;
    WORD nameLength = 0;
    archive >> storedSchema;
    archive >> nameLength;
    schema = storedSchema;
    // Checked before reading, so that a name of at most 63 characters and its terminator fit the
    // array.
    if (nameLength >= LongestClassName)
        return nullptr;

    char name[LongestClassName];
    if (archive.Read(name, nameLength) != nameLength)
        return nullptr;
    name[nameLength] = '\0';
    return FindClassByName(name);
}

} // namespace

void CArchive::CheckCount()
{
    if (m_nMapCount > LargestMapCount)
        YexThrowArchiveError(ArchiveBadIndex, m_strFileName);
}

// With null it only makes the table, which is how the other methods ensure that it exists. With an
// object it also gives out the next number, without looking whether the object already has one.
void CArchive::MapObject(const CObject* object)
{
    if (IsStoring()) {
        if (!m_pStoreMap) {
            m_pStoreMap = new CMapPtrToPtr(static_cast<int>(m_nGrowSize));
            m_pStoreMap->InitHashTable(m_nHashSize);
            // Null takes index 0, so real entries count from 1.
            m_pStoreMap->SetAt(nullptr, IndexValue(0));
            m_nMapCount = 1;
        }
        if (object) {
            CheckCount();
            m_pStoreMap->SetAt(const_cast<CObject*>(object), IndexValue(m_nMapCount++));
        }
        return;
    }

    if (!m_pLoadArray) {
        m_pLoadArray = new CPtrArray;
        m_pLoadArray->SetSize(1, static_cast<int>(m_nGrowSize));
        m_pLoadArray->SetAt(0, nullptr);
        m_nMapCount = 1;
    }
    if (object) {
        CheckCount();
        m_pLoadArray->SetAtGrow(static_cast<int>(m_nMapCount++), const_cast<CObject*>(object));
    }
}

// For the first object of a class the class gets 1 and the object 2. A second object of that class
// is then written as 0x8001 and its data, and takes 3.
bool CArchive::WriteClassTag(const CRuntimeClass* runtimeClass)
{
    if (runtimeClass->m_nSchema == CRuntimeClass::NotSerializable) {
        YexThrowNotSupportedException();
        return false;
    }
    MapObject(nullptr);

    void* index = nullptr;
    if (m_pStoreMap->Lookup(const_cast<CRuntimeClass*>(runtimeClass), index)) {
        WriteIndexTag(*this, IndexOf(index), ClassBit, BigClassBit);
        return true;
    }
    *this << NewClassTag;
    StoreClassDescription(*this, runtimeClass);
    CheckCount();
    // Numbered only after the description is written, and before the object that WriteObject
    // numbers next; TakeNewClass and LoadNewObject follow the same order.
    m_pStoreMap->SetAt(const_cast<CRuntimeClass*>(runtimeClass), IndexValue(m_nMapCount++));
    return true;
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass)
{
    WriteClassTag(runtimeClass);
}

void CArchive::WriteObject(const CObject* object)
{
    MapObject(nullptr);
    if (!object) {
        *this << NullTag;
        return;
    }

    void* index = nullptr;
    if (m_pStoreMap->Lookup(const_cast<CObject*>(object), index)) {
        WriteIndexTag(*this, IndexOf(index), 0, 0);
        return;
    }
    if (!WriteClassTag(object->GetRuntimeClass()))
        return;
    // Numbered before its data, so that references to it from inside become tags.
    CheckCount();
    m_pStoreMap->SetAt(const_cast<CObject*>(object), IndexValue(m_nMapCount++));
    // Serialize serves both directions and so is not const; the cast lets a const object be
    // stored.
    const_cast<CObject*>(object)->Serialize(*this);
}

// The load array holds classes and objects alike as untyped pointers. This set of classes is what
// tells them apart before an entry is cast.
bool CArchive::IsLoadedClass(const void* entry) const
{
    void* unused = nullptr;
    return entry && m_pLoadedClasses && m_pLoadedClasses->Lookup(const_cast<void*>(entry), unused);
}

CRuntimeClass* CArchive::TakeNewClass(UINT& schema)
{
    CRuntimeClass* runtimeClass = LoadClassDescription(*this, schema);
    if (!runtimeClass) {
        YexThrowArchiveError(ArchiveBadClass, m_strFileName);
        return nullptr;
    }

    // A stored schema of 1 for a class now at 2 is accepted only if the class has the versionable
    // bit; the 1 is then recorded for its later objects.
    if (schema != (runtimeClass->m_nSchema & ~VersionableSchema)) {
        if (!(runtimeClass->m_nSchema & VersionableSchema)) {
            YexThrowArchiveError(ArchiveBadSchema, m_strFileName);
            return nullptr;
        }
        if (!m_pSchemaMap)
            m_pSchemaMap = new CMapPtrToPtr(SchemaMapBlockSize);
        m_pSchemaMap->SetAt(runtimeClass, IndexValue(schema));
    }

    CheckCount();
    if (!m_pLoadedClasses)
        m_pLoadedClasses = new CMapPtrToPtr(SchemaMapBlockSize);
    m_pLoadedClasses->SetAt(runtimeClass, nullptr);
    m_pLoadArray->SetAtGrow(static_cast<int>(m_nMapCount++), runtimeClass);
    return runtimeClass;
}

// An index that names an object where a class is expected is as bad as one beyond the end.
CRuntimeClass* CArchive::TakeKnownClass(DWORD index, UINT& schema)
{
    // Index 0 is the null entry and never a class.
    if (index == 0 || index > static_cast<DWORD>(m_pLoadArray->GetUpperBound()) ||
        !IsLoadedClass(m_pLoadArray->GetAt(static_cast<int>(index)))) {
        YexThrowArchiveError(ArchiveBadIndex, m_strFileName);
        return nullptr;
    }

    auto* runtimeClass = static_cast<CRuntimeClass*>(m_pLoadArray->GetAt(static_cast<int>(index)));
    void* recorded = nullptr;
    // Only schemas that differ from the class's own are recorded, so no entry means that the
    // stored one was the same.
    if (m_pSchemaMap && m_pSchemaMap->Lookup(runtimeClass, recorded))
        schema = IndexOf(recorded);
    else
        schema = runtimeClass->m_nSchema & ~VersionableSchema;
    return runtimeClass;
}

// Answers null without an error when the tag names an object and the caller passed objectTag,
// which then receives the index. A caller that passes none expects a class, so such a tag is an
// error.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* required, UINT* schema, DWORD* objectTag)
{
    if (required && required->m_nSchema == CRuntimeClass::NotSerializable) {
        YexThrowNotSupportedException();
        return nullptr;
    }
    MapObject(nullptr);

    WORD word = 0;
    *this >> word;
    DWORD tag = 0;
    // 0x8001 becomes 0x80000001, so that short and long tags are handled alike from here on.
    if (word == BigIndex)
        *this >> tag;
    else
        tag = (word & ~ClassBit) | (word & ClassBit ? BigClassBit : 0);

    if (!(tag & BigClassBit)) {
        if (!objectTag)
            YexThrowArchiveError(ArchiveBadIndex, m_strFileName);
        else
            *objectTag = tag;
        return nullptr;
    }

    UINT found = 0;
    CRuntimeClass* runtimeClass =
        word == NewClassTag ? TakeNewClass(found) : TakeKnownClass(tag & ~BigClassBit, found);
    if (!runtimeClass)
        return nullptr;
    if (required && !runtimeClass->IsDerivedFrom(required)) {
        YexThrowArchiveError(ArchiveBadClass, m_strFileName);
        return nullptr;
    }

    if (schema)
        *schema = found;
    else
        m_nObjectSchema = found;
    if (objectTag)
        *objectTag = tag;
    return runtimeClass;
}

void CArchive::SerializeClass(const CRuntimeClass* runtimeClass)
{
    if (IsLoading())
        ReadClass(runtimeClass, &m_nObjectSchema);
    else
        WriteClass(runtimeClass);
}

CObject* CArchive::ReadObject(const CRuntimeClass* required)
{
    UINT schema = NoSchema;
    // Starts with the class bit set, so that a null class with the tag untouched reads as a
    // failure and not as a reference to index 0.
    DWORD tag = BigClassBit;
    CRuntimeClass* runtimeClass = ReadClass(required, &schema, &tag);
    if (runtimeClass)
        return LoadNewObject(runtimeClass, schema);
    if (tag & BigClassBit)
        return nullptr;
    return TakeKnownObject(tag, required);
}

// An object whose data fail to load is deleted, and its entry forgotten: nobody else holds it.
// Loading recurses through the objects' own Serialize, so the nesting is bounded before the
// stack is.
CObject* CArchive::LoadNewObject(CRuntimeClass* runtimeClass, UINT schema)
{
    const CObjectLoadScope nesting;
    if (!nesting.Entered()) {
        YexThrowArchiveError(ArchiveBadIndex, m_strFileName);
        return nullptr;
    }
    CObject* object = runtimeClass->CreateObject();
    if (!object)
        Cvx::ThrowMemoryException();

    // Kept for the handler, because nested objects move m_nMapCount on.
    const int index = static_cast<int>(m_nMapCount);
    try {
        // Inside the try block, so that the object is deleted if the count is too high or the
        // array cannot grow.
        CheckCount();
        m_pLoadArray->SetAtGrow(index, object);
        // Counted before Serialize, so that nested objects take the next numbers and references
        // back to this one find it. Such a reference yields an object that is not fully loaded
        // yet.
        ++m_nMapCount;
        const CScopedValue<UINT> objectSchema(m_nObjectSchema, schema);
        object->Serialize(*this);
    } catch (...) {
        // The slot is cleared and not removed, so that other entries keep their indexes. It may
        // not exist at all if growing the array failed.
        if (m_pLoadArray && index <= m_pLoadArray->GetUpperBound())
            m_pLoadArray->SetAt(index, nullptr);
        delete object;
        throw;
    }
    return object;
}

CObject* CArchive::TakeKnownObject(DWORD tag, const CRuntimeClass* required)
{
    // Tag 0 passes this test and gives the null entry, which is how a stored null comes back as a
    // null pointer.
    if (tag > static_cast<DWORD>(m_pLoadArray->GetUpperBound()) ||
        IsLoadedClass(m_pLoadArray->GetAt(static_cast<int>(tag)))) {
        YexThrowArchiveError(ArchiveBadIndex, m_strFileName);
        return nullptr;
    }

    auto* object = static_cast<CObject*>(m_pLoadArray->GetAt(static_cast<int>(tag)));
    if (object && required && !object->IsKindOf(required)) {
        YexThrowArchiveError(ArchiveBadClass, m_strFileName);
        return nullptr;
    }
    return object;
}

} // namespace Ryk
