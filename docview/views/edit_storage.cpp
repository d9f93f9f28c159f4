// The edit view's text in archives: a count of characters and the UTF-16 text, or the raw text.
#include <corvexwin/docview/edit_view.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/file.h>
#include <corvexwin/core/scopes.h>

#include <corvex/memory.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

/// A raw file must be shorter than this to be loaded.
constexpr ULONGLONG RawFileLimit = 0x200000;

bool UsesControlMemory()
{
    return !YexSystemData.m_bWindows9xFamily;
}

/// A movable block of the local heap, freed unless it is given away.
class CLocalBlock : CNonCopyable {
public:
    // Movable, because EM_SETHANDLE takes a movable local handle. If the allocation fails, the
    // constructor throws and there is nothing to free.
    explicit CLocalBlock(SIZE_T bytes) : m_hBlock(::LocalAlloc(LMEM_MOVEABLE, bytes))
    {
        if (!m_hBlock)
            YexThrowMemoryException();
    }
    ~CLocalBlock()
    {
        if (m_hBlock)
            ::LocalFree(m_hBlock);
    }

    HLOCAL Get() const noexcept { return m_hBlock; }
    // Hands ownership to the caller; the destructor then finds null and frees nothing.
    HLOCAL Release() noexcept { return std::exchange(m_hBlock, nullptr); }

private:
    HLOCAL m_hBlock;
};

} // namespace

void CEditView::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // The count is in characters, without a terminator, and loading relies on it to know how
        // much to read.
        archive << static_cast<DWORD>(GetBufferLength());
        WriteToArchive(archive);
        return;
    }
    DWORD characters = 0;
    archive >> characters;
    // Checked before the count sizes an allocation.
    if (characters > MaxTextLength) {
        YexThrowArchiveError(ArchiveBadIndex, archive.m_strFileName);
        return;
    }
    ReadFromArchive(archive, characters);
}

void CEditView::ReadFromArchive(CArchive& archive, UINT characters)
{
    const UINT bytes = characters * sizeof(wchar_t);
    // One character more than is read, for the terminator: 5 characters read 10 bytes into a block
    // of 12.
    CLocalBlock block((characters + 1) * sizeof(wchar_t));
    {
        auto* text = static_cast<wchar_t*>(::LocalLock(block.Get()));
        const CScopeExit unlock([&] { ::LocalUnlock(block.Get()); });
        // On a short read the exception unlocks the block and then frees it, and the control keeps
        // its old text.
        if (archive.Read(text, bytes) != bytes) {
            YexThrowArchiveError(ArchiveEndOfFile, archive.m_strFileName);
            return;
        }
        text[characters] = L'\0';
        if (!UsesControlMemory()) {
            // The control copies the text; the block goes with the scope.
            if (!::SetWindowTextW(m_hWnd, text) ||
                static_cast<UINT>(GetWindowTextLength()) < characters)
                YexThrowMemoryException();
            // LockBuffer reuses the shadow copy while the modify flag is clear, so a copy kept
            // here could hand out the old text.
            Cvx::doFree(m_pShadowBuffer);
            m_pShadowBuffer = nullptr;
            m_nShadowSize = 0;
            return;
        }
    }
    // The new block was unlocked at the end of the scope above. The control does not free the
    // handle it gives up, so the old one is fetched before the exchange and freed after it.
    auto* old = reinterpret_cast<HLOCAL>(SendMessage(EM_GETHANDLE));
    SendMessage(EM_SETHANDLE, reinterpret_cast<WPARAM>(block.Release()));
    ::LocalFree(old);
    Invalidate(TRUE);
}

void CEditView::WriteToArchive(CArchive& archive)
{
    const wchar_t* text = LockBuffer();
    const CScopeExit unlock([&] { UnlockBuffer(); });
    // Neither count nor terminator is written: "abc" takes 6 bytes. Serialize puts its count in
    // front; the raw form has none.
    archive.Write(text, static_cast<UINT>(std::wcslen(text) * sizeof(wchar_t)));
}

void CEditView::SerializeRaw(CArchive& archive)
{
    if (archive.IsStoring()) {
        WriteToArchive(archive);
        return;
    }
    const ULONGLONG length = archive.GetFile()->GetLength();
    if (length >= RawFileLimit) {
        YexMessageBoxById(YEX_STR_FILE_TOO_LARGE);
        YexThrowUserException();
    }
    // The size of the file stands in for the count; an odd last byte is left unread, so 7 bytes
    // give 3 characters.
    ReadFromArchive(archive, static_cast<UINT>(length / sizeof(wchar_t)));
}

} // namespace Ryk
