// Window objects for the system's common controls. Each member sends its control one message and
// returns the answer, unless its comment says more. Each Create makes sure that the control's
// window class is registered first.
#pragma once

#include <corvexwin/framework/bar_ctrls.h>
#include <corvexwin/framework/controls.h>
#include <corvexwin/framework/list_ctrl.h>
#include <corvexwin/framework/tool_tip_ctrl.h>
#include <corvexwin/framework/tree_ctrl.h>

#include <commctrl.h>

namespace Ryk {

class CImageList;

class YEX_API CSpinButtonCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CSpinButtonCtrl, CWnd)

public:
    CSpinButtonCtrl() = default;
    ~CSpinButtonCtrl() override;

    /// A control of class "msctls_updown32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    BOOL SetAccel(int count, UDACCEL* steps)
    {
        return static_cast<BOOL>(SendMessage(UDM_SETACCEL, count, reinterpret_cast<LPARAM>(steps)));
    }
    UINT GetAccel(int count, UDACCEL* steps) const
    {
        return static_cast<UINT>(SendMessage(UDM_GETACCEL, count, reinterpret_cast<LPARAM>(steps)));
    }
    /// 10 or 16.
    int SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, base)); }
    UINT GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
    /// The window that shows the value. Returns the previous one, temporary.
    CWnd* SetBuddy(CWnd* buddy)
    {
        return FromHandle(reinterpret_cast<HWND>(
            SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy->GetSafeHwnd()))));
    }
    CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    /// Returns the previous position.
    int SetPos(int position)
    {
        return static_cast<short>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(position, 0)));
    }
    /// The position in the low word; a high word that is not 0 tells of an error.
    int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
    void SetRange(int lower, int upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }
    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, lower, upper); }
    /// The range as two signed 16-bit values.
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const
    {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                    reinterpret_cast<LPARAM>(&upper));
    }
};

class YEX_API CSliderCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CSliderCtrl, CWnd)

public:
    CSliderCtrl() = default;
    ~CSliderCtrl() override;

    /// A control of class "msctls_trackbar32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetLineSize() const { return Ask(TBM_GETLINESIZE); }
    int SetLineSize(int size) { return Ask(TBM_SETLINESIZE, 0, size); }
    int GetPageSize() const { return Ask(TBM_GETPAGESIZE); }
    int SetPageSize(int size) { return Ask(TBM_SETPAGESIZE, 0, size); }
    int GetRangeMax() const { return Ask(TBM_GETRANGEMAX); }
    int GetRangeMin() const { return Ask(TBM_GETRANGEMIN); }
    void GetRange(int& minimum, int& maximum) const;
    void SetRangeMin(int minimum, BOOL redraw = FALSE)
    {
        SendMessage(TBM_SETRANGEMIN, redraw, minimum);
    }
    void SetRangeMax(int maximum, BOOL redraw = FALSE)
    {
        SendMessage(TBM_SETRANGEMAX, redraw, maximum);
    }
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void GetSelection(int& start, int& end) const;
    void SetSelection(int start, int end);
    void ClearSel(BOOL redraw = FALSE) { SendMessage(TBM_CLEARSEL, redraw); }
    void GetChannelRect(RECT* rect) const
    {
        SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect));
    }
    void GetThumbRect(RECT* rect) const
    {
        SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect));
    }
    int GetPos() const { return Ask(TBM_GETPOS); }
    void SetPos(int position) { SendMessage(TBM_SETPOS, TRUE, position); }
    UINT GetNumTics() const { return static_cast<UINT>(Ask(TBM_GETNUMTICS)); }
    DWORD* GetTicArray() const { return reinterpret_cast<DWORD*>(SendMessage(TBM_GETPTICS)); }
    int GetTic(int index) const { return Ask(TBM_GETTIC, index); }
    int GetTicPos(int index) const { return Ask(TBM_GETTICPOS, index); }
    BOOL SetTic(int position) { return Ask(TBM_SETTIC, 0, position); }
    void SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, frequency); }
    void ClearTics(BOOL redraw = FALSE) { SendMessage(TBM_CLEARTICS, redraw); }
    /// TBTS_ sides. Returns the buddy that was there, temporary.
    CWnd* SetBuddy(CWnd* buddy, BOOL left = TRUE)
    {
        return FromHandle(reinterpret_cast<HWND>(
            SendMessage(TBM_SETBUDDY, left, reinterpret_cast<LPARAM>(buddy->GetSafeHwnd()))));
    }
    CWnd* GetBuddy(BOOL left = TRUE) const
    {
        return FromHandle(reinterpret_cast<HWND>(SendMessage(TBM_GETBUDDY, left)));
    }
    /// Temporary.
    CToolTipCtrl* GetToolTips() const
    {
        return static_cast<CToolTipCtrl*>(
            FromHandle(reinterpret_cast<HWND>(SendMessage(TBM_GETTOOLTIPS))));
    }
    void SetToolTips(CToolTipCtrl* tips)
    {
        SendMessage(TBM_SETTOOLTIPS, reinterpret_cast<WPARAM>(tips->GetSafeHwnd()));
    }
    /// TBTS_ sides.
    int SetTipSide(int side) { return Ask(TBM_SETTIPSIDE, side); }

