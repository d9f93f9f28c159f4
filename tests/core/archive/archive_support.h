// Classes and helpers that the archive tests share.
#pragma once

#include <support/testing.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/mem_file.h>

namespace ArchiveTest {

/// Serializable, with one number and a reference to another node, which it does not own.
class CNode : public Ryk::CObject {
    YEX_SERIAL_CLASS(CNode, Ryk::CObject, 1)

public:
    CNode() = default;
    explicit CNode(DWORD value, CNode* next = nullptr) : m_nValue(value), m_pNext(next) {}

    void Serialize(Ryk::CArchive& archive) override
    {
        if (archive.IsStoring()) {
            archive << m_nValue;
            archive << m_pNext;
        } else {
            archive >> m_nValue;
            archive >> m_pNext;
        }
    }

    DWORD m_nValue = 0;
    CNode* m_pNext = nullptr;
};

/// The bytes that storing through an archive over a memory file produces.
template <class Store>
Test::Bytes Stored(Store store)
{
    Ryk::CMemFile file;
    {
        Ryk::CArchive archive(&file, Ryk::CArchive::Store);
        store(archive);
    }
    return Test::Bytes(file.m_pBlock, file.m_pBlock + file.GetLength());
}

/// Loads from a copy of the bytes through an archive over a memory file.
template <class Load>
void Loaded(const Test::Bytes& bytes, Load load)
{
    Test::Bytes copy = bytes;
    Ryk::CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    Ryk::CArchive archive(&file, Ryk::CArchive::Load);
    load(archive);
}

} // namespace ArchiveTest
