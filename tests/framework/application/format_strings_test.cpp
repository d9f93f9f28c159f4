#include <support/testing.h>

#include <corvexwin/core/string.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/resource_ids.h>

using namespace Ryk;

TEST_CASE("placeholders are replaced by their texts, and a missing text by a question mark")
{
    struct Case {
        const wchar_t* format;
        const wchar_t* expected;
    };
    const wchar_t* texts[] = {L"one", L"two", nullptr};
    const Case cases[] = {
        {L"%1 and %2", L"one and two"},
        {L"%2%1", L"twoone"},
        {L"%3|%4|%0", L"|?|?"},
        {L"%%1", L"%one"},
        {L"100%", L"100%"},
        {L"%a %B", L"%a ?"},
        {L"no placeholder", L"no placeholder"},
    };
    for (const Case& formatCase : cases) {
        CAPTURE(std::wstring(formatCase.format));
        CString out;
        YexFormatStrings(out, formatCase.format, texts, 3);
        CHECK(std::wstring(out) == formatCase.expected);
    }

    const wchar_t* manyTexts[35] = {};
    manyTexts[9] = L"A";
    manyTexts[34] = L"Z";
    CString out;
    YexFormatStrings(out, L"%A%Z", manyTexts, 35);
    CHECK(std::wstring(out) == L"AZ");
}

TEST_CASE("formats come from string resources")
{
    CString out = L"kept";
    CHECK_FALSE(YexFormatStringsById(out, 1, nullptr, 0));
    CHECK(std::wstring(out) == L"kept");
    YexFormatString1(out, YEX_STR_COMMAND_FAILED, L"unused");
    CHECK(std::wstring(out) == L"Command failed.");
}
