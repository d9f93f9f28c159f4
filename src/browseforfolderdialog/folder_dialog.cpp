/*
 * Shows the shell's folder browser and gives back the chosen folder as a normalised path. DoModal
 * passes the dialog object through the browser's lParam, so that the static DoCallback can recover
 * it and forward each message to OnCallback. That sorts the messages into the handlers for start,
 * changed selection and failed validation. BrowseForFolder wraps the whole for callers who need
 * just one path.
 */
#include <corvexwin/ext/folder_dialog.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/ext/unicode_from_ansi.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/wnd.h>

#include <corvex/file_system.h>
#include <corvex/message_box.h>

#include <shlobj.h>

using namespace Ryk;

namespace {

// BIF_VALIDATE works only together with BIF_EDITBOX; it makes the browser send the validate-failed
// messages that OnCallback handles.
constexpr UINT BrowserFlags =
    BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_VALIDATE | BIF_NEWDIALOGSTYLE;
static_assert(BrowserFlags == 0x71);
// The browser reads these results after a failed validation: nonzero keeps it open, zero lets it
// close.
constexpr int StayOpen = 1;
constexpr int GoOn = 0;

HWND DefaultOwner()
{
    // The last active popup, so that the browser is owned by a dialog already open over the main
    // window, not by the window beneath it.
    const HWND main = YexGetMainWnd()->GetSafeHwnd();
    return main ? GetLastActivePopup(main) : nullptr;
}

/// The browser of the new style needs COM on the calling thread.
class [[nodiscard]] CComForThread : CNonCopyable {
public:
    // S_FALSE, given when the thread already has COM, also counts as success and needs its own
    // CoUninitialize. A refusal, as for a thread in another apartment model, must not be balanced.
    CComForThread() noexcept : m_bInitialised(SUCCEEDED(CoInitializeEx(nullptr, ThreadModel))) {}
    ~CComForThread()
    {
        if (m_bInitialised)
            CoUninitialize();
    }

private:
    static constexpr DWORD ThreadModel = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE;
    bool m_bInitialised;
};

/// For a catch block of a callback: shows the exception being handled and ends it.
void ReportCurrentException() noexcept
{
    try {
        // Throws again the exception that the caller's catch block is handling; outside such a
        // block this would end the program.
        throw;
    } catch (CException* caught) {
        const CCaught<CException> exception(caught);
        // Showing the error can itself throw, and an exception leaving this noexcept function
        // would terminate the program.
        try {
            exception->ReportError();
        } catch (...) {
            YexConsumeCurrentException();
        }
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
        Cvx::Warning(caught);
    } catch (...) {
        YexConsumeCurrentException();
    }
}

} // namespace

// m_strFolderPath is copied from m_strInitialFolder, so the class must declare the initial folder
// first: members are initialised in order of declaration.
CFolderDialog::CFolderDialog(const Cvx::CUnicodeString& initialFolder,
                             const Cvx::CUnicodeString& title, CWnd* parent)
    : m_pParent(parent),
      m_strTitle(title),
      m_strInitialFolder(Cvx::FileSystem::NormalizePath(initialFolder)),
      m_strFolderPath(m_strInitialFolder)
{}

CFolderDialog::CFolderDialog(const CFolderDialog& other) = default;

CFolderDialog& CFolderDialog::operator=(const CFolderDialog& other) = default;

CFolderDialog::~CFolderDialog() = default;

