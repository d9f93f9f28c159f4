#include <support/allocations.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvex/file_system.h>
#include <corvex/hash_map.h>

TEST_CASE("the next prime lies above the number")
{
    for (const auto& [number, prime] :
         {std::pair{0u, 2u}, {2u, 3u}, {31u, 37u}, {62u, 67u}, {7919u, 7927u}}) {
        CHECK(Cvx::UpperPrimeNumber(number) == prime);
    }
    CHECK(Cvx::UpperPrimeNumber(0xFFFFFFFFu) == 0);
}

TEST_CASE("a hash map finds, replaces and forgets its keys as it grows")
{
    Cvx::CHashMap<int, int> map;
    CHECK(map.GetBucketCount() == 0);
    CHECK(map.Find(1) == nullptr);
    CHECK_FALSE(map.RemoveKey(1));

    for (int key = 0; key < 1000; ++key)
        map.SetAt(key * 7, key);
    CHECK(map.GetCount() == 1000);
    CHECK(map.GetBucketCount() >= 1000);
    map.SetAt(7, -1);
    CHECK(map.GetCount() == 1000);

    int value = 0;
    REQUIRE(map.Lookup(7, value));
    CHECK(value == -1);
    CHECK(*map.Find(6993) == 999);
    CHECK(map.Find(8) == nullptr);

    for (int key = 0; key < 1000; key += 2)
        CHECK(map.RemoveKey(key * 7));
    CHECK(map.GetCount() == 500);
    CHECK(map.Find(14) == nullptr);
    CHECK(*map.Find(21) == 3);
    map.SetAt(14, 2);
    CHECK(*map.Find(14) == 2);

    map.RemoveAll();
    CHECK(map.GetCount() == 0);
    CHECK(map.Find(21) == nullptr);
}

TEST_CASE("a failed allocation leaves the map as it was")
{
    Cvx::CHashMap<void*, int> map;
    map.SetAt(&map, 1);
    Test::Allocations::FailNth(1);
    int key = 0;
    CHECK(Test::Raised<Cvx::CMemoryException>([&] {
        for (int count = 0; count < 100; ++count)
            map.SetAt(&key + count, count);
    }));
    Test::Allocations::FailNth(0);
    CHECK(*map.Find(&map) == 1);
    for (int count = 0; count < map.GetCount() - 1; ++count)
        CHECK(*map.Find(&key + count) == count);
}

TEST_CASE("paths are made full, with backslashes and no separator at the end")
{
    const Test::ScratchFolder folder;
    std::wstring forward = folder.Path();
    for (wchar_t& character : forward) {
        if (character == L'\\')
            character = L'/';
    }
    CHECK(Cvx::FileSystem::NormalizePath(Cvx::CUnicodeString((forward + L"/").c_str())) ==
          folder.Path());
    CHECK(Cvx::FileSystem::NormalizePath(L"C:\\") == L"C:\\");
    CHECK(Cvx::FileSystem::NormalizePath(L"C:\\a\\..\\b\\\\") == L"C:\\b");
    CHECK(Cvx::FileSystem::NormalizePath(L"\\\\server\\share\\") == L"\\\\server\\share\\");
    CHECK(Cvx::FileSystem::NormalizePath(Cvx::CUnicodeString()).IsEmpty());
}

TEST_CASE("only an existing file passes the access test")
{
    const Test::ScratchFile file("x");
    CHECK(Cvx::FileSystem::AccessFile(file.Path(), Cvx::FileSystem::AccessExisting));
    CHECK_FALSE(Cvx::FileSystem::AccessFile(file.Folder().Path(), Cvx::FileSystem::AccessExisting));
    CHECK_FALSE(Cvx::FileSystem::AccessFile(file.Folder().PathOf(L"none").c_str(),
                                            Cvx::FileSystem::AccessExisting));
    const Test::ExpectedInternalErrors errors;
    CHECK_FALSE(Cvx::FileSystem::AccessFile(file.Path(), GENERIC_READ));
    CHECK(errors.Count() == 1);
}
