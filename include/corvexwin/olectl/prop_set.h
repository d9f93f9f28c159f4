// Property sets: named, typed values in a self-describing binary image, as a control stores its
// properties in a stream for the property-set clipboard format and for storages.
//
// The image is a 28-byte header, a table of sections (format id and offset) and the sections;
// each section holds a table of {id, offset} pairs, its values, and a dictionary (property id 0)
// that maps lower-case names to ids. Integers are little-endian; texts of the string types are
// stored in the system's ANSI code page and held as counted UTF-16 in memory.
#pragma once

#include <corvexwin/core/lists.h>
#include <corvexwin/core/maps.h>
#include <corvexwin/core/string.h>

#include <objidl.h>

namespace Ryk {

/// Value types of property sets that the system headers do not name.
enum : DWORD {
    /// A blob that holds a property set of its own.
    YexPropSetBlobType = 75,
    /// Marks a vector: a 32-bit element count, then the elements.
    YexPropSetVector = VT_VECTOR,
};

/// One typed value. The value is held in its in-memory form: scalars as they are, texts of the
/// UTF-16 types (8, 31, 66-69, 73, 74) as a 32-bit count of units including the terminating zero,
/// then the units; ANSI texts and blobs (30, 65, 70, 71, 75) as a 32-bit byte count, then the
/// bytes; a vector as its element count, then the elements. Types 1, 9, 10, 12-19 and the others
/// not named here are unsupported.
class YEX_API CPropSetProperty {
public:
    CPropSetProperty() noexcept = default;
    /// Takes the value as Set does; when that fails the property has no value.
    CPropSetProperty(DWORD id, const void* value, DWORD type);
    CPropSetProperty(const CPropSetProperty&) = delete;
    CPropSetProperty& operator=(const CPropSetProperty&) = delete;
    ~CPropSetProperty();

    /// Replaces the value with a copy. Types 8, 31 and 66-69 are given a zero-terminated UTF-16
    /// text and type 30 a zero-terminated ANSI text; the others, and vectors, their in-memory
    /// form. A null value, or type 0, leaves no value. FALSE for an unsupported type or when
    /// there is no memory; the property then has no value.
    BOOL Set(const void* value);
    BOOL Set(const void* value, DWORD type);
    BOOL Set(DWORD id, const void* value, DWORD type);

    /// Into the value: a scalar itself; for UTF-16 texts the units behind the count (size: the
    /// count in bytes); for types 30 and 71 the bytes behind the count; for blobs (65, 70, 75)
    /// the count word, with the size of the bytes behind it. Null for no value, a vector or an
    /// unsupported type.
    const void* Get(DWORD* size = nullptr) const noexcept;

    DWORD GetID() const noexcept { return m_dwPropID; }
    DWORD GetType() const noexcept { return m_dwType; }
    DWORD SetType(DWORD type) noexcept { return m_dwType = type; }

    /// The value in its stream layout: type, element count of a vector, data, padding to 4 bytes.
    BOOL WriteToStream(IStream* stream) const;
    /// Reads one value from the stream's position. On failure the property has no value.
    BOOL ReadFromStream(IStream* stream);

private:
    void FreeValue() noexcept;

    DWORD m_dwPropID = 0;
    DWORD m_dwType = VT_EMPTY;
    /// On the C runtime's heap; null for none.
    void* m_pValue = nullptr;
};

/// One section of a property set: its properties, in table order, and the dictionary of names.
class YEX_API CPropSetSection {
public:
    CPropSetSection();
    explicit CPropSetSection(REFGUID formatId);
    CPropSetSection(const CPropSetSection&) = delete;
    CPropSetSection& operator=(const CPropSetSection&) = delete;
    ~CPropSetSection();

    const FMTID& GetFormatID() const noexcept { return m_FormatID; }
    void SetFormatID(REFGUID formatId) noexcept { m_FormatID = formatId; }

    /// The property with this id takes the type and value; a new one is appended when there is
    /// none. Answers the property's Set; a new property whose value cannot be set is not kept.
    BOOL Set(DWORD id, const void* value, DWORD type);
    /// A new value for an existing property of a type other than 0. FALSE when there is none.
    BOOL Set(DWORD id, const void* value);
    /// The property's Get; null when there is no such property.
    const void* Get(DWORD id, DWORD* size = nullptr) const;
    /// Null when there is none. The section keeps it.
    CPropSetProperty* GetProperty(DWORD id) const;
    /// The section takes ownership.
    void AddProperty(CPropSetProperty* property);
    /// Non-zero when it was there.
    BOOL Remove(DWORD id);
    void RemoveAll() noexcept;