private:
    int Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return static_cast<int>(SendMessage(message, wParam, lParam));
    }
};

class YEX_API CProgressCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CProgressCtrl, CWnd)

public:
    CProgressCtrl() = default;
    ~CProgressCtrl() override;

    /// A control of class "msctls_progress32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(short lower, short upper)
    {
        SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper));
    }
    void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, lower, upper); }
    void GetRange(int& lower, int& upper) const;
    /// Each returns the previous position.
    int SetPos(int position) { return static_cast<int>(SendMessage(PBM_SETPOS, position)); }
    int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
    int OffsetPos(int by) { return static_cast<int>(SendMessage(PBM_DELTAPOS, by)); }
    int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, step)); }
    int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
};

class YEX_API CHeaderCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CHeaderCtrl, CWnd)

public:
    CHeaderCtrl() = default;
    ~CHeaderCtrl() override;

    /// A control of class "SysHeader32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetItemCount() const { return Ask(HDM_GETITEMCOUNT); }
    int InsertItem(int position, const HDITEMW* item)
    {
        return Ask(HDM_INSERTITEMW, position, reinterpret_cast<LPARAM>(item));
    }
    BOOL DeleteItem(int position) { return Ask(HDM_DELETEITEM, position); }
    BOOL GetItem(int position, HDITEMW* item) const
    {
        return Ask(HDM_GETITEMW, position, reinterpret_cast<LPARAM>(item));
    }
    BOOL SetItem(int position, const HDITEMW* item)
    {
        return Ask(HDM_SETITEMW, position, reinterpret_cast<LPARAM>(item));
    }
    BOOL Layout(HDLAYOUT* layout) { return Ask(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout)); }
    int HitTest(HDHITTESTINFO* test) { return Ask(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(test)); }
    BOOL GetItemRect(int index, RECT* rect) const
    {
        return Ask(HDM_GETITEMRECT, index, reinterpret_cast<LPARAM>(rect));
    }
    int OrderToIndex(int order) const { return Ask(HDM_ORDERTOINDEX, order); }
    BOOL SetOrderArray(int count, const int* order);
    /// A count of -1 takes the number of items.
    BOOL GetOrderArray(int* order, int count = -1);
    /// Drawn between items while one is dragged. Returns the previous divider.
    int SetHotDivider(Cvx::CPoint point)
    {
        return Ask(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(point.x, point.y));
    }
    int SetHotDivider(int index) { return Ask(HDM_SETHOTDIVIDER, FALSE, index); }
    /// Temporary.
    CImageList* GetImageList() const;
    /// Returns the previous list, temporary.
    CImageList* SetImageList(CImageList* list);
    /// A new object that the caller owns, or null.
    CImageList* CreateDragImage(int index);

    /// An owner-drawn header draws its items here. The base draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return static_cast<int>(SendMessage(message, wParam, lParam));
    }
};

class YEX_API CHotKeyCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CHotKeyCtrl, CWnd)

public:
    CHotKeyCtrl() = default;
    ~CHotKeyCtrl() override;

    /// A control of class "msctls_hotkey32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    /// HOTKEYF_ modifiers.
    void SetHotKey(WORD key, WORD modifiers)
    {
        SendMessage(HKM_SETHOTKEY, MAKEWORD(key, modifiers));
    }
    /// The key in the low byte, the modifiers in the next.
    DWORD GetHotKey() const { return static_cast<DWORD>(SendMessage(HKM_GETHOTKEY)); }
    void GetHotKey(WORD& key, WORD& modifiers) const;
    /// HKCOMB_ combinations that are not allowed, and the modifiers that replace them.
    void SetRules(WORD invalid, WORD modifiers)
    {
        SendMessage(HKM_SETRULES, invalid, MAKELPARAM(modifiers, 0));
    }
};

