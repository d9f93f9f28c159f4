// The standard object dialogs that work on a container's links and on one object's properties,
// the link container that they all use, and an object's verb menu.
#pragma once

#include <corvexwin/core/lists.h>
#include <corvexwin/ole/ole_dialogs.h>

#include <prsht.h>

namespace Ryk {

class CMenu;
class COleDocument;
class CView;

/// The platform's view of a document's links and embedded objects. The link identifiers that
/// the platform passes are the document's COleClientItem pointers. It lives inside its dialog
/// and counts no references; no exception leaves its methods.
class YEX_API COleUILinkInfo : public IOleUILinkInfoW {
public:
    /// A null document has no links, as for the change-source dialog.
    explicit COleUILinkInfo(COleDocument* document);
    COleUILinkInfo(const COleUILinkInfo&) = delete;
    COleUILinkInfo& operator=(const COleUILinkInfo&) = delete;
    virtual ~COleUILinkInfo();

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    /// 0 starts at the first item; the next link or embedding, as enumerated; 0 at the end.
    STDMETHODIMP_(DWORD) GetNextLink(DWORD link) override;
    STDMETHODIMP SetLinkUpdateOptions(DWORD link, DWORD options) override;
    STDMETHODIMP GetLinkUpdateOptions(DWORD link, DWORD* options) override;
    /// The first `fileNameLength` characters name the file, the rest items inside it. With
    /// `validate` the source is bound first, and a link whose source cannot be bound is marked
    /// unavailable.
    STDMETHODIMP SetLinkSource(DWORD link, LPWSTR displayName, ULONG fileNameLength, ULONG* eaten,
                               BOOL validate) override;
    STDMETHODIMP GetLinkSource(DWORD link, LPWSTR* displayName, ULONG* fileNameLength,
                               LPWSTR* fullType, LPWSTR* shortType, BOOL* sourceAvailable,
                               BOOL* selected) override;
    /// Shows the source; a failure is reported to the user, not to the caller.
    STDMETHODIMP OpenLinkSource(DWORD link) override;
    STDMETHODIMP UpdateLink(DWORD link, BOOL errorMessage, BOOL reserved) override;
    /// Makes the item static; a failure is reported to the user, not to the caller.
    STDMETHODIMP CancelLink(DWORD link) override;
    /// The time is not kept.
    STDMETHODIMP GetLastUpdate(DWORD link, FILETIME* lastUpdate) override;

    /// Not owned.
    COleDocument* m_pDocument;
    /// The item selected in the view that the dialog was opened from, or null. Not owned.
    COleClientItem* m_pSelectedItem = nullptr;
    /// Where GetNextLink goes on.
    YEX_POSITION m_pos = nullptr;
    BOOL m_bUpdateLinks = TRUE;
    BOOL m_bUpdateEmbeddings = FALSE;
};

/// Lists a document's links, to update, open, change or break them.
class YEX_API COleLinksDialog : public COleDialog {
    YEX_EXPORTED_CLASS(COleLinksDialog, COleDialog)

public:
    /// With a view, the item selected there is shown selected.
    explicit COleLinksDialog(COleDocument* document, CView* view = nullptr, DWORD flags = 0,
                             CWnd* parent = nullptr);
    ~COleLinksDialog() override;

    int DoModal() override;

    OLEUIEDITLINKSW m_record;
    COleUILinkInfo m_linkInfo;
};
static_assert(sizeof(OLEUIEDITLINKSW) == 40);

/// Brings a document's links, its embedded objects, or both up to date, showing the progress.
class YEX_API COleUpdateDialog : public COleLinksDialog {
    YEX_EXPORTED_CLASS(COleUpdateDialog, COleLinksDialog)

public:
    explicit COleUpdateDialog(COleDocument* document, BOOL updateLinks = TRUE,
                              BOOL updateEmbeddings = FALSE, CWnd* parent = nullptr);
    ~COleUpdateDialog() override;

