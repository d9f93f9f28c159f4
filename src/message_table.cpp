// The library's side of the base library's message system.
#include "src/message_table.h"

#include <corvexwin/resource_ids.h>

#include "core/startup/library_entry.h"

#include <corvex/resources.h>

#include <algorithm>
#include <iterator>
#include <string_view>

constinit const Cvx::CError ERR_RYK_INTERNET(L"ERR_RYK_INTERNET");
constinit const Cvx::CError ERR_RYK_UNSUPPORTED(L"ERR_RYK_UNSUPPORTED");
constinit const Cvx::CError ERR_RYK_ARCHIVE(L"ERR_RYK_ARCHIVE");
constinit const Cvx::CError ERR_RYK_FILE(L"ERR_RYK_FILE");
constinit const Cvx::CError ERR_RYK_DAO(L"ERR_RYK_DAO");
constinit const Cvx::CError ERR_RYK_DB(L"ERR_RYK_DB");
constinit const Cvx::CError ERR_RYK_OLE_DISPATCH(L"ERR_RYK_OLE_DISPATCH");

constinit const Cvx::CMessage MSG_STRING_INCORRECT_LENGTH(L"MSG_STRING_INCORRECT_LENGTH");
constinit const Cvx::CMessage MSG_INT_OUT_OF_RANGE(L"MSG_INT_OUT_OF_RANGE");
constinit const Cvx::CMessage MSG_HELP_NO_HELP_FILE(L"MSG_HELP_NO_HELP_FILE");
constinit const Cvx::CMessage MSG_HELP_CANT_RUN_HELP(L"MSG_HELP_CANT_RUN_HELP");

namespace {

constexpr wchar_t FontSection[] = L"Fonts";

} // namespace

// Made after the errors and messages, and touching no registry: the first read fills the cache.
Cvx::CCacheSetup<Cvx::CUnicodeString> URE_FontNameForControls(FontSection, L"ControlFontName",
                                                              Cvx::SetupKind::Registry,
                                                              Cvx::RegistryView::Default,
                                                              Cvx::CUnicodeString(L"Arial"));
Cvx::CCacheSetup<int> URE_ControlFontSize(FontSection, L"ControlFontSize", Cvx::SetupKind::Registry,
                                          Cvx::RegistryView::Default, URE_NoControlFontSize);
Cvx::CCacheSetup<bool> URE_RichEditAutoFont(FontSection, L"RichEditAutoFont",
                                            Cvx::SetupKind::Registry, Cvx::RegistryView::Default,
                                            true);

namespace {

constexpr int MessageSystemVersion = 200;
constexpr int RequiredBaseLibraryVersion = 1108;

struct CNamedString {
    std::wstring_view name;
    int stringId;
};

constexpr CNamedString messageTable[] = {
    {L"ERR_RYK_ARCHIVE", YEX_STR_ERR_ARCHIVE},
    {L"ERR_RYK_DAO", YEX_STR_ERR_DAO},
    {L"ERR_RYK_DB", YEX_STR_ERR_DB},
    {L"ERR_RYK_FILE", YEX_STR_ERR_FILE},
    {L"ERR_RYK_INTERNET", YEX_STR_ERR_INTERNET},
    {L"ERR_RYK_OLE_DISPATCH", YEX_STR_ERR_OLE_DISPATCH},
    {L"ERR_RYK_UNSUPPORTED", YEX_STR_ERR_UNSUPPORTED},
};
static_assert(std::ranges::is_sorted(messageTable, {}, &CNamedString::name));

/// Lets every module find the library's resources for as long as the library is loaded.
class CBaseLibraryLink : Ryk::CNonCopyable {
public:
    CBaseLibraryLink()
    {
        if (YEX_EXPECT(Ryk::YexGetLibraryInstance()))
            Cvx::AddNotUnloadingResourceModule(Ryk::YexGetLibraryInstance());
        YEX_EXPECT(Cvx::GetCorvaneVersion() == RequiredBaseLibraryVersion);
    }

    ~CBaseLibraryLink()
    {
        if (YEX_EXPECT(Ryk::YexGetLibraryInstance()))
            Cvx::RemoveResourceModule(Ryk::YexGetLibraryInstance());
    }
};

const CBaseLibraryLink baseLibraryLink;

} // namespace

extern "C" {

/// Its presence marks the module as a user of the base library.
YEX_API int __CorvexUsed = 0;

/// The id of the string with an error's text; 0 for a name that is not ours.
YEX_API int GetResourceID(const wchar_t* name)
{
    const std::wstring_view wanted = name ? name : L"";
    const auto found = std::ranges::equal_range(messageTable, wanted, {}, &CNamedString::name);
    return found.empty() ? 0 : found.front().stringId;
}

YEX_API int NumberOfMessages()
{
    return std::ssize(messageTable);
}

/// Null for an index outside the table.
YEX_API const wchar_t* GetMessageName(int index)
{
    return index >= 0 && index < NumberOfMessages() ? messageTable[index].name.data() : nullptr;
}

YEX_API int GetMessageSystemVersion()
{
    return MessageSystemVersion;
}

} // extern "C"
