// A frame with a rich edit view over a few formatted paragraphs: a centred bold title, words in
// italics, underlined and in colour, and a bulleted list.
#include <corvexwin/docview.h>

#include <support/view_frame.h>

namespace {

class CPictureApp : public Ryk::CWinApp {
public:
    CPictureApp() : CWinApp(L"Rich Edit View") {}

    BOOL InitInstance() override
    {
        auto* view = new Ryk::CRichEditView;
        Ryk::CFrameWnd* frame =
            Test::FrameAroundView(*this, view, L"Rich edit view", Cvx::CRect(40, 40, 520, 360));
        if (!frame)
            return FALSE;
        Write(*view);
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->UpdateWindow();
        return TRUE;
    }

private:
    static void Select(Ryk::CRichEditView& view, long start, long end)
    {
        CHARRANGE range = {start, end};
        view.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }

    /// The paragraph's text ends with the control's paragraph break.
    static long Append(Ryk::CRichEditView& view, const wchar_t* text)
    {
        const auto start = static_cast<long>(view.SendMessage(WM_GETTEXTLENGTH));
        Select(view, start, start);
        view.SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
        return start;
    }

    static void Write(Ryk::CRichEditView& view)
    {
        // The default font is bold; the text starts plain.
        Select(view, 0, -1);
        CHARFORMATA plain = {};
        plain.dwMask = CFM_BOLD | CFM_FACE | CFM_SIZE;
        plain.yHeight = 240;
        lstrcpyA(plain.szFaceName, "Tahoma");
        view.SetCharFormat(plain);

        const long title = Append(view, L"Field notes\r\n");
        Select(view, title, title + 11);
        view.OnCharBold();
        view.OnParaCenter();

        const long body = Append(view, L"The heron stood still, then struck in red water.\r\n");
        Select(view, body + 4, body + 9);
        view.OnCharItalic();
        Select(view, body + 16, body + 21);
        view.OnCharUnderline();
        Select(view, body + 38, body + 41);
        view.OnColorPick(RGB(200, 0, 0));
        view.OnParaLeft();

        const long list = Append(view, L"Reeds\r\nMud flats\r\nOpen sky");
        Select(view, list, list + 24);
        view.OnBullet();
        Select(view, 0, 0);
    }
};

CPictureApp application;

} // namespace