// Returns 1 only when a folder with a file system path was chosen. Cancelling, a missing allocator
// and an item without a path all give 0 and leave m_strFolderPath as it was.
int CFolderDialog::DoModal()
{
    // Declared first so that it is destroyed last: the allocator must be released before COM is
    // uninitialised.
    const CComForThread com;
    CInterfacePtr<IMalloc> shellAllocator;
    if (FAILED(SHGetMalloc(shellAllocator.Receive())))
        return 0;

    // Used twice: the browser writes the display name here, and SHGetPathFromIDListW then
    // overwrites it with the full path.
    wchar_t path[MAX_PATH] = {};
    BROWSEINFOW browse = {};
    browse.hwndOwner = m_pParent ? m_pParent->GetSafeHwnd() : DefaultOwner();
    browse.pszDisplayName = path;
    browse.lpszTitle = m_strTitle;
    browse.ulFlags = BrowserFlags;
    browse.lpfn = &CFolderDialog::DoCallback;
    browse.lParam = reinterpret_cast<LPARAM>(this);

    ITEMIDLIST* chosen = SHBrowseForFolderW(&browse);
    if (!chosen)
        return 0;
    // The caller owns the returned item list; it is freed on the failure path below too.
    const CScopeExit freeChosen([&] { shellAllocator->Free(chosen); });
    if (!SHGetPathFromIDListW(chosen, path))
        return 0;
    m_strFolderPath = Cvx::FileSystem::NormalizePath(path);
    return 1;
}

int CALLBACK CFolderDialog::DoCallback(HWND browser, UINT message, LPARAM parameter, LPARAM data)
{
    auto* dialog = reinterpret_cast<CFolderDialog*>(data);
    if (!YEX_EXPECT(dialog))
        return GoOn;
    try {
        return dialog->OnCallback(browser, message, parameter);
    } catch (...) {
        // The shell's frames lie below; nothing may unwind through them.
        ReportCurrentException();
        // After an exception during a failed validation this lets the browser close.
        return GoOn;
    }
}

int CFolderDialog::OnCallback(HWND browser, UINT message, LPARAM parameter)
{
    switch (message) {
    case BFFM_INITIALIZED:
        OnInitialized(browser);
        return GoOn;
    case BFFM_SELCHANGED: {
        wchar_t path[MAX_PATH] = {};
        // Virtual folders have no file system path; OnSelChanged gets null for them.
        const bool hasPath =
            parameter && SHGetPathFromIDListW(reinterpret_cast<ITEMIDLIST*>(parameter), path);
        OnSelChanged(browser, hasPath ? path : nullptr);
        return GoOn;
    }
    case BFFM_VALIDATEFAILEDA: {
        Cvx::CUnicodeString typed;
        // The ANSI message carries text in the ANSI code page, so it is converted and both
        // variants end in the same handler.
        YexUnicodeFromAnsi(reinterpret_cast<const char*>(parameter), typed);
        // The handler's answer is turned round: TRUE becomes 0 and the browser closes, FALSE
        // becomes 1 and it stays.
        return OnValidateFailed(browser, typed) ? GoOn : StayOpen;
    }
    case BFFM_VALIDATEFAILEDW:
        return OnValidateFailed(browser, reinterpret_cast<const wchar_t*>(parameter)) ? GoOn
                                                                                      : StayOpen;
    default:
        return GoOn;
    }
}

void CFolderDialog::OnInitialized(HWND browser)
{
    // TRUE in the message says that the parameter is a path string and not an item list. With no
    // initial folder the browser picks its own start.
    if (!m_strInitialFolder.IsEmpty())
        ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE,
                       reinterpret_cast<LPARAM>(m_strInitialFolder.Ptr()));
}

void CFolderDialog::OnSelChanged(HWND /*browser*/, const wchar_t* /*path*/) {}

BOOL CFolderDialog::OnValidateFailed(HWND /*browser*/, const wchar_t* /*typedName*/)
{
    return TRUE;
}

bool BrowseForFolder(Cvx::CUnicodeString& path, const Cvx::CUnicodeString& title, CWnd* parent)
{
    // `path` is both input and output: it gives the initial folder, and is overwritten only after
    // a successful choice.
    CFolderDialog dialog(path, title, parent);
    if (!dialog.DoModal())
        return false;
    path = dialog.GetFolderPath();
    return true;
}
