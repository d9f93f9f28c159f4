// The first-generation rich edit control and the process's hold on its DLL.
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/rich_edit_ctrl.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/win_thread.h>
#include <corvexwin/ole/message_filter.h>

#include <vector>

namespace Ryk {
namespace {

constexpr char LibraryName[] = "RICHED32.DLL";
constexpr wchar_t ClassName[] = L"RICHEDIT";

constinit CPerProcess<_YEX_RICHEDIT_STATE> richEditState;

/// The message filter that holds incoming calls off while the control asks the clipboard: the
/// current thread's, else the application's; null when neither has one.
COleMessageFilter* CurrentMessageFilter()
{
    if (CWinThread* thread = YexGetThread(); thread && thread->m_pMessageFilter)
        return thread->m_pMessageFilter;
    if (CWinApp* application = YexGetModuleState()->m_pApplication)
        return application->m_pMessageFilter;
    return nullptr;
}

/// Keeps the message filter busy for its lifetime.
class CBusyFilter : CNonCopyable {
public:
    explicit CBusyFilter(COleMessageFilter* filter) : m_pFilter(filter)
    {
        if (m_pFilter)
            m_pFilter->EnterBusyState();
    }
    ~CBusyFilter()
    {
        if (m_pFilter)
            m_pFilter->LeaveBusyState();
    }

private:
    COleMessageFilter* m_pFilter;
};

} // namespace

_YEX_RICHEDIT_STATE::~_YEX_RICHEDIT_STATE()
{
    if (m_hInstRichEdit)
        FreeLibrary(m_hInstRichEdit);
}

_YEX_RICHEDIT_STATE* YexGetRichEditState()
{
    return richEditState.Get();
}

BOOL YexInitRichEdit()
{
    _YEX_RICHEDIT_STATE* state = YexGetRichEditState();
    if (!state->m_hInstRichEdit)
        state->m_hInstRichEdit = LoadLibraryA(LibraryName);
    return state->m_hInstRichEdit != nullptr;
}

YEX_DEFINE_CLASS(CRichEditCtrl)

CRichEditCtrl::~CRichEditCtrl()
{
    DestroyWindow();
}

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!YexInitRichEdit())
        return FALSE;
    return CWnd::Create(ClassName, nullptr, style, rect, parent, id, nullptr);
}

void CRichEditCtrl::GetSel(long& start, long& end) const
{
    CHARRANGE range = {};
    GetSel(range);
    start = range.cpMin;
    end = range.cpMax;
}

void CRichEditCtrl::SetSel(long start, long end)
{
    CHARRANGE range = {start, end};
    SetSel(range);
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE range = {};
    GetSel(range);
    // Two bytes for each character, as a double-byte code page may need them.
    std::vector<char> text(2 * static_cast<std::size_t>(range.cpMax - range.cpMin) + 2, '\0');
    SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
    return CString(text.data());
}

BOOL CRichEditCtrl::CanPaste(UINT format) const
{
    const CBusyFilter busy(CurrentMessageFilter());
    return Ask(EM_CANPASTE, format);
}

void CRichEditCtrl::PasteSpecial(UINT format, DWORD aspect, HMETAFILE metafile)
{
    REPASTESPECIAL special = {aspect, reinterpret_cast<DWORD_PTR>(metafile)};
    SendMessage(EM_PASTESPECIAL, format, Pointer(&special));
}

IRichEditOle* CRichEditCtrl::GetIRichEditOle() const
{
    IRichEditOle* object = nullptr;
    SendMessage(EM_GETOLEINTERFACE, 0, Pointer(&object));
    return object;
}

void CRichEditCtrl::GetDefaultCharFormat(CHARFORMATA& format) const
{
    format.cbSize = YexCharFormatSize;
    SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, Pointer(&format));
}

void CRichEditCtrl::GetSelectionCharFormat(CHARFORMATA& format) const
{
    format.cbSize = YexCharFormatSize;
    SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, Pointer(&format));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMATA& format)
{
    format.cbSize = YexCharFormatSize;
    return Ask(EM_SETCHARFORMAT, SCF_DEFAULT, Pointer(&format));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMATA& format)
{
    format.cbSize = YexCharFormatSize;
    return Ask(EM_SETCHARFORMAT, SCF_SELECTION, Pointer(&format));
}

BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMATA& format)
{
    format.cbSize = YexCharFormatSize;
    return Ask(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, Pointer(&format));
}

void CRichEditCtrl::GetParaFormat(PARAFORMAT& format) const
{
    format.cbSize = YexParaFormatSize;
    SendMessage(EM_GETPARAFORMAT, 0, Pointer(&format));
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& format)
{
    format.cbSize = YexParaFormatSize;
    return Ask(EM_SETPARAFORMAT, 0, Pointer(&format));
}

static_assert(sizeof(CHARFORMATA) == YexCharFormatSize);
static_assert(sizeof(PARAFORMAT) == YexParaFormatSize);

} // namespace Ryk