class YEX_API CTabCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CTabCtrl, CWnd)
    YEX_HANDLES_MESSAGES

public:
    CTabCtrl() = default;
    ~CTabCtrl() override;

    /// A control of class "SysTabControl32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetItemCount() const { return Ask(TCM_GETITEMCOUNT); }
    BOOL GetItem(int item, TCITEMW* record) const
    {
        return Ask(TCM_GETITEMW, item, Pointer(record));
    }
    BOOL SetItem(int item, const TCITEMW* record)
    {
        return Ask(TCM_SETITEMW, item, Pointer(record));
    }
    DWORD GetItemState(int item, DWORD mask) const;
    BOOL SetItemState(int item, DWORD mask, DWORD state);
    BOOL InsertItem(int item, const TCITEMW* record)
    {
        return Ask(TCM_INSERTITEMW, item, Pointer(record)) != -1;
    }
    BOOL InsertItem(int item, const wchar_t* text)
    {
        return InsertItem(TCIF_TEXT, item, text, 0, 0);
    }
    BOOL InsertItem(int item, const wchar_t* text, int image)
    {
        return InsertItem(TCIF_TEXT | TCIF_IMAGE, item, text, image, 0);
    }
    /// Returns the new item's index as a BOOL: -1 when it failed.
    BOOL InsertItem(UINT mask, int item, const wchar_t* text, int image, LPARAM parameter);
    BOOL InsertItem(UINT mask, int item, const wchar_t* text, int image, LPARAM parameter,
                    DWORD state, DWORD stateMask);
    BOOL DeleteItem(int item) { return Ask(TCM_DELETEITEM, item); }
    BOOL DeleteAllItems() { return Ask(TCM_DELETEALLITEMS); }
    BOOL GetItemRect(int item, RECT* rect) const
    {
        return Ask(TCM_GETITEMRECT, item, Pointer(rect));
    }
    int GetCurSel() const { return Ask(TCM_GETCURSEL); }
    int SetCurSel(int item) { return Ask(TCM_SETCURSEL, item); }
    int GetCurFocus() const { return Ask(TCM_GETCURFOCUS); }
    void SetCurFocus(int item) { SendMessage(TCM_SETCURFOCUS, item); }
    /// Returns the previous size.
    Cvx::CSize SetItemSize(SIZE size)
    {
        const auto previous =
            static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
        return {LOWORD(previous), HIWORD(previous)};
    }
    void SetPadding(SIZE size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
    int GetRowCount() const { return Ask(TCM_GETROWCOUNT); }
    int SetMinTabWidth(int width) { return Ask(TCM_SETMINTABWIDTH, 0, width); }
    /// From the display area to the window's, or back.
    void AdjustRect(BOOL larger, RECT* rect) { SendMessage(TCM_ADJUSTRECT, larger, Pointer(rect)); }
    void RemoveImage(int image) { SendMessage(TCM_REMOVEIMAGE, image); }
    int HitTest(TCHITTESTINFO* test) const { return Ask(TCM_HITTEST, 0, Pointer(test)); }
    void DeselectAll(BOOL excludeFocus) { SendMessage(TCM_DESELECTALL, excludeFocus); }
    BOOL HighlightItem(int item, BOOL highlight = TRUE)
    {
        return Ask(TCM_HIGHLIGHTITEM, item, MAKELPARAM(highlight, 0));
    }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(TCM_GETEXTENDEDSTYLE)); }
    DWORD SetExtendedStyle(DWORD style, DWORD mask = 0)
    {
        return static_cast<DWORD>(SendMessage(TCM_SETEXTENDEDSTYLE, mask, style));
    }
    /// Temporary.
    CToolTipCtrl* GetToolTips() const
    {
        return static_cast<CToolTipCtrl*>(
            FromHandle(reinterpret_cast<HWND>(SendMessage(TCM_GETTOOLTIPS))));
    }
    void SetToolTips(CToolTipCtrl* tips)
    {
        SendMessage(TCM_SETTOOLTIPS, reinterpret_cast<WPARAM>(tips->GetSafeHwnd()));
    }
    /// Temporary.
    CImageList* GetImageList() const;
    /// Returns the previous list, temporary.
    CImageList* SetImageList(CImageList* list);

    /// An owner-drawn tab control draws its items here. The base draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    /// Keeps the control from destroying an image list that an object still owns.
    void OnDestroy();