    /// IDCANCEL, without a dialog, when there is nothing to update; -1 when an update failed.
    int DoModal() override;

protected:
    CString m_strCaption;
};

/// The property sheet of one item: its general facts, how it is shown and, for a link, its
/// source.
class YEX_API COlePropertiesDialog : public COleDialog {
    YEX_EXPORTED_CLASS(COlePropertiesDialog, COleDialog)

public:
    explicit COlePropertiesDialog(COleClientItem* item, UINT minimumScale = 10,
                                  UINT maximumScale = 500, CWnd* parent = nullptr);
    ~COlePropertiesDialog() override;

    int DoModal() override;
    /// Centred unless it is a child window.
    BOOL OnInitDialog() override;

    /// Shows the item at the scale, in percent, of its original size or, with `relative`, of
    /// its current one. A null item asks whether scaling is offered; the base offers none.
    virtual BOOL OnApplyScale(COleClientItem* item, int scale, BOOL relative);

    OLEUIOBJECTPROPSW m_record;
    OLEUIGNRLPROPSW m_generalPage;
    OLEUIVIEWPROPSW m_viewPage;
    OLEUILINKPROPSW m_linkPage;
    PROPSHEETHEADERW m_sheetHeader;

    /// What the sheet's pages ask about the item. Counts no references; in the dialog's module
    /// state, and no exception leaves it.
    struct YEX_API XOleUIObjInfo : IOleUIObjInfoW {
        explicit XOleUIObjInfo(COlePropertiesDialog* owner) : m_pOwner(owner) {}
        XOleUIObjInfo(const XOleUIObjInfo&) = delete;
        XOleUIObjInfo& operator=(const XOleUIObjInfo&) = delete;
        virtual ~XOleUIObjInfo() = default;

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        /// The size is 0xFFFFFFFF when it is not known and 0xFFFFFFFE when it exceeds 32 bits.
        STDMETHODIMP GetObjectInfo(DWORD object, DWORD* size, LPWSTR* label, LPWSTR* type,
                                   LPWSTR* shortType, LPWSTR* location) override;
        STDMETHODIMP GetConvertInfo(DWORD object, CLSID* classId, WORD* format,
                                    CLSID* convertDefault, LPCLSID* excluded,
                                    UINT* excludedCount) override;
        STDMETHODIMP ConvertObject(DWORD object, REFCLSID newClassId) override;
        STDMETHODIMP GetViewInfo(DWORD object, HGLOBAL* picture, DWORD* aspect,
                                 int* scale) override;
        STDMETHODIMP SetViewInfo(DWORD object, HGLOBAL picture, DWORD aspect, int scale,
                                 BOOL relative) override;

    private:
        template <class Body>
        HRESULT Frame(Body&& body) const noexcept;

        COlePropertiesDialog* m_pOwner;
    } m_xOleUIObjInfo{this};

    COleUILinkInfo m_linkInfo;
};
static_assert(sizeof(OLEUIOBJECTPROPSW) == 40);
static_assert(sizeof(OLEUIGNRLPROPSW) == 40);
static_assert(sizeof(OLEUIVIEWPROPSW) == 48);
static_assert(sizeof(OLEUILINKPROPSW) == 40);
static_assert(sizeof(PROPSHEETHEADERW) == 52);

/// Chooses a new source for one link.
class YEX_API COleChangeSourceDialog : public COleDialog {
    YEX_EXPORTED_CLASS(COleChangeSourceDialog, COleDialog)

public:
    explicit COleChangeSourceDialog(COleClientItem* item, CWnd* parent = nullptr);
    /// Frees the texts that the system's dialog handed over.
    ~COleChangeSourceDialog() override;

    int DoModal() override;
    /// Centred unless it is a child window.
    void PreInitDialog() override;

    OLEUICHANGESOURCEW m_record;
    COleUILinkInfo m_linkInfo;
};
static_assert(sizeof(OLEUICHANGESOURCEW) == 80);

/// Fills the menu entry at the position with a pop-up of the item's verbs, from command id
/// `firstVerb` up to `lastVerb`, and a convert entry when `convertId` is not 0. When no verb
/// menu can be made the entry keeps its text, takes the first verb's id and is grayed.
YEX_API void YexOleSetEditMenu(COleClientItem* item, CMenu* menu, UINT position, UINT firstVerb,
                               UINT lastVerb, UINT convertId = 0);

} // namespace Ryk
