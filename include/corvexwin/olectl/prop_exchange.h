// Property exchange: a control names each persistent property once, in DoPropExchange, and the
// exchange object handed in moves it to or from its medium, or resets it.
//
//     void CGauge::DoPropExchange(Ryk::CPropExchange* exchange)
//     {
//         ExchangeVersion(exchange, GaugeVersion);
//         COleControl::DoPropExchange(exchange);
//         Ryk::PEX_Long(exchange, L"Value", m_nValue, 50);
//         Ryk::PEX_Font(exchange, L"LabelFont", m_labelFont, &labelFontDescription);
//     }
#pragma once

#include <corvexwin/core/string.h>

#include <ocidl.h>
#include <olectl.h>

namespace Ryk {

class CArchive;
class CControlPicture;
class CFontHolder;
class CPropSetSection;

/// The root of the exchanges. Each operation answers TRUE when the value was exchanged or its
/// default applied. A simple value is held in memory by its type: VT_I2 16 bits, VT_I4 32 bits
/// (also colours), VT_R4 and VT_R8 floats, VT_CY currency, VT_BOOL a 32-bit BOOL, VT_UI1 one
/// byte, VT_BSTR a CString (whose default is a CString) and VT_LPSTR a CString whose default is
/// a plain UTF-16 text. A blob is a global block of a 32-bit byte count and the bytes, or null.
class YEX_API CPropExchange {
public:
    CPropExchange(const CPropExchange&) = delete;
    CPropExchange& operator=(const CPropExchange&) = delete;

    BOOL IsLoading() const noexcept { return m_bLoading; }
    /// Set only in the pass that starts the downloads of data-path properties; the exchange
    /// functions then do nothing but succeed.
    BOOL IsAsynchronous() const noexcept { return m_bAsync; }
    /// The property version exchanged by ExchangeVersionValue.
    DWORD GetVersion() const noexcept { return m_dwVersion; }

    /// As "_Version". Saving stores the default version when `convert` is set, else the loaded
    /// one; loading hands the stored version out.
    virtual BOOL ExchangeVersionValue(DWORD& versionLoaded, DWORD defaultVersion, BOOL convert);
    /// The default may be null.
    virtual BOOL ExchangeSimpleValue(const wchar_t* name, VARTYPE type, void* value,
                                     const void* defaultValue) = 0;
    /// The member owns its blob; loading frees it first.
    virtual BOOL ExchangeBlobValue(const wchar_t* name, HGLOBAL* blob, HGLOBAL defaultBlob) = 0;
    virtual BOOL ExchangeFontValue(const wchar_t* name, CFontHolder& font,
                                   const FONTDESC* defaultDescription,
                                   IFontDisp* defaultDispatch) = 0;
    /// The member holds one reference, or null; loading releases it first.
    virtual BOOL ExchangeObjectValue(const wchar_t* name, IUnknown** object, REFIID iid,
                                     IUnknown* defaultObject) = 0;

protected:
    CPropExchange(BOOL loading, BOOL asynchronous, DWORD version) noexcept
        : m_bLoading(loading), m_bAsync(asynchronous), m_dwVersion(version)
    {}
    ~CPropExchange() = default;

    BOOL m_bLoading;
    BOOL m_bAsync;
    DWORD m_dwVersion;
};

/// Through the serialization archive: every value is written and read, whatever its default.
/// Raises the archive exception for a short archive and for an object that cannot be saved or
/// loaded.
class YEX_API CArchivePropExchange final : public CPropExchange {
public:
    explicit CArchivePropExchange(CArchive& archive);

    BOOL ExchangeSimpleValue(const wchar_t* name, VARTYPE type, void* value,
                             const void* defaultValue) override;
    BOOL ExchangeBlobValue(const wchar_t* name, HGLOBAL* blob, HGLOBAL defaultBlob) override;
    BOOL ExchangeFontValue(const wchar_t* name, CFontHolder& font,
                           const FONTDESC* defaultDescription, IFontDisp* defaultDispatch) override;
    BOOL ExchangeObjectValue(const wchar_t* name, IUnknown** object, REFIID iid,
                             IUnknown* defaultObject) override;

private:
    /// The archive's own COM stream, or else one over the archive; flushed first.
    IStream* PrepareStream();
    void SaveObject(IUnknown* object);
    IUnknown* LoadObject(REFIID iid);
    void SaveFont(CFontHolder& font, const FONTDESC* defaultDescription,
                  IFontDisp* defaultDispatch);
    void LoadFont(CFontHolder& font, const FONTDESC* defaultDescription,
                  IFontDisp* defaultDispatch);

