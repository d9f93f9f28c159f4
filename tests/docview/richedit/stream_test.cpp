#include "richedit_fixture.h"

#include <corvexwin/core/archive.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/mem_file.h>

#include <corvex/exceptions.h>

using namespace Ryk;
using Test::CRichEditHost;

namespace {

Test::Bytes Contents(CMemFile& file)
{
    return Test::Bytes(file.m_pBlock, file.m_pBlock + file.GetLength());
}

void Store(CRichEditView& view, CMemFile& file, BOOL selectionOnly = FALSE)
{
    CArchive archive(&file, CArchive::Store);
    view.Stream(archive, selectionOnly);
}

void Load(CRichEditView& view, CMemFile& file, BOOL selectionOnly = FALSE)
{
    file.SeekToBegin();
    CArchive archive(&file, CArchive::Load);
    view.Stream(archive, selectionOnly);
}

bool IsBold(CRichEditHost& host, long start, long end)
{
    host.Select(start, end);
    const CHARFORMATA& format = host.View()->GetCharFormatSelection();
    return (format.dwMask & CFM_BOLD) && (format.dwEffects & CFE_BOLD);
}

/// A memory file whose reads and writes fail with the given exception.
class CFailingFile : public CMemFile {
public:
    explicit CFailingFile(bool fileError) : m_bFileError(fileError) {}

    UINT Read(void* /*buffer*/, UINT /*count*/) override
    {
        Fail();
        return 0;
    }
    void Write(const void* /*buffer*/, UINT /*count*/) override { Fail(); }

private:
    void Fail() const
    {
        if (m_bFileError)
            throw new Cvx::CFileException(ERROR_DISK_FULL, L"");
        // The library's own file errors arrive as checks.
        YexThrowFileError(FileHardware);
    }

    bool m_bFileError;
};

} // namespace

TEST_CASE("a view stores rich text with its bold word, and gets both back")
{
    CRichEditHost host;
    host.SetText(L"plain bold");
    host.MakePlain();
    host.Select(6, 10);
    host.View()->OnCharBold();
    CMemFile file;
    Store(*host.View(), file);
    const Test::Bytes stored = Contents(file);
    CHECK(std::string(stored.begin(), stored.begin() + 5) == "{\\rtf");

    host.View()->DeleteContents();
    CHECK(host.Text().empty());
    Load(*host.View(), file);
    CHECK(host.Text() == L"plain bold");
    CHECK(IsBold(host, 6, 10));
    CHECK_FALSE(IsBold(host, 0, 5));
}

TEST_CASE("streaming starts where the archive has got to, and can take only the selection")
{
    CRichEditHost host;
    host.SetText(L"one two three");
    CMemFile file;
    {
        CArchive archive(&file, CArchive::Store);
        archive << DWORD{0x12345678};
        host.Select(4, 7);
        host.View()->Stream(archive, TRUE);
    }
    file.SeekToBegin();
    CArchive archive(&file, CArchive::Load);
    DWORD tag = 0;
    archive >> tag;
    CHECK(tag == 0x12345678);
    host.Select(8, 13);
    host.View()->Stream(archive, TRUE);
    CHECK(host.Text() == L"one two two");
}

TEST_CASE("what the archive stores after the text follows the text whole")
{
    CRichEditHost host;
    // Long enough that the memory file grows while the control writes.
    const std::wstring text(5000, L'x');
    host.SetText(text.c_str());
    CMemFile file;
    {
        CArchive archive(&file, CArchive::Store);
        host.View()->Stream(archive, FALSE);
        archive << DWORD{0x12345678};
    }
    const Test::Bytes stored = Contents(file);
    REQUIRE(stored.size() > text.size());
    const Test::Bytes tag(stored.end() - sizeof(DWORD), stored.end());
    CHECK(tag == Test::Hex("78563412"));
    const std::string rich(stored.begin(), stored.end() - sizeof(DWORD));
    CHECK(rich.rfind('}') != std::string::npos);
    CHECK(rich.find(std::string(text.size(), 'x')) != std::string::npos);
}

TEST_CASE("a failed transfer raises the file error of its cause once the control has stopped")
{
    CRichEditHost host;
    host.SetText(L"kept");
    const std::wstring diskFull = L"Disk full while accessing an unnamed file.";
    const std::wstring generic = L"An unknown error occurred while accessing an unnamed file.";
    for (const auto& [fileError, text] : {std::pair{true, diskFull}, std::pair{false, generic}}) {
        CAPTURE(fileError);
        CFailingFile file(fileError);
        CHECK(Test::RaisedText(ERR_RYK_FILE, [&] { Store(*host.View(), file); }) == text);
        CHECK(Test::RaisedText(ERR_RYK_FILE, [&] {
                  CArchive archive(&file, CArchive::Load);
                  host.View()->Stream(archive, FALSE);
              }) == text);
    }
}
