// A section of a property set: its properties, its name dictionary, and their stream layout.
#include <corvexwin/core/exception.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/olectl/prop_set.h>

#include "owned_items.h"
#include "stream_steps.h"

#include <cstring>
#include <cwchar>
#include <memory>

namespace Ryk {

using namespace PropSetStream;

namespace {

// The id has two uses: it marks the dictionary among the properties, and inside the dictionary it
// marks the entry with the section's own name.
constexpr DWORD DictionaryId = 0;
constexpr int DictionaryBuckets = 17;
constexpr int ListBlockSize = 10;
/// The longest name with its terminator, in bytes.
constexpr DWORD MaxNameBytes = 255;
/// The buffer into which a stored name is read; longer names are cut to it.
constexpr DWORD NameBufferBytes = 256;

// Read and written as raw bytes, so the order and width of the fields are the stream format. The
// size covers the whole section, this header included.
struct SectionHeader {
    DWORD size;
    DWORD count;
};

// One row of the table behind the header, also stored as raw bytes. The offset counts from the
// first byte of the section header, not from the table.
struct PropertyEntry {
    DWORD id;
    DWORD offset;
};

CString LowerCase(const wchar_t* name)
{
    CString lower(name);
    lower.MakeLower();
    return lower;
}

bool WriteNameEntry(IStream* stream, DWORD id, const wchar_t* name)
{
    // A name is held to the dictionary's limit: a longer one is cut and terminated. A character
    // may take two bytes, so twice the limit is converted before the cut.
    constexpr int MaxNameChars = MaxNameBytes - 1;
    char bytes[2 * NameBufferBytes];
    // No more than 254 characters are looked at. An empty name bypasses the conversion, because
    // WideCharToMultiByte treats a length of 0 as an error.
    const int characters = static_cast<int>(wcsnlen(name, MaxNameChars));
    int length = characters ? WideCharToMultiByte(CP_ACP, 0, name, characters, bytes,
                                                  sizeof bytes - 1, nullptr, nullptr)
                            : 0;
    if (length < 0)
        length = 0;
    // This cut is in bytes, the earlier one in characters. A name of 300 single-byte characters
    // ends as 254 bytes and is stored with a count of 255.
    if (length > MaxNameChars)
        length = MaxNameChars;
    bytes[length] = '\0';
    // The count includes the terminator, so an empty name is stored as a count of 1 and one zero
    // byte.
    const DWORD count = static_cast<DWORD>(length) + 1;
    return WriteValue(stream, id) && WriteValue(stream, count) && WriteExact(stream, bytes, count);
}

/// One stored name, cut to the buffer when it is longer, up to its terminator.
bool ReadNameEntry(IStream* stream, DWORD& id, CString& name)
{
    DWORD count = 0;
    if (!ReadValue(stream, id) || !ReadValue(stream, count))
        return false;
    // The extra zeroed byte keeps the text terminated even when all 256 bytes are filled.
    char bytes[NameBufferBytes + 1] = {};
    const DWORD kept = count < NameBufferBytes ? count : NameBufferBytes;
    if (!ReadExact(stream, bytes, kept))
        return false;
    // The rest of a long name must be passed over, or the next entry would be read from the middle
    // of this one: a count of 300 keeps 256 bytes and skips 44.
    if (count > kept && !SkipWithin(stream, count - kept))
        return false;
    name = CString(bytes, static_cast<int>(strnlen(bytes, kept)));
    return true;
}

} // namespace

// NOLINTNEXTLINE(bugprone-throw-keyword-missing): the list and map are no exceptions
CPropSetSection::CPropSetSection() : m_PropList(ListBlockSize), m_NameDict(ListBlockSize)
{
    m_NameDict.InitHashTable(DictionaryBuckets, false);
}

CPropSetSection::CPropSetSection(REFGUID formatId) : CPropSetSection()
{
    m_FormatID = formatId;
}

// The section owns the properties in its list, so they are deleted with it.
CPropSetSection::~CPropSetSection()
{
    RemoveAll();
}

YEX_POSITION CPropSetSection::FindPosition(DWORD id) const noexcept
{
    return OwnedItems::FindPosition<CPropSetProperty>(
        m_PropList, [id](const CPropSetProperty& property) { return property.GetID() == id; });
}

CPropSetProperty* CPropSetSection::GetProperty(DWORD id) const
{
    return OwnedItems::ItemAt<CPropSetProperty>(m_PropList, FindPosition(id));
}

// An existing property takes the new value and type in place. A new one joins the list only once
// its value has been copied, so a failure adds nothing.
BOOL CPropSetSection::Set(DWORD id, const void* value, DWORD type)
{
    if (CPropSetProperty* property = GetProperty(id))
        return property->Set(value, type);
    auto property = std::make_unique<CPropSetProperty>();
    if (!property->Set(id, value, type))
        return FALSE;
    AddProperty(property.get());
    // Ownership is given up only after the list holds the pointer; if adding threw, the unique_ptr
    // would still delete the property.
    property.release(); // NOLINT(bugprone-unused-return-value): the section owns it now
    return TRUE;
}

// Keeps the type the property already has, so the property must exist. VT_EMPTY is refused because
// the property's own Set would report success without storing anything.
BOOL CPropSetSection::Set(DWORD id, const void* value)
{
    CPropSetProperty* property = GetProperty(id);
    if (!property || property->GetType() == VT_EMPTY)
        return FALSE;
    return property->Set(value);
}

const void* CPropSetSection::Get(DWORD id, DWORD* size) const
{
    if (const CPropSetProperty* property = GetProperty(id))
        return property->Get(size);
    if (size)
        *size = 0;
    return nullptr;
}

// Takes ownership of the property and does not look for another with the same id; Set searches
// before it calls this.
void CPropSetSection::AddProperty(CPropSetProperty* property)
{
    m_PropList.AddTail(property);
    m_dwCount = GetCount();
}

// Deletes the property, but names given to the id stay in m_NameDict.
BOOL CPropSetSection::Remove(DWORD id)
{
    const YEX_POSITION position = FindPosition(id);
    if (!position)
        return FALSE;
    OwnedItems::DeleteAt<CPropSetProperty>(m_PropList, position);
    m_dwCount = GetCount();
    return TRUE;
}

// Empties the property list only; the name dictionary and the section name are kept.
void CPropSetSection::RemoveAll() noexcept
{
    OwnedItems::DeleteAll<CPropSetProperty>(m_PropList);
    m_dwCount = 0;
}

// Names are compared without regard to case, as the key is lower-cased: after "Title", "TITLE" is
// refused and the first id stays. Running out of memory is reported as FALSE, not thrown.
BOOL CPropSetSection::SetName(DWORD id, const wchar_t* name)
{
    try {
        const CString key = LowerCase(name);
        void* known = nullptr;
        if (m_NameDict.Lookup(key, known))
            return FALSE;
        // The id itself is stored in the pointer-sized value, so there is no memory behind it to
        // free. GetID and WriteNameDictionary cast it back.
        m_NameDict[key] = reinterpret_cast<void*>(static_cast<UINT_PTR>(id));
        return TRUE;
    } catch (Cvx::CMemoryException* exception) {
        CCaught<Cvx::CMemoryException> caught(exception);
        return FALSE;
    } catch (CMemoryException* exception) {
        CCaught<CMemoryException> caught(exception);
        return FALSE;
    }
}

BOOL CPropSetSection::GetID(const wchar_t* name, DWORD* id) const
{
    void* found = nullptr;
    if (!name || !m_NameDict.Lookup(LowerCase(name), found))
        return FALSE;
    if (id)
        *id = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(found));
    return TRUE;
}