    CArchive& m_ar;
};

/// Gives every property its default.
class YEX_API CResetPropExchange final : public CPropExchange {
public:
    CResetPropExchange() noexcept;

    BOOL ExchangeSimpleValue(const wchar_t* name, VARTYPE type, void* value,
                             const void* defaultValue) override;
    BOOL ExchangeBlobValue(const wchar_t* name, HGLOBAL* blob, HGLOBAL defaultBlob) override;
    BOOL ExchangeFontValue(const wchar_t* name, CFontHolder& font,
                           const FONTDESC* defaultDescription, IFontDisp* defaultDispatch) override;
    BOOL ExchangeObjectValue(const wchar_t* name, IUnknown** object, REFIID iid,
                             IUnknown* defaultObject) override;
};

/// The pass that starts the downloads of data-path properties: only the version and those
/// properties take part.
class YEX_API CAsyncPropExchange final : public CPropExchange {
public:
    explicit CAsyncPropExchange(DWORD version) noexcept;

    BOOL ExchangeVersionValue(DWORD& versionLoaded, DWORD defaultVersion, BOOL convert) override;
    BOOL ExchangeSimpleValue(const wchar_t* name, VARTYPE type, void* value,
                             const void* defaultValue) override;
    BOOL ExchangeBlobValue(const wchar_t* name, HGLOBAL* blob, HGLOBAL defaultBlob) override;
    BOOL ExchangeFontValue(const wchar_t* name, CFontHolder& font,
                           const FONTDESC* defaultDescription, IFontDisp* defaultDispatch) override;
    BOOL ExchangeObjectValue(const wchar_t* name, IUnknown** object, REFIID iid,
                             IUnknown* defaultObject) override;
};

/// Through a container's property bag. Without `saveAll`, values equal to their defaults are
/// not written.
class YEX_API CPropbagPropExchange final : public CPropExchange {
public:
    /// Both are held with a reference; the error log may be null.
    CPropbagPropExchange(IPropertyBag* bag, IErrorLog* errorLog, BOOL loading,
                         BOOL saveAll = FALSE);
    ~CPropbagPropExchange();

    BOOL ExchangeSimpleValue(const wchar_t* name, VARTYPE type, void* value,
                             const void* defaultValue) override;
    BOOL ExchangeBlobValue(const wchar_t* name, HGLOBAL* blob, HGLOBAL defaultBlob) override;
    BOOL ExchangeFontValue(const wchar_t* name, CFontHolder& font,
                           const FONTDESC* defaultDescription, IFontDisp* defaultDispatch) override;
    BOOL ExchangeObjectValue(const wchar_t* name, IUnknown** object, REFIID iid,
                             IUnknown* defaultObject) override;

private:
    BOOL LoadSimpleValue(const wchar_t* name, VARTYPE type, void* value, const void* defaultValue);
    BOOL SaveSimpleValue(const wchar_t* name, VARTYPE type, const void* value,
                         const void* defaultValue);
    BOOL WriteUnknown(const wchar_t* name, IUnknown* object);
    /// Null when the bag has no object of that name.
    IUnknown* ReadUnknown(const wchar_t* name);

    IPropertyBag* m_lpPropBag;
    IErrorLog* m_lpErrorLog;
    BOOL m_bSaveAllProperties;
};

/// Through one section of a property set. Each stored property takes the next id from 256 on, in
/// the order of the exchange, and is named in the section's dictionary.
class YEX_API CPropsetPropExchange final : public CPropExchange {
public:
    /// Neither is owned; the storage may be null.
    CPropsetPropExchange(CPropSetSection& section, IStorage* storage, BOOL loading) noexcept;

    BOOL ExchangeSimpleValue(const wchar_t* name, VARTYPE type, void* value,
                             const void* defaultValue) override;
    BOOL ExchangeBlobValue(const wchar_t* name, HGLOBAL* blob, HGLOBAL defaultBlob) override;
    BOOL ExchangeFontValue(const wchar_t* name, CFontHolder& font,
                           const FONTDESC* defaultDescription, IFontDisp* defaultDispatch) override;
    BOOL ExchangeObjectValue(const wchar_t* name, IUnknown** object, REFIID iid,
                             IUnknown* defaultObject) override;

private:
    BOOL LoadSimpleValue(const wchar_t* name, VARTYPE type, void* value, const void* defaultValue);
    BOOL SaveSimpleValue(const wchar_t* name, VARTYPE type, const void* value,
                         const void* defaultValue);
    /// Names the next id and stores the value under it. FALSE when either fails.
    BOOL StoreNamed(const wchar_t* name, const void* value, DWORD type);
    BOOL StoreObject(const wchar_t* name, IUnknown* object);
    /// The stored property of that name with a blob value, or null.
    const BYTE* FindBlob(const wchar_t* name, DWORD* type) const;
    IUnknown* LoadObject(const wchar_t* name, REFIID iid);

