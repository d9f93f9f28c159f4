// The stock property pages that any control can name: colours, fonts and pictures. Each lists the
// selected objects' properties of its type and edits the one chosen.
#pragma once

#include <corvexwin/framework/controls.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/olectl/picture_holder.h>
#include <corvexwin/olectl/property_page.h>

namespace Ryk {

/// The class ids under which containers create the stock pages.
extern YEX_API const CLSID CLSID_YexColorPropPage;
extern YEX_API const CLSID CLSID_YexFontPropPage;
extern YEX_API const CLSID CLSID_YexPicturePropPage;

/// The base of the stock pages: a combo box of the objects' properties of one type, and the
/// switch between them.
class YEX_API CStockPropPage : public COlePropertyPage {
    YEX_EXPORTED_CLASS(CStockPropPage, COlePropertyPage)

public:
    CStockPropPage(UINT dialogId, UINT captionId);

protected:
    /// Lists the variables of the objects' type information whose type is `typeId` behind
    /// `indirection` pointers, each name once, with its member id as item data.
    void FillPropertyList(REFGUID typeId, int indirection, CComboBox& list);
    /// Saves the controls to the property that was shown and fills them from the chosen one.
    void OnPropertySelected(CComboBox& list);
    /// FALSE when no item has that member id.
    BOOL SelectPropertyById(DISPID member, CComboBox& list);

    LCID m_lcid = 0;
    /// The property whose value the controls show; empty for none.
    CString m_strPropName;
    int m_iPropName = -1;
};

/// One of the colour page's swatches. Its colour is an index into the page's palette.
class YEX_API CColorButton : public CButton {
    YEX_EXPORTED_CLASS(CColorButton, CButton)

public:
    CColorButton() noexcept = default;

    /// Repaints the button when the mark changes.
    void SetCurrent(BOOL current);
    BOOL IsCurrent() const noexcept { return m_bCurrent; }
    void SetColor(COLORREF color) noexcept { m_color = color; }
    COLORREF GetColor() const noexcept { return m_color; }

    void DrawItem(DRAWITEMSTRUCT* item) override;

private:
    void DrawSwatch(HDC dc, RECT area) const;
    void DrawBorder(HDC dc, const RECT& area, BOOL focused) const;

    BOOL m_bCurrent = FALSE;
    COLORREF m_color = 0;
};

class YEX_API CColorPropPage : public CStockPropPage {
    YEX_EXPORTED_CLASS(CColorPropPage, CStockPropPage)

public:
    static constexpr int PaletteSize = 16;

    CColorPropPage();

    virtual REFCLSID GetPageClassId() const;

    BOOL OnInitDialog() override;
    void OnSelectionChanged() override;
    BOOL OnEditRequest(DISPID member) override;

    class YEX_API CColorPropPageFactory : public COleObjectFactory {
    public:
        CColorPropPageFactory();
        /// Registers the class as a property page.
        BOOL UpdateRegistration(BOOL registering) override;
    };

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowColor(LONG color);
    void MarkButton(int index);
    /// -1 when the user picked nothing.
    LONG PickedColor() const;
    void WriteColor(LONG color);

    CComboBox m_properties;
    CComboBox m_systemColors;
    CColorButton m_buttons[PaletteSize];
    /// The current swatch, or -1.
    int m_nCurrent = -1;
    /// Set when the user chose a colour since the controls were last filled.
    BOOL m_bPicked = FALSE;
};

/// The font page's list of faces, which marks TrueType faces with a glyph. Each item's data is
/// a copy of the face's LOGFONTW and font type, which the list owns.
class YEX_API CFontComboBox : public CComboBox {
    YEX_EXPORTED_CLASS(CFontComboBox, CComboBox)

public:
    CFontComboBox() noexcept = default;
    ~CFontComboBox() override;

    struct YEX_FONTITEM {
        LOGFONTW m_logFont;
        DWORD m_dwFontType;
    };

    /// Every face of the screen, each once. The number of faces.
    int FillFaces();
    /// Null for no selection.
    const YEX_FONTITEM* GetSelectedItem() const;

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void DeleteItem(DELETEITEMSTRUCT* item) override;

private:
    void LoadGlyph();

    CBitmap m_glyph;
    CBitmap m_mask;
};

class YEX_API CSizeComboBox : public CComboBox {
    YEX_EXPORTED_CLASS(CSizeComboBox, CComboBox)

public:
    CSizeComboBox() noexcept = default;
    ~CSizeComboBox() override;

    /// The sizes of the face, in points, each with its negative font height as data.
    void FillSizes(const CFontComboBox::YEX_FONTITEM& face);
    /// The size shown or typed, in currency units of a point (10000 a point); FALSE when the
    /// text is no number.
    BOOL GetSize(CY& size) const;
    void ShowSize(const CY& size);
};

class YEX_API CFontPropPage : public CStockPropPage {
    YEX_EXPORTED_CLASS(CFontPropPage, CStockPropPage)
    YEX_HANDLES_MESSAGES

public:
    CFontPropPage();
    ~CFontPropPage() override;

    virtual REFCLSID GetPageClassId() const;
    /// Paints the sample: its text in the chosen font, centred in its control.
    virtual void OnDrawSample(DRAWITEMSTRUCT* item);

    BOOL OnInitDialog() override;
    void OnSelectionChanged() override;
    BOOL OnEditRequest(DISPID member) override;

    class YEX_API CFontPropPageFactory : public COleObjectFactory {
    public:
        CFontPropPageFactory();
        BOOL UpdateRegistration(BOOL registering) override;
    };

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);

private:
    void FillFromObjects();
    void SaveToObjects();
    void OnFaceChanged();
    void FillStyles(const CFontComboBox::YEX_FONTITEM* face);
    void UpdateSample();
    void EnableFontControls(BOOL enable);

    CComboBox m_properties;
    CFontComboBox m_faces;
    CComboBox m_styles;
    CSizeComboBox m_sizes;
    /// The sample's font. Owned.
    HFONT m_hSampleFont = nullptr;
};

class YEX_API CPicturePropPage : public CStockPropPage {
    YEX_EXPORTED_CLASS(CPicturePropPage, CStockPropPage)
    YEX_HANDLES_MESSAGES

public:
    CPicturePropPage();

    virtual REFCLSID GetPageClassId() const;

    BOOL OnInitDialog() override;
    void OnSelectionChanged() override;
    BOOL OnEditRequest(DISPID member) override;

    /// Makes the file's picture the page's; a file that cannot be taken is reported in a box.
    BOOL LoadPictureFile(const wchar_t* path);
    /// The page's picture; null for none.
    IPictureDisp* GetPictureDispatch() const noexcept { return m_pPictDisp; }

    class YEX_API CPicturePropPageFactory : public COleObjectFactory {
    public:
        CPicturePropPageFactory();
        BOOL UpdateRegistration(BOOL registering) override;
    };

    ~CPicturePropPage() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint();

private:
    void ReplacePicture(IPictureDisp* picture);
    void Browse();
    void Clear();
    void DrawPreview(HDC dc);

    CComboBox m_properties;
    /// One reference, or null.
    IPictureDisp* m_pPictDisp = nullptr;
};

} // namespace Ryk