void CPropSetSection::SetSectionName(const wchar_t* name)
{
    // This name is written as the first dictionary entry, under id 0.
    m_strSectionName = name ? name : L"";
}

BOOL CPropSetSection::WriteToStream(IStream* stream)
{
    // Every section that this library writes carries a dictionary.
    if (!GetProperty(DictionaryId) && !Set(DictionaryId, nullptr, VT_EMPTY))
        return FALSE;
    // Counted after the dictionary property has been added, because the number decides how much
    // room WriteTable leaves for the table.
    m_dwCount = GetCount();
    m_dwSize = 0;
    ULARGE_INTEGER start;
    // The size is not known yet, so the header goes out with 0 to hold its place and is written
    // again at the end.
    if (!Tell(stream, start) || !WriteValue(stream, SectionHeader{m_dwSize, m_dwCount}))
        return FALSE;
    if (!WriteTable(stream, start))
        return FALSE;
    ULARGE_INTEGER end;
    if (!Tell(stream, end))
        return FALSE;
    // With no names and an empty section name the size is 29: 8 for the header, 8 for one table
    // entry and 13 for the dictionary.
    m_dwSize = static_cast<DWORD>(end.QuadPart - start.QuadPart);
    // After the header is rewritten the position returns to the end, so that whatever is written
    // next follows the section.
    return SeekTo(stream, static_cast<LONGLONG>(start.QuadPart), STREAM_SEEK_SET) &&
           WriteValue(stream, SectionHeader{m_dwSize, m_dwCount}) &&
           SeekTo(stream, static_cast<LONGLONG>(end.QuadPart), STREAM_SEEK_SET);
}

