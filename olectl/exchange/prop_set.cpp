// A whole property set: its header, its section table and its sections.
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/olectl/prop_set.h>

#include "owned_items.h"
#include "stream_steps.h"

#include <memory>

namespace Ryk {

using namespace PropSetStream;

namespace {

// Keeps a property set in memory as a list of owned sections and moves it to and from a stream.
// The stream holds a header, then a table with one format id and offset for each section, then the
// sections. Both directions use two positions on the same stream: a clone walks the table while
// the original moves through the sections. Lookups go through FindPosition, and the set's other
// methods mostly pass the call on to the section found.
constexpr WORD ByteOrderMark = 0xFFFE;
/// The high word of the originating-system field: the platform the set was written on.
constexpr DWORD OriginatingPlatform = 0x20000;
constexpr DWORD LowWordMask = 0xFFFF;
constexpr int ListBlockSize = 10;

#pragma pack(push, 1)
// Written and read as raw memory, so field order and packing are the stream format: 2 + 2 + 4 + 16
// + 4 = 28 bytes.
struct SetHeader {
    WORD byteOrder;
    WORD formatVersion;
    DWORD osVersion;
    CLSID classId;
    DWORD sectionCount;
};

struct SectionEntry {
    GUID formatId;
    // Counted from the first byte of the header, not from the start of the stream, so a set may
    // begin anywhere in it.
    DWORD offset;
};
#pragma pack(pop)
static_assert(sizeof(SetHeader) == 28);
static_assert(sizeof(SectionEntry) == 20);

DWORD OriginatingSystem() noexcept
{
    // The low word of GetVersion holds the major version in its low byte and the minor in its high
    // byte; the build bits above are dropped. Version 6.2 gives 0x0206 and so 0x20206.
    return (GetVersion() & LowWordMask) + OriginatingPlatform;
}

} // namespace

CPropSet::CPropSet()
    : m_wByteOrder(ByteOrderMark), m_dwOSVersion(OriginatingSystem()), m_SectionList(ListBlockSize)
{}

CPropSet::CPropSet(REFCLSID classId) : CPropSet()
{
    m_ClassID = classId;
}

CPropSet::~CPropSet()
{
    RemoveAll();
}

// The search runs from the head, so if a stream brought two sections with the same format id, the
// first one is found.
YEX_POSITION CPropSet::FindPosition(REFGUID formatId) const noexcept
{
    return OwnedItems::FindPosition<CPropSetSection>(
        m_SectionList, [&](const CPropSetSection& section) {
            return IsEqualGUID(section.GetFormatID(), formatId);
        });
}

CPropSetSection* CPropSet::GetSection(REFGUID formatId) const
{
    return OwnedItems::ItemAt<CPropSetSection>(m_SectionList, FindPosition(formatId));
}

CPropSetSection* CPropSet::AddSection(REFGUID formatId)
{
    if (CPropSetSection* section = GetSection(formatId))
        return section;
    // The pointer keeps ownership until the list has taken the section, so an exception from
    // AddTail does not leak it.
    auto section = std::make_unique<CPropSetSection>(formatId);
    AddSection(section.get());
    return section.release();
}

// The set owns the section from here on and deletes it later. Duplicates are not checked here,
// unlike in the overload that takes a format id.
void CPropSet::AddSection(CPropSetSection* section)
{
    m_SectionList.AddTail(section);
    m_dwCount = GetCount();
}

// Creates the section if it is missing, and the section stays even if setting the value then
// fails. The overload without a type needs an existing section.
BOOL CPropSet::Set(REFGUID formatId, DWORD id, const void* value, DWORD type)
{
    return AddSection(formatId)->Set(id, value, type);
}

BOOL CPropSet::Set(REFGUID formatId, DWORD id, const void* value)
{
    CPropSetSection* section = GetSection(formatId);
    return section && section->Set(id, value);
}

const void* CPropSet::Get(REFGUID formatId, DWORD id, DWORD* size) const
{
    if (const CPropSetSection* section = GetSection(formatId))
        return section->Get(id, size);
    // The size is cleared too, so a caller that looks only at it does not use a stale length.
    if (size)
        *size = 0;
    return nullptr;
}

CPropSetProperty* CPropSet::GetProperty(REFGUID formatId, DWORD id) const
{
    const CPropSetSection* section = GetSection(formatId);
    return section ? section->GetProperty(id) : nullptr;
}

BOOL CPropSet::AddProperty(REFGUID formatId, CPropSetProperty* property)
{
    CPropSetSection* section = GetSection(formatId);
    // On FALSE the property has not been taken over and still belongs to the caller.
    if (!section)
        return FALSE;
    section->AddProperty(property);
    return TRUE;
}

BOOL CPropSet::Remove(REFGUID formatId, DWORD id)
{
    CPropSetSection* section = GetSection(formatId);
    return section && section->Remove(id);
}

void CPropSet::Remove(REFGUID formatId)
{
    const YEX_POSITION position = FindPosition(formatId);
    if (!position)
        return;
    // Deletes the section itself, so pointers obtained earlier from GetSection are no longer
    // valid.
    OwnedItems::DeleteAt<CPropSetSection>(m_SectionList, position);
    m_dwCount = GetCount();
}

void CPropSet::RemoveAll() noexcept
{
    OwnedItems::DeleteAll<CPropSetSection>(m_SectionList);
    m_dwCount = 0;
}

BOOL CPropSet::WriteToStream(IStream* stream)
{
    m_dwCount = GetCount();
    ULARGE_INTEGER start;
    const SetHeader header{m_wByteOrder, m_wFormatVersion, m_dwOSVersion, m_ClassID, m_dwCount};
    if (!Tell(stream, start) || !WriteValue(stream, header))
        return FALSE;
    if (m_dwCount == 0)
        return TRUE;
    CInterfacePtr<IStream> table;
    // The clone has its own position but shares the bytes, so table entries can be written while
    // the original stream is further on.
    table.Attach(CloneAt(stream, start.QuadPart + sizeof(SetHeader)));
    // Leaves room for the table, whose offsets are known only as the sections are written. With
    // two sections the first one starts at 28 + 2 * 20 = 68 bytes from the set's start.
    if (!table || !SeekTo(stream, LONGLONG{m_dwCount} * sizeof(SectionEntry), STREAM_SEEK_CUR))
        return FALSE;
    YEX_POSITION position = m_SectionList.GetHeadPosition();
    while (position) {
        auto* section = static_cast<CPropSetSection*>(m_SectionList.GetNext(position));
        ULARGE_INTEGER here;
        // The position is taken before the section is written, as that is where its table entry
        // must point.
        if (!Tell(stream, here) || !section->WriteToStream(stream))
            return FALSE;
        const SectionEntry entry{section->GetFormatID(),
                                 static_cast<DWORD>(here.QuadPart - start.QuadPart)};
        if (!WriteValue(table.Get(), entry))
            return FALSE;
    }
    return TRUE;
}

BOOL CPropSet::ReadFromStream(IStream* stream)
{
    // The old contents go before anything is read, so a failure leaves the set empty or partly
    // filled, not as it was.
    RemoveAll();
    ULARGE_INTEGER start;
    SetHeader header{};
    if (!Tell(stream, start) || !ReadValue(stream, header))
        return FALSE;
    m_wByteOrder = header.byteOrder;
    m_wFormatVersion = header.formatVersion;
    m_dwOSVersion = header.osVersion;
    m_ClassID = header.classId;
    m_dwCount = header.sectionCount;
    if (header.sectionCount == 0)
        return TRUE;
    CInterfacePtr<IStream> table;
    table.Attach(CloneAt(stream, start.QuadPart + sizeof(SetHeader)));
    if (!table)
        return FALSE;
    LARGE_INTEGER setStart;
    // Sections get the start of the set as well, in the signed type that IStream::Seek takes for a
    // move.
    setStart.QuadPart = static_cast<LONGLONG>(start.QuadPart);
    for (DWORD index = 0; index < header.sectionCount; ++index) {
        SectionEntry entry{};
        // An unreadable entry or an offset that cannot be reached ends the whole read, but the
        // sections added so far stay in the set.
        if (!ReadValue(table.Get(), entry) || !SeekWithin(stream, start.QuadPart + entry.offset))
            return FALSE;
        // A damaged section is kept with what it read, and the next one is tried.
        auto section = std::make_unique<CPropSetSection>(entry.formatId);
        section->ReadFromStream(stream, setStart);
        // Sets m_dwCount to the number of sections held so far, replacing the count taken from the
        // header.
        AddSection(section.get());
        section.release(); // NOLINT(bugprone-unused-return-value): the set owns it now
    }
    return TRUE;
}

} // namespace Ryk
