// A dialog with the controls that the extension controls replace or take over, and settings of
// the tests' own.
#pragma once

#include "test_ids.h"

#include <support/testing.h>

#include <corvexwin/framework/dialog.h>

#include <corvex/setup.h>

#include <richedit.h>

namespace Test {

/// Where the settings of these tests are kept, under the current user's "Software".
inline constexpr wchar_t ScratchSettingsRoot[] = L"CorvexWinTests\\ExtControls";

/// Keeps the settings of these tests apart, and removes them afterwards.
class CScratchSettings : Ryk::CNonCopyable {
public:
    CScratchSettings();
    ~CScratchSettings();
};

/// The modeless dialog IDD_EDITS.
class CEditsDialog : public Ryk::CDialog {
public:
    CEditsDialog() { REQUIRE(Create(IDD_EDITS)); }
    ~CEditsDialog() override { DestroyWindow(); }

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
};

/// The face name of a font handle.
std::wstring FaceOf(HGDIOBJ font);
LONG HeightOf(HGDIOBJ font);

} // namespace Test

namespace doctest {

template <>
struct StringMaker<Cvx::CUnicodeString> {
    static String convert(const Cvx::CUnicodeString& text)
    {
        return ("\"" + Test::ToUtf8(text.View()) + "\"").c_str();
    }
};

template <>
struct StringMaker<CHARRANGE> {
    static String convert(const CHARRANGE& range)
    {
        return ("{" + std::to_string(range.cpMin) + ", " + std::to_string(range.cpMax) + "}")
            .c_str();
    }
};

} // namespace doctest
