// Sending a document as a mail attachment through the system's simple mail library.
#include <corvexwin/docview/document.h>

#include <corvexwin/core/local_values.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/resource_ids.h>

#include <mapi.h>

#include <atomic>

namespace Ryk {

namespace {

constexpr char MailLibraryName[] = "MAPI32.DLL";
constexpr int NarrowPathBytes = MAX_PATH;
constexpr FLAGS SendFlags = MAPI_LOGON_UI | MAPI_DIALOG;
constexpr ULONG NotPlacedInText = 0xFFFFFFFF;
// Differs from 0 and 1, the two results that IsMailAvailable stores.
constexpr int AvailabilityUnknown = -1;

/// The mail library, loaded on first use and freed when the process ends.
struct _YEX_MAIL_STATE : CNoTrackObject {
    ~_YEX_MAIL_STATE() override
    {
        if (m_hMailLibrary)
            FreeLibrary(m_hMailLibrary);
    }

    HINSTANCE m_hMailLibrary = nullptr;
};

CPerProcess<_YEX_MAIL_STATE> mailState;
std::atomic<int> mailAvailable = AvailabilityUnknown;

/// FALSE when the text cannot be put into the system's code page unchanged.
bool ToNarrow(const wchar_t* text, char (&narrow)[NarrowPathBytes])
{
    BOOL replaced = FALSE;
    // WC_NO_BEST_FIT_CHARS stops a character from silently turning into a similar one, so each one
    // that does not fit sets the replaced flag. The count includes the terminator: "C:\a.txt"
    // gives 9 bytes, with the terminator at index 8. A text too long for the buffer gives 0.
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, narrow,
                                          NarrowPathBytes, nullptr, &replaced);
    if (bytes == 0 || replaced)
        return false;
    narrow[bytes - 1] = '\0';
    return true;
}

/// Always gives a text: a character that the code page lacks shows as its stand-in.
void ToNarrowForDisplay(const wchar_t* text, char (&narrow)[NarrowPathBytes])
{
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, NarrowPathBytes, nullptr, nullptr);
    // A failed conversion, such as a text too long for the buffer, gives an empty string.
    narrow[bytes > 0 ? bytes - 1 : 0] = '\0';
}

// Shows its own message on failure, so the caller just returns. A failed load leaves the handle
// null, and the next call tries again.
LPMAPISENDMAIL FindSendMail()
{
    _YEX_MAIL_STATE* state = mailState.Get();
    if (!state->m_hMailLibrary)
        state->m_hMailLibrary = LoadLibraryA(MailLibraryName);
    if (!state->m_hMailLibrary) {
        YexMessageBoxById(YEX_STR_MAIL_NOT_LOADED);
        return nullptr;
    }
    auto* sendMail = reinterpret_cast<LPMAPISENDMAIL>(
        reinterpret_cast<void*>(GetProcAddress(state->m_hMailLibrary, "MAPISendMail")));
    if (!sendMail)
        YexMessageBoxById(YEX_STR_MAIL_INVALID);
    return sendMail;
}

/// The name under which the attachment is shown.
CString AttachmentName(const CDocument& document)
{
    // A document with a path shows that file's name even when a temporary copy is sent. Otherwise
    // the title gets the template's extension unless it has a dot: with ".txt", "Report" becomes
    // "Report.txt" but "v1.2" stays.
    if (!document.m_strPathName.IsEmpty()) {
        wchar_t name[MAX_PATH];
        YexGetFileName(document.m_strPathName, name, MAX_PATH);
        return name;
    }
    CString name = document.m_strTitle;
    CString extension;
    if (name.Find(L'.') < 0 && document.m_pDocTemplate &&
        document.m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt))
        name += extension;
    return name;
}

/// Keeps the application modal while the mail client runs.
class CMailModalScope : CNonCopyable {
public:
    CMailModalScope()
    {
        YexEnableContainerModeless(FALSE);
        m_hOwner = YexGetSafeOwner(nullptr, &m_hTopLevel);
        if (m_hOwner) {
            SetCapture(m_hOwner);
            SetFocus(nullptr);
            CWnd::FromHandle(m_hOwner)->m_nFlags |= FrameFlag::StayDisabled;
        }
    }

    // The order matters: StayDisabled is cleared before the owner is enabled, and the owner is
    // enabled before it gets the focus, which a disabled window cannot take.
    ~CMailModalScope()
    {
        ReleaseCapture();
        if (m_hOwner) {
            CWnd* owner = CWnd::FromHandle(m_hOwner);
            owner->m_nFlags &= ~FrameFlag::StayDisabled;
            owner->EnableWindow(TRUE);
            SetActiveWindow(nullptr);
            SetActiveWindow(m_hOwner);
            owner->SetFocus();
        }
        if (m_hTopLevel)
            EnableWindow(m_hTopLevel, TRUE);
        YexEnableContainerModeless(TRUE);
    }