    CPropSetSection* m_pPropSection;
    IStorage* m_lpStorage;
    DWORD m_dwPropID;
};

// The exchange functions. Each does nothing but answer TRUE in the asynchronous pass; otherwise
// it answers the exchange's operation.

YEX_API BOOL PEX_Short(CPropExchange* exchange, const wchar_t* name, short& value);
YEX_API BOOL PEX_Short(CPropExchange* exchange, const wchar_t* name, short& value,
                       short defaultValue);
YEX_API BOOL PEX_Short(CPropExchange* exchange, const wchar_t* name, USHORT& value);
YEX_API BOOL PEX_Short(CPropExchange* exchange, const wchar_t* name, USHORT& value,
                       USHORT defaultValue);
/// Also for colours (OLE_COLOR).
YEX_API BOOL PEX_Long(CPropExchange* exchange, const wchar_t* name, long& value);
YEX_API BOOL PEX_Long(CPropExchange* exchange, const wchar_t* name, long& value, long defaultValue);
YEX_API BOOL PEX_Long(CPropExchange* exchange, const wchar_t* name, unsigned long& value);
YEX_API BOOL PEX_Long(CPropExchange* exchange, const wchar_t* name, unsigned long& value,
                      unsigned long defaultValue);
YEX_API BOOL PEX_Bool(CPropExchange* exchange, const wchar_t* name, BOOL& value);
YEX_API BOOL PEX_Bool(CPropExchange* exchange, const wchar_t* name, BOOL& value, BOOL defaultValue);
YEX_API BOOL PEX_Float(CPropExchange* exchange, const wchar_t* name, float& value);
YEX_API BOOL PEX_Float(CPropExchange* exchange, const wchar_t* name, float& value,
                       float defaultValue);
YEX_API BOOL PEX_Double(CPropExchange* exchange, const wchar_t* name, double& value);
YEX_API BOOL PEX_Double(CPropExchange* exchange, const wchar_t* name, double& value,
                        double defaultValue);
YEX_API BOOL PEX_Currency(CPropExchange* exchange, const wchar_t* name, CY& value);
YEX_API BOOL PEX_Currency(CPropExchange* exchange, const wchar_t* name, CY& value, CY defaultValue);
YEX_API BOOL PEX_String(CPropExchange* exchange, const wchar_t* name, CString& value);
YEX_API BOOL PEX_String(CPropExchange* exchange, const wchar_t* name, CString& value,
                        const CString& defaultValue);
YEX_API BOOL PEX_String(CPropExchange* exchange, const wchar_t* name, CString& value,
                        const wchar_t* defaultValue);
/// The member owns its blob. The default may be null.
YEX_API BOOL PEX_Blob(CPropExchange* exchange, const wchar_t* name, HGLOBAL& blob,
                      HGLOBAL defaultBlob = nullptr);
/// Either default may be null.
YEX_API BOOL PEX_Font(CPropExchange* exchange, const wchar_t* name, CFontHolder& font,
                      const FONTDESC* defaultDescription = nullptr,
                      IFontDisp* defaultDispatch = nullptr);
/// The member holds one reference to an object of that interface, or null.
YEX_API BOOL PEX_Object(CPropExchange* exchange, const wchar_t* name, IUnknown*& object, REFIID iid,
                        IUnknown* defaultObject = nullptr);
YEX_API BOOL PEX_Picture(CPropExchange* exchange, const wchar_t* name, CControlPicture& picture);
YEX_API BOOL PEX_Picture(CPropExchange* exchange, const wchar_t* name, CControlPicture& picture,
                         CControlPicture& defaultPicture);
/// Reads the separate font properties of older versions of a control into the holder's font
/// ("FontName", "FontSize", "FontBold", "FontItalic", "FontUnderline", "FontStrikethru"). TRUE.
YEX_API BOOL PEX_OldFontConvert(CPropExchange* exchange, CFontHolder& font);

} // namespace Ryk
