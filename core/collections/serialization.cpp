// How the collections are stored in an archive: the count, then each element in order.
#include "core/archive/reading_steps.h"

#include <corvexwin/core/archive.h>
#include <corvexwin/core/arrays.h>
#include <corvexwin/core/lists.h>
#include <corvexwin/core/maps.h>

#include <corvex/exceptions.h>

#include <climits>

namespace Ryk {
namespace {

/// The count of a stored array, which may not be more than an array of its elements can hold.
template <class Element>
int ReadSize(CArchive& archive)
{
    const DWORD count = archive.ReadCount();
    if (count > INT_MAX / sizeof(Element))
        Cvx::ThrowMemoryException();
    return static_cast<int>(count);
}

/// Sizes the array to the stored count as its elements arrive, a step at a time: a count beyond
/// the data ends with the archive's end-of-file error, not with memory taken on its word. Earlier
/// elements are overwritten; those beyond the count go first.
template <class Element, class ReadElements>
void LoadInSteps(CArrayOf<Element>& array, int count, ReadElements&& readElements)
{
    if (array.GetSize() >= count)
        array.SetSize(count);
    int held = 0;
    while (held < count) {
        const int next = static_cast<int>(NextCapacity(held, count));
        if (array.GetSize() < next)
            array.SetSize(next);
        readElements(held, next);
        held = next;
    }
}

/// Numbers are stored as they lie in memory, low byte first.
template <class Element>
void SerializeNumbers(CArchive& archive, CArrayOf<Element>& array)
{
    if (archive.IsStoring()) {
        archive.WriteCount(array.GetSize());
        archive.Write(array.GetData(), array.GetSize() * sizeof(Element));
        return;
    }
    LoadInSteps(array, ReadSize<Element>(archive), [&](int first, int end) {
        const UINT bytes = (end - first) * sizeof(Element);
        // A file that ends early is damaged, not a shorter array.
        if (archive.Read(array.GetData() + first, bytes) < bytes)
            YexThrowArchiveError(ArchiveEndOfFile);
    });
}

CObject* ReadAnyObject(CArchive& archive)
{
    return archive.ReadObject(nullptr);
}

} // namespace

void CByteArray::Serialize(CArchive& archive)
{
    SerializeNumbers(archive, *this);
}

void CWordArray::Serialize(CArchive& archive)
{
    SerializeNumbers(archive, *this);
}

void CDWordArray::Serialize(CArchive& archive)
{
    SerializeNumbers(archive, *this);
}

void CObArray::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(m_nSize);
        for (int index = 0; index < m_nSize; ++index)
            archive.WriteObject(m_pData[index]);
        return;
    }
    LoadInSteps(*this, ReadSize<CObject*>(archive), [&](int first, int end) {
        for (int index = first; index < end; ++index)
            m_pData[index] = ReadAnyObject(archive);
    });
}

void CStringArray::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(m_nSize);
        YexSerializeStringElements(archive, m_pData, m_nSize);
        return;
    }
    LoadInSteps(*this, ReadSize<CString>(archive), [&](int first, int end) {
        YexSerializeStringElements(archive, m_pData + first, end - first);
    });
}

void CObList::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(m_nCount);
        for (CNode* node = m_pHead; node; node = node->m_pNext)
            archive.WriteObject(node->m_element);
        return;
    }
    for (DWORD count = archive.ReadCount(); count > 0; --count)
        AddTail(ReadAnyObject(archive));
}

void CStringList::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(m_nCount);
        for (CNode* node = m_pHead; node; node = node->m_pNext)
            archive << node->m_element;
        return;
    }
    for (DWORD count = archive.ReadCount(); count > 0; --count) {
        CString element;
        archive >> element;
        AddTail(element);
    }
}

namespace {

/// Visits the entries bucket by bucket, each bucket newest first: the order of iteration.
template <class Map, class Visitor>
void ForEachEntry(const Map& map, Visitor&& visit)
{
    YEX_POSITION position = map.GetStartPosition();
    while (position) {
        typename Map::KeyType key;
        typename Map::ValueType value;
        map.GetNextEntry(position, key, value);
        visit(key, value);
    }
}

} // namespace

void CMapWordToOb::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(m_nCount);
        ForEachEntry(*this, [&](WORD key, CObject* value) {
            archive << key;
            archive.WriteObject(value);
        });
        return;
    }
    for (DWORD count = archive.ReadCount(); count > 0; --count) {
        WORD key;
        archive >> key;
        CObject* value = ReadAnyObject(archive);
        (*this)[key] = value;
    }
}

void CMapStringToOb::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(m_nCount);
        ForEachEntry(*this, [&](const CString& key, CObject* value) {
            archive << key;
            archive.WriteObject(value);
        });
        return;
    }
    for (DWORD count = archive.ReadCount(); count > 0; --count) {
        CString key;
        archive >> key;
        CObject* value = ReadAnyObject(archive);
        (*this)[key] = value;
    }
}

void CMapStringToString::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(m_nCount);
        ForEachEntry(*this, [&](const CString& key, const CString& value) {
            archive << key;
            archive << value;
        });
        return;
    }
    for (DWORD count = archive.ReadCount(); count > 0; --count) {
        CString key;
        CString value;
        archive >> key;
        archive >> value;
        // As texts, so that each ends at its first zero.
        SetAt(key, value);
    }
}

} // namespace Ryk