    HWND Owner() const noexcept { return m_hOwner; }

private:
    HWND m_hOwner = nullptr;
    HWND m_hTopLevel = nullptr;
};

ULONG SendThroughMail(LPMAPISENDMAIL sendMail, char* path, char* name)
{
    // Everything not set here stays zero, so the message has no subject or recipients, and the
    // dialog asked for by MAPI_DIALOG lets the user enter them.
    MapiFileDesc attachment{};
    attachment.nPosition = NotPlacedInText;
    attachment.lpszPathName = path;
    attachment.lpszFileName = name;
    MapiMessage message{};
    message.nFileCount = 1;
    message.lpFiles = &attachment;

    // Must live until sendMail returns; its destructor then gives the windows back.
    const CMailModalScope modal;
    const auto owner = reinterpret_cast<ULONG_PTR>(modal.Owner());
    return sendMail(0, owner, &message, SendFlags, 0);
}

bool IsMailAvailable()
{
    int available = mailAvailable.load();
    if (available == AvailabilityUnknown) {
        wchar_t found[MAX_PATH];
        // Needs both a non-zero MAPI entry in the MAIL section and the library on the search path.
        // The answer is kept for the life of the process, so later changes to the setup go
        // unnoticed.
        available = GetProfileIntW(L"MAIL", L"MAPI", 0) != 0 &&
                    SearchPathW(nullptr, L"MAPI32.DLL", nullptr, MAX_PATH, found, nullptr) != 0;
        mailAvailable = available;
    }
    return available != 0;
}

bool IsSeparator(UINT state)
{
    return (state & MF_SEPARATOR) != 0;
}

/// Removes the item at the index and, where it stood between separators, one of them.
void RemoveMenuItem(HMENU menu, UINT index)
{
    // GetMenuState gives ~0U where there is no item. That value has the separator bit set too, so
    // either end of the menu counts as a separator.
    const UINT before = index > 0 ? GetMenuState(menu, index - 1, MF_BYPOSITION) : ~0U;
    const UINT after = GetMenuState(menu, index + 1, MF_BYPOSITION);
    RemoveMenu(menu, index, MF_BYPOSITION);
    if (!IsSeparator(before) || !IsSeparator(after))
        return;
    // With separators at 3 and 5 around item 4, the one at 3 goes. If the item was first, the
    // separator after it has moved to its index and goes instead. If it was alone, nothing more is
    // removed.
    if (before != ~0U)
        RemoveMenu(menu, index - 1, MF_BYPOSITION);
    else if (after != ~0U)
        RemoveMenu(menu, index, MF_BYPOSITION);
}

} // namespace

void CDocument::OnFileSendMail()
{
    const CWaitCursorScope waitCursor;
    const LPMAPISENDMAIL sendMail = FindSendMail();
    if (!sendMail)
        return;

    CString path = m_strPathName;
    CString temporary;
    // Runs on each return below, and only after the mail call has finished with the file.
    const auto removeTemporary = CScopeExit([&] {
        if (!temporary.IsEmpty())
            DeleteFileW(temporary);
    });
    // A document without a path or with unsaved changes is sent as a temporary copy; otherwise its
    // own file is attached.
    if (path.IsEmpty() || IsModified()) {
        wchar_t folder[MAX_PATH];
        wchar_t name[MAX_PATH];
        if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"yex", 0, name) == 0) {
            YexMessageBoxById(YEX_STR_MAIL_FAILED);
            return;
        }
        // GetTempFileNameW has already created the file, so the name is recorded before saving; a
        // failed save then still gets it deleted.
        temporary = name;
        const BOOL wasModified = IsModified();
        // FALSE keeps the document's own path. Saving clears the modified flag, so it is put back
        // afterwards: the user's file still lacks the changes.
        const BOOL saved = DoSave(temporary, FALSE);
        SetModified(wasModified);
        if (!saved)
            return;
        path = temporary;
    }

    char narrowPath[NarrowPathBytes];
    char narrowName[NarrowPathBytes];
    // The mail library takes 8-bit texts: a path that they cannot carry would name another file.
    if (!ToNarrow(path, narrowPath)) {
        YexMessageBoxById(YEX_STR_MAIL_FAILED);
        return;
    }
    ToNarrowForDisplay(AttachmentName(*this), narrowName);

    const ULONG result = SendThroughMail(sendMail, narrowPath, narrowName);
    // Cancelling or failing to log in brings up no message here.
    if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT && result != MAPI_E_LOGIN_FAILURE)
        YexMessageBoxById(YEX_STR_MAIL_FAILED);
}

void CDocument::OnUpdateFileSendMail(CCmdUI* item)
{
    const bool available = IsMailAvailable();
    item->Enable(available);
    // An item that has no menu is only disabled.
    if (!available && item->m_pMenu)
        RemoveMenuItem(item->m_pMenu->m_hMenuHandle, item->m_nIndex);
}

} // namespace Ryk
