// Property pages: dialogs that a container's property frame shows for the selected controls, and
// that read and write the controls' properties by name over automation.
//
//     void CGaugePage::DoDataExchange(Ryk::CDataExchange* exchange)
//     {
//         Ryk::PDX_Text(exchange, IdcMaximum, m_nMaximum, L"Maximum");
//         Ryk::DDX_Text(exchange, IdcMaximum, m_nMaximum);
//         Ryk::PDX_Apply(exchange);
//     }
#pragma once

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/dialog.h>
#include <corvexwin/ole/interface_map.h>

#include <memory>
#include <ocidl.h>

namespace Ryk {

class CDataExchange;

/// Writes one queued value of a page exchange to the page's objects.
using YEX_PDX_SETTER = void (*)(CDataExchange* exchange, int controlId, void* member,
                                const wchar_t* propertyName);

/// A write that a page exchange queues for a changed control, made by PDX_Apply.
class YEX_API YEX_DDPDATA : public CObject {
    YEX_EXPORTED_CLASS(YEX_DDPDATA, CObject)

public:
    YEX_DDPDATA(YEX_PDX_SETTER setter, int controlId, BOOL editControl, void* member, VARTYPE type,
                const wchar_t* propertyName)
    noexcept;

    YEX_PDX_SETTER m_pSetter;
    int m_nCtrlId;
    BOOL m_bEditCtrl;
    /// The page's member. Not owned.
    void* m_lpMember;
    VARTYPE m_nType;
    /// The text given to the exchange function. Not owned.
    const wchar_t* m_lpszOleName;
};

/// A property page as a COM object: a modeless child dialog that answers IPropertyPage2 and
/// listens to its objects' property changes. Each live page holds one OLE lock of its module.
class YEX_API COlePropertyPage : public CDialog {
    YEX_EXPORTED_CLASS(COlePropertyPage, CDialog)
    YEX_HAS_INTERFACES
    YEX_HANDLES_MESSAGES

public:
    /// The caption is loaded when the page gets its site; a missing one reads "(Unknown)".
    COlePropertyPage(UINT dialogId, UINT captionId);
    ~COlePropertyPage() override;

    /// The selected objects; the page keeps their references.
    IDispatch** GetSelectedObjects(ULONG* count = nullptr) noexcept;
    /// Tells the site when the dirty state changes. Clearing also forgets changes that the
    /// objects reported meanwhile.
    void SetPageModified(BOOL modified = TRUE);
    BOOL IsPageModified() const noexcept { return m_bDirty; }
    void SetCaption(const wchar_t* caption);
    /// A copy of the template replaces the prepared one; null clears it.
    BOOL SetDialogTemplate(const DLGTEMPLATE* dialogTemplate);
    void SetHelpInformation(const wchar_t* docString, const wchar_t* helpFile, DWORD helpContext);
    /// No reference is added; null before the frame gives one.
    IPropertyPageSite* GetSite() const noexcept { return m_pPageSite; }
    /// A box owned by the page's safe owner. A null caption is the page's.
    int ShowMessage(const wchar_t* text, const wchar_t* caption = nullptr, UINT type = MB_OK);
    /// Notifications of that control do not make the page dirty.
    void SkipChangeTracking(UINT controlId);
    /// TRUE also for a control that the page does not track.
    BOOL IsControlChanged(UINT controlId) const;
    /// FALSE for a control that the page does not track.
    BOOL MarkControlChanged(UINT controlId, BOOL changed = TRUE);

