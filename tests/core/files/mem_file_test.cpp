/*
 * Runs CMemFile and CSharedFile through writes, seeks and reads, then checks length, position and
 * the capacity of the block behind them. How the file came by its block decides what a write past
 * the end does: the file copies or enlarges the block in steps, or raises a memory exception.
 * Detach empties the file and hands its block to the caller.
 */
#include <support/testing.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/mem_file.h>

#include <corvex/exceptions.h>

#include <cstdlib>
#include <cstring>

using namespace Ryk;

namespace {

void WriteBytes(CFile& file, UINT count, BYTE value = 0x5A)
{
    const std::vector<BYTE> bytes(count, value);
    file.Write(bytes.data(), count);
}

} // namespace

TEST_CASE("a memory file grows in whole steps")
{
    CMemFile file(1024);
    WriteBytes(file, 10);
    // Capacity goes up by the step given to the constructor: 10 bytes take one step of 1024, and
    // the 2010 bytes after the second write take two, 2048.
    CHECK(file.m_nCapacity == 1024);
    WriteBytes(file, 2000);
    CHECK(file.m_nCapacity == 2048);
    CHECK(file.GetLength() == 2010);
    CHECK(file.GetPosition() == 2010);

    file.SetLength(5);
    // Cutting the length pulls a position beyond the new end back to it, here from 2010 to 5.
    CHECK(file.GetPosition() == 5);
    file.SetLength(5000);
    CHECK(file.m_nCapacity == 5120);
}

TEST_CASE("a memory file over the caller's block cannot grow")
{
    BYTE block[16] = {1, 2, 3};
    CMemFile file(block, sizeof(block));
    CHECK(file.GetLength() == 16);
    BYTE first[3] = {};
    CHECK(file.Read(first, 3) == 3);
    CHECK(first[2] == 3);

    file.Seek(0, FileSeek::FromEnd);
    CHECK(Test::Raised<Cvx::CMemoryException>([&] { WriteBytes(file, 1); }));
    file.Close();
    CHECK(block[0] == 1);
}

TEST_CASE("positions may lie past the end, but not before the start")
{
    CMemFile file;
    CHECK(file.Seek(100, FileSeek::FromStart) == 100);
    BYTE byte = 0;
    CHECK(file.Read(&byte, 1) == 0);
    // The empty read left the position at 100, so this byte lands at offset 100 and the length
    // becomes 101.
    WriteBytes(file, 1);
    CHECK(file.GetLength() == 101);

    CHECK(Test::RaisedText(ERR_RYK_FILE, [&] { file.Seek(-200, FileSeek::FromCurrent); }) ==
          L"Seek failed on an unnamed file");
    // The refused seek would have led to 101 - 200 = -99; the position stays as it was.
    CHECK(file.GetPosition() == 101);
    CHECK(file.Seek(0, 7) == -1);
}

TEST_CASE("direct windows lie in the block")
{
    CMemFile file(64);
    void* start = nullptr;
    void* end = nullptr;
    CHECK(file.GetDirectBuffer(DirectBuffer::IsSupported, 0, &start, &end) == 1);

    CHECK(file.GetDirectBuffer(DirectBuffer::WriteWindow, 100, &start, &end) == 100);
    CHECK(start == file.m_pBlock);
    // Asking for a window of 100 bytes makes room for it, two steps of 64, but the length follows
    // only the 10 bytes committed below.
    CHECK(file.m_nCapacity == 128);
    std::memset(start, 7, 10);
    file.GetDirectBuffer(DirectBuffer::Commit, 10, nullptr, nullptr);
    CHECK(file.GetLength() == 10);

    file.SeekToBegin();
    // The huge count asks for whatever is left. A read window moves the position itself, with no
    // commit.
    CHECK(file.GetDirectBuffer(DirectBuffer::ReadWindow, 0xFFFFFFFF, &start, &end) == 10);
    CHECK(static_cast<BYTE*>(start)[9] == 7);
    CHECK(file.GetPosition() == 10);

    // Past the end the window is empty, and the position stays.
    file.Seek(50, FileSeek::FromStart);
    CHECK(file.GetDirectBuffer(DirectBuffer::ReadWindow, 0xFFFFFFFF, &start, &end) == 0);
    CHECK(start == end);
    CHECK(file.GetPosition() == 50);
}

TEST_CASE("a memory file cannot be duplicated or locked")
{
    CMemFile file;
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { file.Duplicate(); }) ==
          L"An unsupported operation was attempted.");
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { file.UnlockRange(0, 1); }) ==
          L"An unsupported operation was attempted.");
    CFileStatus status;
    WriteBytes(file, 3);
    CHECK(file.GetStatus(status));
    CHECK(status.m_nSize == 3);
}

TEST_CASE("a shared file hands its global block over by handle")
{
    HGLOBAL memory = nullptr;
    {
        CSharedFile file;
        WriteBytes(file, 5000, 0x42);
        CHECK(file.m_nCapacity == 8192);
        memory = file.Detach();
        CHECK(file.GetLength() == 0);
    }
    REQUIRE(memory);
    CHECK(GlobalSize(memory) >= 5000);
    GlobalUnlock(memory);
    {
        CSharedFile file;
        file.AttachHandle(memory, FALSE);
        // GlobalSize may be more than was asked for, so the length is compared with it and not
        // with 5000.
        CHECK(file.GetLength() == GlobalSize(memory));
        BYTE first = 0;
        CHECK(file.Read(&first, 1) == 1);
        CHECK(first == 0x42);
        file.Seek(0, FileSeek::FromEnd);
        CHECK(Test::Raised<Cvx::CMemoryException>([&] { WriteBytes(file, 1); }));
        BYTE again = 0;
        file.SeekToBegin();
        CHECK(file.Read(&again, 1) == 1);
        CHECK(again == 0x42);
    }
}

TEST_CASE("a caller's block that must grow is copied, not reallocated")
{
    BYTE block[8] = {9, 8, 7};
    CMemFile file;
    file.Attach(block, sizeof(block), 16);
    CHECK(file.GetLength() == 0);
    file.Seek(3, FileSeek::FromStart);
    WriteBytes(file, 20, 1);
    CHECK(file.m_pBlock != block);
    CHECK(file.m_bOwnsBlock);
    // The write ends at 3 + 20 = 23. Steps of 16 are added to the 8 bytes already there, which
    // gives 24 and not a multiple of 16.
    CHECK(file.m_nCapacity == 24);
    CHECK(block[3] == 0);

    BYTE* grown = file.Detach();
    CHECK(file.GetLength() == 0);
    CHECK(file.m_pBlock == nullptr);
    CHECK(grown[0] == 9);
    // Offset 22 is the last byte written, 3 + 20 - 1.
    CHECK(grown[22] == 1);
    std::free(grown);
}
