// The system's standard object dialogs as dialog objects: inserting, converting, changing the
// icon, pasting with a choice of formats and waiting for a busy server. The dialogs that work
// on links are in links_dialog.h.
#pragma once

#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/common_dialogs.h>

#include <oledlg.h>

namespace Ryk {

class COleClientItem;
class COleDataReader;

namespace ItemChange {

/// The dialogs tell an item that its draw aspect is about to change; the parameter is the new
/// aspect.
inline constexpr UINT DrawAspect = 5;

} // namespace ItemChange

/// The hook procedure of every standard object dialog of the library: lets the dialog object
/// initialise the system's dialog, which it is bound to while it runs, and turns the Help
/// button into the help command.
YEX_API UINT CALLBACK YexOleDialogHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Whether an object-properties command would be handled by the main window or the application;
/// the dialogs then leave their change-icon buttons to the properties dialog.
YEX_API BOOL YexOlePropertiesEnabled();

/// The base of the standard object dialogs, which the system's object-dialog library shows.
class YEX_API COleDialog : public CCommonDialog {
    YEX_EXPORTED_CLASS(COleDialog, CCommonDialog)

public:
    static constexpr UINT NoResult = static_cast<UINT>(-1);

    explicit COleDialog(CWnd* parent);
    ~COleDialog() override;

    /// What the system's function answered the last run, NoResult before the first: one of the
    /// OLEUI_ codes, which tells why a run gave -1.
    UINT GetLastResult() const { return m_nLastResult; }

protected:
    /// Keeps the answer and gives IDOK, IDCANCEL, or -1 for anything else.
    int MapResult(UINT result);
    /// Runs the system's function between PreModal, which gives the owner, and PostModal.
    template <class Call>
    int RunSystemDialog(HWND& owner, Call&& call)
    {
        owner = PreModal();
        const CScopeExit end([this] { PostModal(); });
        return MapResult(call());
    }

    UINT m_nLastResult = NoResult;
};

/// Chooses a new object to insert, from its class or from a file.
class YEX_API COleInsertDialog : public COleDialog {
    YEX_EXPORTED_CLASS(COleInsertDialog, COleDialog)

public:
    enum Selection { CreateNewItem = 0, InsertFromFile = 1, LinkToFile = 2 };
    /// What DoModalFiltered offers besides the plain dialog.
    enum Filter { AllObjects = 0, DocumentObjectsOnly = 1, ControlsOnly = 2 };

    explicit COleInsertDialog(DWORD flags = IOF_SELECTCREATENEW, CWnd* parent = nullptr);
    /// Releases the icon picture that the dialog chose.
    ~COleInsertDialog() override;

    int DoModal() override;
    /// Offers only the classes of servers that show document objects, or controls too. In the
    /// first form a file that no such server opens is refused with a message, and the dialog
    /// runs again when the user retries.
    int DoModalFiltered(Filter filter);

    Selection GetSelectionType() const;
    /// Creates the chosen object into the item, shown as an icon when the user asked for it.
    /// FALSE when the object cannot be made; the item's last status tells why. An item storage
    /// that cannot be made raises the OLE exception.
    BOOL CreateItem(COleClientItem* item);

    static constexpr int FileNameLength = MAX_PATH;

    OLEUIINSERTOBJECTW m_record;
    wchar_t m_szFileName[FileNameLength];

protected:
    /// Adds to the exclusion list of the running filtered dialog. Raises Cvx::CMemoryException.
    void AddClassToExclusionList(REFCLSID classId);

private:
    void ExcludeClassesWithoutDocumentObjects();
    BOOL AcceptsChosenFile();
    int RunFiltered();

    UINT m_nExclusionCapacity = 0;
};
static_assert(sizeof(OLEUIINSERTOBJECTW) == 112);

/// Converts an item to another class, or has its class treated as another, and changes how it
/// is shown.
class YEX_API COleConvertDialog : public COleDialog {
    YEX_EXPORTED_CLASS(COleConvertDialog, COleDialog)

public:
    enum Selection { NoConversion = 0, ConvertItem = 1, ActivateAs = 2 };