    // One property by name on every selected object that knows it. Get stores the first
    // object's value, or the value of disagreement when the objects differ: 0, the empty text,
    // 2 (indeterminate) for a check state, -1 for a radio index. Both answer FALSE when no
    // object knows the name. Automation errors pass through.
    BOOL GetPropertyValue(const wchar_t* name, BYTE& value);
    BOOL GetPropertyValue(const wchar_t* name, short& value);
    BOOL GetPropertyValue(const wchar_t* name, int& value);
    BOOL GetPropertyValue(const wchar_t* name, UINT& value);
    BOOL GetPropertyValue(const wchar_t* name, long& value);
    BOOL GetPropertyValue(const wchar_t* name, DWORD& value);
    BOOL GetPropertyValue(const wchar_t* name, float& value);
    BOOL GetPropertyValue(const wchar_t* name, double& value);
    BOOL GetPropertyValue(const wchar_t* name, CString& value);
    /// A check box's state from a boolean property: 0, 1, or 2 when the objects disagree.
    BOOL GetPropertyCheckState(const wchar_t* name, int& state);
    /// A radio group's index from a 16-bit property; -1 when the objects disagree.
    BOOL GetPropertyRadioIndex(const wchar_t* name, int& index);

    BOOL SetPropertyValue(const wchar_t* name, BYTE value);
    BOOL SetPropertyValue(const wchar_t* name, short value);
    BOOL SetPropertyValue(const wchar_t* name, int value);
    BOOL SetPropertyValue(const wchar_t* name, UINT value);
    BOOL SetPropertyValue(const wchar_t* name, long value);
    BOOL SetPropertyValue(const wchar_t* name, DWORD value);
    BOOL SetPropertyValue(const wchar_t* name, float value);
    BOOL SetPropertyValue(const wchar_t* name, double value);
    BOOL SetPropertyValue(const wchar_t* name, const CString& value);
    BOOL SetPropertyCheckState(const wchar_t* name, int state);
    BOOL SetPropertyRadioIndex(const wchar_t* name, int index);

    // Overridables.
    /// After a new site was stored: loads the caption and prepares the template.
    virtual void OnSiteChanged();
    /// After the objects were replaced.
    virtual void OnSelectionChanged();
    /// The help folder; TRUE when the page showed help itself.
    virtual BOOL OnHelpRequest(const wchar_t* helpDirectory);
    /// TRUE when the page put the focus on the control of that property.
    virtual BOOL OnEditRequest(DISPID member);

    BOOL PreTranslateMessage(MSG* message) override;
    /// Does not set the focus.
    BOOL OnInitDialog() override;

    /// The queued writes of the current exchange. Owned.
    CPtrArray m_arrayDDP;

protected:
    /// Destroys the window, then the page.
    void OnLastRelease() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HBRUSH OnPageCtlColor(CDC* dc, CWnd* control, UINT type);

    /// Fills the controls from the objects without taking the filling for the user's edits.
    void FillControls();
    /// Tells the site of a change of status (PROPPAGESTATUS bits).
    void NotifyStatus(DWORD status);

    BOOL m_bDirty = FALSE;
    UINT m_idDlg;
    UINT m_idCaption;
    CString m_strCaption;
    SIZE m_sizePage{};
    CString m_strDocString;
    CString m_strHelpFile;
    DWORD m_nHelpContext = 0;
    /// One reference, or null.
    IPropertyPageSite* m_pPageSite = nullptr;
    /// Each with one reference.
    std::unique_ptr<IDispatch*[]> m_ppDisp;
    /// One advise of the page's sink for each object.
    std::unique_ptr<DWORD[]> m_pAdvisors;
    /// An object reported a change while the page could not fill its controls.
    BOOL m_bPropsChanged = FALSE;
    ULONG m_nObjects = 0;
    BOOL m_bInitializing = TRUE;

