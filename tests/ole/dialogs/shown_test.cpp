// The standard object dialogs that the system really shows. With OLE_DIALOGS_HOLD set in the
// environment a dialog stays open for a few seconds, so that a picture can be taken of it.
#include <support/apartments.h>
#include <support/global_data.h>
#include <support/testing.h>

#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/ole_dialogs.h>

#include <cstdlib>
#include <string>

using namespace Ryk;
using namespace Test;

namespace {

constexpr UINT HoldMilliseconds = 4000;
constexpr UINT_PTR AcceptTimer = 1;

/// Accepts the dialog once it has shown itself.
class CAcceptingPasteDialog : public COlePasteSpecialDialog {
public:
    using COlePasteSpecialDialog::COlePasteSpecialDialog;

    BOOL OnInitDialog() override
    {
        const BOOL result = COlePasteSpecialDialog::OnInitDialog();
        wasBound = m_hWnd != nullptr;
        ::GetWindowTextW(m_hWnd, caption, CaptionLength);
        const UINT delay = std::getenv("OLE_DIALOGS_HOLD") ? HoldMilliseconds : 0;
        ::SetTimer(m_hWnd, AcceptTimer, delay, &Accept);
        return result;
    }

    static constexpr int CaptionLength = 64;
    bool wasBound = false;
    wchar_t caption[CaptionLength] = {};

private:
    static void CALLBACK Accept(HWND window, UINT /*message*/, UINT_PTR timer, DWORD /*time*/)
    {
        ::KillTimer(window, timer);
        ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
};

} // namespace

TEST_CASE("the paste-special dialog offers the source's formats and returns the chosen one")
{
    const OleApartment ole;
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_DIB, NewPixelDib());
    COleDataReader reader;
    reader.Attach(&source->m_xDataObject, TRUE);
    {
        CAcceptingPasteDialog dialog(PSF_SELECTPASTE, &reader);
        dialog.AddStandardFormats();
        CHECK(dialog.DoModal() == IDOK);
        CHECK(dialog.GetLastResult() == OLEUI_OK);
        CHECK(dialog.wasBound);
        CHECK(std::wstring(dialog.caption) == L"Paste Special");
        CHECK(dialog.m_record.nSelectedIndex == 2);
        CHECK(dialog.GetSelectionType() == COlePasteSpecialDialog::PasteStatic);
        CHECK(dialog.m_hWnd == nullptr);
    }
    reader.Release();
}
