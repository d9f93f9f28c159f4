/*
 * Gives each case an application object with its own registry key, reads stored settings back from
 * there, and supplies the dialog and sheet helpers that the cases drive.
 */
#include "ext_fixture.h"

namespace Test {
namespace {

// Relative to "Software", unlike the full paths below. All three must name the same key, or the
// cleanup and Stored would miss what the settings write.
constexpr wchar_t SettingsRoot[] = L"CorvexTests\\Ext";
constexpr wchar_t SettingsKey[] = L"Software\\CorvexTests\\Ext";
constexpr wchar_t SectionKey[] = L"Software\\CorvexTests\\Ext\\Printing";

} // namespace

CExtApplication::CExtApplication() : CWinApp(L"Extension Tests")
{
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
    Cvx::SetSetupRoot(SettingsRoot);
}

CExtApplication::~CExtApplication()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
}

std::wstring CExtApplication::Stored(const wchar_t* key)
{
    wchar_t text[256] = {};
    DWORD bytes = sizeof(text);
    // A missing value and one that is not a string both end here.
    if (RegGetValueW(HKEY_CURRENT_USER, SectionKey, key, RRF_RT_REG_SZ, nullptr, text, &bytes) !=
        ERROR_SUCCESS)
        return L"(none)";
    return text;
}

void CTestDialog::DoDataExchangeExt(CDataExchangeExt* exchange)
{
    // Noted before the exchange runs, so a pass that throws is still on record.
    m_passes.push_back(exchange->Status());
    if (m_exchange)
        m_exchange(exchange);
}

std::string CLoggingSheet::Name(int pageId)
{
    switch (pageId) {
    case IDD_WIZARD_A:
        return "A";
    case IDD_WIZARD_B:
        return "B";
    case IDD_WIZARD_C:
        return "C";
    default:
        return std::to_string(pageId);
    }
}

HWND SheetButton(const Ryk::CPropertySheet& sheet, int id)
{
    return ::GetDlgItem(sheet.m_hWnd, id);
}

void Click(const Ryk::CPropertySheet& sheet, int id)
{
    ::SendMessageW(SheetButton(sheet, id), BM_CLICK, 0, 0);
}

} // namespace Test
