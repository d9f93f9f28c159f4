#include <corvexwin/core/mem_file.h>

namespace Ryk {

YEX_DEFINE_CLASS(CSharedFile)

CSharedFile::CSharedFile(UINT globalFlags, UINT growStep)
    : CMemFile(growStep), m_nGlobalFlags(globalFlags), m_hGlobal(nullptr), m_bMayGrow(TRUE)
{}

// The block must be gone before the memory file's destructor, which would free it again.
CSharedFile::~CSharedFile() noexcept(false)
{
    if (!m_pBlock)
        return;
    if (m_bOwnsBlock && m_hGlobal) {
        GlobalUnlock(m_hGlobal);
        GlobalFree(m_hGlobal);
    }
    m_hGlobal = nullptr;
    m_pBlock = nullptr;
    m_nCapacity = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
}

void CSharedFile::AttachHandle(HGLOBAL memory, BOOL allowGrow)
{
    m_hGlobal = memory;
    m_pBlock = static_cast<BYTE*>(GlobalLock(memory));
    m_nCapacity = m_pBlock ? static_cast<UINT>(GlobalSize(memory)) : 0;
    m_nFileSize = m_nCapacity;
    m_nPosition = 0;
    m_bMayGrow = allowGrow;
}

// The file forgets its size and position too, so that nothing reads from the block any more.
HGLOBAL CSharedFile::Detach()
{
    const HGLOBAL memory = m_hGlobal;
    m_hGlobal = nullptr;
    m_pBlock = nullptr;
    m_nCapacity = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    return memory;
}

BYTE* CSharedFile::AllocMemory(UINT bytes)
{
    const HGLOBAL memory = GlobalAlloc(m_nGlobalFlags, bytes);
    if (!memory)
        return nullptr;
    m_hGlobal = memory;
    return static_cast<BYTE*>(GlobalLock(memory));
}

// After a failed reallocation the old block is locked again, since the file still uses it.
BYTE* CSharedFile::ReallocMemory(BYTE* /*block*/, UINT bytes)
{
    if (!m_bMayGrow)
        return nullptr;

    GlobalUnlock(m_hGlobal);
    const HGLOBAL memory = GlobalReAlloc(m_hGlobal, bytes, m_nGlobalFlags);
    if (!memory) {
        m_pBlock = static_cast<BYTE*>(GlobalLock(m_hGlobal));
        return nullptr;
    }
    m_hGlobal = memory;
    return static_cast<BYTE*>(GlobalLock(memory));
}

void CSharedFile::FreeMemory(BYTE* /*block*/)
{
    GlobalUnlock(m_hGlobal);
    GlobalFree(m_hGlobal);
    m_hGlobal = nullptr;
}

} // namespace Ryk
