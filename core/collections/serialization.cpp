// How the collections are stored in an archive: the count, then each element in order.
#include <corvexwin/core/archive.h>
#include <corvexwin/core/arrays.h>
#include <corvexwin/core/lists.h>
#include <corvexwin/core/maps.h>

#include <corvex/exceptions.h>

#include <climits>

namespace Ryk {
namespace {

/// The count of a stored collection, which may not be more than an array can hold.
int ReadSize(CArchive& archive)
{
    const DWORD count = archive.ReadCount();
    if (count > INT_MAX)
        Cvx::ThrowMemoryException();
    return static_cast<int>(count);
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
    array.SetSize(ReadSize(archive));
    const UINT bytes = array.GetSize() * sizeof(Element);
    // A file that ends early is damaged, not a shorter array.
    if (archive.Read(array.GetData(), bytes) < bytes)
        YexThrowArchiveError(ArchiveEndOfFile);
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
    SetSize(ReadSize(archive));
    for (int index = 0; index < m_nSize; ++index)
        m_pData[index] = ReadAnyObject(archive);
}

void CStringArray::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
        archive.WriteCount(m_nSize);
    else
        SetSize(ReadSize(archive));
    YexSerializeStringElements(archive, m_pData, m_nSize);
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