    /// A null class id stands for the item's own class.
    explicit COleConvertDialog(COleClientItem* item, DWORD flags = CF_SELECTCONVERTTO,
                               const CLSID* classId = nullptr, CWnd* parent = nullptr);
    /// Releases the icon picture, and frees the user type, which is in task memory.
    ~COleConvertDialog() override;

    int DoModal() override;
    Selection GetSelectionType() const;
    /// Applies the choice to the item. FALSE, after a message, when the conversion failed.
    BOOL DoConvert(COleClientItem* item);

    OLEUICONVERTW m_record;

private:
    void ReadItemClass(COleClientItem* item);
};
static_assert(sizeof(OLEUICONVERTW) == 136);

/// Chooses the icon that shows an item.
class YEX_API COleChangeIconDialog : public COleDialog {
    YEX_EXPORTED_CLASS(COleChangeIconDialog, COleDialog)

public:
    /// Without an item the caller fills the class and the picture.
    explicit COleChangeIconDialog(COleClientItem* item, DWORD flags = CIF_SELECTCURRENT,
                                  CWnd* parent = nullptr);
    /// Releases the icon picture.
    ~COleChangeIconDialog() override;

    int DoModal() override;
    /// Gives the chosen icon to the item. FALSE when the item's cache refuses it.
    BOOL DoChangeIcon(COleClientItem* item);

    OLEUICHANGEICONW m_record;
};
static_assert(sizeof(OLEUICHANGEICONW) == 580);

/// Chooses the format in which to paste the data of a data object or of the clipboard.
class YEX_API COlePasteSpecialDialog : public COleDialog {
    YEX_EXPORTED_CLASS(COlePasteSpecialDialog, COleDialog)

public:
    enum Selection { PasteLink = 1, PasteEmbedded = 2, PasteStatic = 3, PasteOther = 4 };

    /// Without a reader the clipboard's data object is offered.
    explicit COlePasteSpecialDialog(DWORD flags = PSF_SELECTPASTE,
                                    COleDataReader* dataReader = nullptr, CWnd* parent = nullptr);
    /// Frees the entries and the icon picture, and releases the data object.
    ~COlePasteSpecialDialog() override;

    /// The string resource holds the format's name, a line feed and the text that describes
    /// the result. Raises the resource exception when it is missing, and
    /// Cvx::CMemoryException.
    void AddFormat(CLIPFORMAT format, DWORD media, UINT stringId, BOOL enableIcon, BOOL link);
    /// The texts are copied. Raises Cvx::CMemoryException.
    void AddFormatEntry(const FORMATETC& format, const wchar_t* name, const wchar_t* resultText,
                        DWORD flags);
    /// The embedded object, the link source when asked for, and the three picture formats.
    void AddStandardFormats(BOOL enableLink = FALSE);

    /// -1 without a data object.
    int DoModal() override;
    Selection GetSelectionType() const;
    /// Creates the item from the chosen format, shown as an icon when the user asked for it.
    BOOL CreateItem(COleClientItem* item);

    OLEUIPASTESPECIALW m_record;

protected:
    /// The link-type bit of the format, which takes a free slot when it is new; 0 when all
    /// slots hold other formats.
    DWORD AddLinkEntry(CLIPFORMAT format);

    UINT m_linkTypes[PS_MAXLINKTYPES] = {};
};
static_assert(sizeof(OLEUIPASTESPECIALW) == 84);

/// Tells the user that a server is busy or does not respond, and lets them switch to it, retry
/// or give up.
class YEX_API COleBusyDialog : public COleDialog {
    YEX_EXPORTED_CLASS(COleBusyDialog, COleDialog)

public:
    enum Selection { SwitchTo = 1, Retry = 2, CallUnblocked = 3 };

    explicit COleBusyDialog(HTASK task, BOOL notResponding = FALSE, DWORD flags = 0,
                            CWnd* parent = nullptr);
    ~COleBusyDialog() override;

    /// IDCANCEL when the user gave up; otherwise IDOK, and the selection says what was chosen.
    int DoModal() override;
    /// A Selection, or -1 when the dialog could not be shown.
    int GetSelectionType() const { return m_nSelection; }

    OLEUIBUSYW m_record;

private:
    int m_nSelection = 0;
};
static_assert(sizeof(OLEUIBUSYW) == 44);

} // namespace Ryk