// The values follow the table; a second handle fills the table in as each value is placed.
BOOL CPropSetSection::WriteTable(IStream* stream, ULARGE_INTEGER start)
{
    CInterfacePtr<IStream> table;
    table.Attach(CloneAt(stream, start.QuadPart + sizeof(SectionHeader)));
    // Leaves a gap for the table. With three properties the values begin at offset 8 + 3 * 8 = 32,
    // and the cloned handle, which has its own position, fills the gap.
    if (!table || !SeekTo(stream, LONGLONG{m_dwCount} * sizeof(PropertyEntry), STREAM_SEEK_CUR))
        return FALSE;
    YEX_POSITION position = m_PropList.GetHeadPosition();
    while (position) {
        const auto* property = static_cast<const CPropSetProperty*>(m_PropList.GetNext(position));
        ULARGE_INTEGER here;
        if (!Tell(stream, here))
            return FALSE;
        // The property with id 0 only holds a place in the list and the table; its data comes from
        // m_NameDict, not from its own value.
        const bool written = property->GetID() == DictionaryId ? WriteNameDictionary(stream)
                                                               : property->WriteToStream(stream);
        const PropertyEntry entry{property->GetID(),
                                  static_cast<DWORD>(here.QuadPart - start.QuadPart)};
        if (!written || !WriteValue(table.Get(), entry))
            return FALSE;
    }
    return TRUE;
}

BOOL CPropSetSection::WriteNameDictionary(IStream* stream) const
{
    // The section name counts as an entry, so three names give 4. The names go out in lower case,
    // because the map holds them that way.
    const DWORD entries = static_cast<DWORD>(m_NameDict.GetCount()) + 1;
    if (!WriteValue(stream, entries) || !WriteNameEntry(stream, DictionaryId, m_strSectionName))
        return FALSE;
    YEX_POSITION position = m_NameDict.GetStartPosition();
    while (position) {
        CString name;
        void* id = nullptr;
        m_NameDict.GetNextEntry(position, name, id);
        if (!WriteNameEntry(stream, static_cast<DWORD>(reinterpret_cast<UINT_PTR>(id)), name))
            return FALSE;
    }
    return TRUE;
}

// Replaces the properties by those in the stream. When it fails midway, the properties read so far
// remain.
BOOL CPropSetSection::ReadFromStream(IStream* stream, LARGE_INTEGER /*setStart*/)
{
    RemoveAll();
    ULARGE_INTEGER start;
    SectionHeader header{};
    if (!Tell(stream, start) || !ReadValue(stream, header))
        return FALSE;
    m_dwSize = header.size;
    m_dwCount = header.count;
    CInterfacePtr<IStream> table;
    table.Attach(CloneAt(stream, start.QuadPart + sizeof(SectionHeader)));
    if (!table)
        return FALSE;
    // The loop uses the header's count, since AddProperty sets m_dwCount to the length of the
    // list. A count that is too large ends at the latest when the table handle runs out of stream.
    for (DWORD index = 0; index < header.count; ++index) {
        PropertyEntry entry{};
        // Each value is found by its offset, so values may lie in any order and the padding
        // between them does not matter.
        if (!ReadValue(table.Get(), entry) || !SeekWithin(stream, start.QuadPart + entry.offset))
            return FALSE;
        // The dictionary fills the names and does not become a property; WriteToStream adds a new
        // placeholder when one is needed.
        if (entry.id == DictionaryId) {
            if (!ReadNameDictionary(stream))
                return FALSE;
            continue;
        }
        // A value that cannot be read keeps its place, without a value.
        auto property = std::make_unique<CPropSetProperty>();
        // Gives the property its id, which the value in the stream does not carry.
        property->Set(entry.id, nullptr, VT_EMPTY);
        property->ReadFromStream(stream);
        AddProperty(property.get());
        property.release(); // NOLINT(bugprone-unused-return-value): the section owns it now
    }
    return TRUE;
}

BOOL CPropSetSection::ReadNameDictionary(IStream* stream)
{
    DWORD entries = 0;
    if (!ReadValue(stream, entries))
        return FALSE;
    for (DWORD index = 0; index < entries; ++index) {
        DWORD id = 0;
        CString name;
        if (!ReadNameEntry(stream, id, name))
            return FALSE;
        // Only the first entry can be the section name. SetName's result is ignored, so of two
        // names that differ only in case the first one read stays.
        if (index == 0 && id == DictionaryId)
            m_strSectionName = name;
        else
            SetName(id, name);
    }
    return TRUE;
}

} // namespace Ryk