private:
    int Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return static_cast<int>(SendMessage(message, wParam, lParam));
    }
    template <class Record>
    static LPARAM Pointer(Record* record)
    {
        return reinterpret_cast<LPARAM>(record);
    }
};

class YEX_API CAnimateCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CAnimateCtrl, CWnd)

public:
    CAnimateCtrl() = default;
    ~CAnimateCtrl() override;

    /// A control of class "SysAnimate32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    /// A file name, or a resource of the current module's resources.
    BOOL Open(const wchar_t* name)
    {
        return static_cast<BOOL>(SendMessage(ACM_OPENW, 0, reinterpret_cast<LPARAM>(name)));
    }
    BOOL Open(UINT resourceId) { return Open(MAKEINTRESOURCEW(resourceId)); }
    /// Frames from `from` to `to` (-1: the last), `repeat` times (-1: for ever).
    BOOL Play(UINT from, UINT to, UINT repeat)
    {
        return static_cast<BOOL>(SendMessage(ACM_PLAY, repeat, MAKELPARAM(from, to)));
    }
    BOOL Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP)); }
    BOOL Close() { return Open(static_cast<const wchar_t*>(nullptr)); }
    BOOL Seek(UINT frame) { return Play(frame, frame, 1); }
};

class YEX_API CComboBoxEx : public CComboBox {
    YEX_EXPORTED_CLASS(CComboBoxEx, CComboBox)

public:
    CComboBoxEx() = default;
    ~CComboBoxEx() override;

    /// A control of class "ComboBoxEx32".
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    int DeleteItem(int index);
    BOOL GetItem(COMBOBOXEXITEMW* item);
    int InsertItem(const COMBOBOXEXITEMW* item);
    BOOL SetItem(const COMBOBOXEXITEMW* item);
    BOOL HasEditChanged() { return static_cast<BOOL>(SendMessage(CBEM_HASEDITCHANGED)); }
    DWORD GetExtendedStyle() const
    {
        return static_cast<DWORD>(SendMessage(CBEM_GETEXTENDEDSTYLE));
    }
    DWORD SetExtendedStyle(DWORD mask, DWORD style)
    {
        return static_cast<DWORD>(SendMessage(CBEM_SETEXTENDEDSTYLE, mask, style));
    }
    /// Temporary.
    CEdit* GetEditCtrl() const
    {
        return static_cast<CEdit*>(
            FromHandle(reinterpret_cast<HWND>(SendMessage(CBEM_GETEDITCONTROL))));
    }
    CComboBox* GetComboBoxCtrl() const
    {
        return static_cast<CComboBox*>(
            FromHandle(reinterpret_cast<HWND>(SendMessage(CBEM_GETCOMBOCONTROL))));
    }
    /// Temporary.
    CImageList* GetImageList() const;
    /// Returns the previous list, temporary.
    CImageList* SetImageList(CImageList* list);
};

class YEX_API CIPAddressCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CIPAddressCtrl, CWnd)

public:
    CIPAddressCtrl() = default;
    ~CIPAddressCtrl() override;

    /// A control of class "SysIPAddress32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    BOOL IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    void SetAddress(DWORD address) { SendMessage(IPM_SETADDRESS, 0, address); }
    void SetAddress(BYTE first, BYTE second, BYTE third, BYTE fourth)
    {
        SetAddress(MAKEIPADDRESS(first, second, third, fourth));
    }
    /// Returns the number of fields that are not blank.
    int GetAddress(DWORD& address) const
    {
        return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
    }
    int GetAddress(BYTE& first, BYTE& second, BYTE& third, BYTE& fourth) const;
    void SetFieldRange(int field, BYTE lower, BYTE upper)
    {
        SendMessage(IPM_SETRANGE, field, MAKEIPRANGE(lower, upper));
    }
    void SetFieldFocus(WORD field) { SendMessage(IPM_SETFOCUS, field); }
};

} // namespace Ryk