    /// The byte size as last written or read.
    DWORD GetSize() const noexcept { return m_dwSize; }
    DWORD GetCount() const noexcept { return static_cast<DWORD>(m_PropList.GetCount()); }
    CPtrList* GetList() noexcept { return &m_PropList; }

    /// Enters the name, lower-cased, for the id. FALSE when the name is already there or there is
    /// no memory.
    BOOL SetName(DWORD id, const wchar_t* name);
    /// Looks the name up without regard to case.
    BOOL GetID(const wchar_t* name, DWORD* id) const;
    /// Null sets it empty.
    void SetSectionName(const wchar_t* name);
    const wchar_t* GetSectionName() const noexcept { return m_strSectionName; }

    /// Size, count, property table, values and dictionary, from the stream's position.
    BOOL WriteToStream(IStream* stream);
    /// From the stream's position; `setStart` is where the set begins. A failed read keeps what
    /// was read so far.
    BOOL ReadFromStream(IStream* stream, LARGE_INTEGER setStart);

private:
    YEX_POSITION FindPosition(DWORD id) const noexcept;
    BOOL WriteTable(IStream* stream, ULARGE_INTEGER start);
    BOOL WriteNameDictionary(IStream* stream) const;
    BOOL ReadNameDictionary(IStream* stream);

    FMTID m_FormatID{};
    DWORD m_dwSize = 0;
    DWORD m_dwCount = 0;
    /// CPropSetProperty pointers, owned.
    CPtrList m_PropList;
    /// Lower-case name -> id.
    CMapStringToPtr m_NameDict;
    CString m_strSectionName;
};

/// A whole property set: the header fields and the sections, in table order.
class YEX_API CPropSet {
public:
    CPropSet();
    explicit CPropSet(REFCLSID classId);
    CPropSet(const CPropSet&) = delete;
    CPropSet& operator=(const CPropSet&) = delete;
    ~CPropSet();

    WORD GetByteOrder() const noexcept { return m_wByteOrder; }
    WORD GetFormatVersion() const noexcept { return m_wFormatVersion; }
    void SetFormatVersion(WORD version) noexcept { m_wFormatVersion = version; }
    DWORD GetOSVersion() const noexcept { return m_dwOSVersion; }
    const CLSID& GetClassID() const noexcept { return m_ClassID; }
    void SetClassID(REFCLSID classId) noexcept { m_ClassID = classId; }
    DWORD GetCount() const noexcept { return static_cast<DWORD>(m_SectionList.GetCount()); }
    CPtrList* GetList() noexcept { return &m_SectionList; }

    /// The first section with that format id, or null. The set keeps it.
    CPropSetSection* GetSection(REFGUID formatId) const;
    /// That section, appended empty when there is none.
    CPropSetSection* AddSection(REFGUID formatId);
    /// The set takes ownership.
    void AddSection(CPropSetSection* section);

    /// On the section of that format id, which is added when missing. Answers the section's Set.
    BOOL Set(REFGUID formatId, DWORD id, const void* value, DWORD type);
    /// FALSE without such a section.
    BOOL Set(REFGUID formatId, DWORD id, const void* value);
    const void* Get(REFGUID formatId, DWORD id, DWORD* size = nullptr) const;
    CPropSetProperty* GetProperty(REFGUID formatId, DWORD id) const;
    /// FALSE without the section; otherwise the section takes ownership.
    BOOL AddProperty(REFGUID formatId, CPropSetProperty* property);
    BOOL Remove(REFGUID formatId, DWORD id);
    /// Removes and destroys the section.
    void Remove(REFGUID formatId);
    void RemoveAll() noexcept;

    /// The image from the stream's position, which is left at the end of the last section.
    BOOL WriteToStream(IStream* stream);
    /// From the stream's position. Nothing in the header is checked; a section that fails to
    /// read is kept with what it read.
    BOOL ReadFromStream(IStream* stream);

private:
    YEX_POSITION FindPosition(REFGUID formatId) const noexcept;

    WORD m_wByteOrder;
    WORD m_wFormatVersion = 0;
    DWORD m_dwOSVersion;
    CLSID m_ClassID{};
    DWORD m_dwCount = 0;
    /// CPropSetSection pointers, owned.
    CPtrList m_SectionList;
};

} // namespace Ryk