    struct YEX_CONTROL_STATUS {
        UINT m_nID;
        BOOL m_bChanged;
    };
    int m_nControls = 0;
    std::unique_ptr<YEX_CONTROL_STATUS[]> m_pStatus;
    CDWordArray m_IDArray;
    /// The template after the choice of its font. Owned.
    HGLOBAL m_hDialog = nullptr;

public:
    struct YEX_API XPropertyPage : CInterfacePart<COlePropertyPage, IPropertyPage2> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
        STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
        STDMETHODIMP Deactivate() override;
        STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
        STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
        STDMETHODIMP Show(UINT command) override;
        STDMETHODIMP Move(LPCRECT rect) override;
        STDMETHODIMP IsPageDirty() override;
        STDMETHODIMP Apply() override;
        STDMETHODIMP Help(LPCOLESTR helpDirectory) override;
        STDMETHODIMP TranslateAccelerator(MSG* message) override;
        STDMETHODIMP EditProperty(DISPID member) override;
    } m_xPropertyPage{this};

    /// Lives inside the page, so it is not counted; it is handed out only to the objects.
    struct YEX_API XPropNotifySink : CInterfacePart<COlePropertyPage, IPropertyNotifySink> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP OnChanged(DISPID member) override;
        STDMETHODIMP OnRequestEdit(DISPID member) override;
    } m_xPropNotifySink{this};

private:
    void PrepareDialogTemplate();
    void ReleaseObjects() noexcept;
    HRESULT TakeObjects(ULONG count, IUnknown** objects);
    void BuildControlStatus();
    void ClearControlStatus() noexcept;
    YEX_CONTROL_STATUS* FindControlStatus(UINT controlId) const noexcept;
    void TrackChange(UINT controlId, UINT code, HWND control);
    HRESULT ApplyChanges();
    HRESULT TranslateTab(MSG* message);
    /// Whether a Tab from the focused control leaves the page.
    bool LeavesByTab(HWND focus, bool backwards);
    void EnterByTab(bool backwards);
    /// Reads the property of every object that knows it as `Read`, converted to the member.
    template <class Read, class Value, class Convert>
    BOOL GetValue(const wchar_t* name, VARTYPE type, Value& value, Value disagreement,
                  Convert convert);
    template <class Value>
    BOOL GetValue(const wchar_t* name, Value& value, VARTYPE type, Value disagreement);
    template <class Value>
    BOOL SetValue(const wchar_t* name, VARTYPE type, Value value);
};

// Page exchanges, for a page's DoDataExchange; each names the control, the page's member and the
// property. Filling the controls reads the property; saving queues a write of the member for a
// control that the user changed, and answers FALSE for one left alone. PDX_Apply, last, makes the
// queued writes; an automation error is shown and fails the exchange at its control.
YEX_API BOOL PDX_Text(CDataExchange* exchange, int controlId, BYTE& member, const wchar_t* name);
YEX_API BOOL PDX_Text(CDataExchange* exchange, int controlId, short& member, const wchar_t* name);
YEX_API BOOL PDX_Text(CDataExchange* exchange, int controlId, int& member, const wchar_t* name);
YEX_API BOOL PDX_Text(CDataExchange* exchange, int controlId, UINT& member, const wchar_t* name);
YEX_API BOOL PDX_Text(CDataExchange* exchange, int controlId, long& member, const wchar_t* name);
YEX_API BOOL PDX_Text(CDataExchange* exchange, int controlId, DWORD& member, const wchar_t* name);
YEX_API BOOL PDX_Text(CDataExchange* exchange, int controlId, float& member, const wchar_t* name);
YEX_API BOOL PDX_Text(CDataExchange* exchange, int controlId, double& member, const wchar_t* name);
YEX_API BOOL PDX_Text(CDataExchange* exchange, int controlId, CString& member, const wchar_t* name);
/// A check box over a boolean property; the member is the check state, 2 when objects differ.
YEX_API BOOL PDX_Check(CDataExchange* exchange, int controlId, int& member, const wchar_t* name);
/// A radio group over a 16-bit property, tracked under its first button.
YEX_API BOOL PDX_Radio(CDataExchange* exchange, int controlId, int& member, const wchar_t* name);
YEX_API void PDX_Apply(CDataExchange* exchange);

} // namespace Ryk
