// Data-path properties: a control property whose value is the data at a path (a URL or a file
// name), downloaded asynchronously with the control's client site as the binding host.
//
//     class CGauge : public Ryk::COleControl {
//         Ryk::CCachedDataPathProperty m_scale{this};
//     };
//
//     void CGauge::DoPropExchange(Ryk::CPropExchange* exchange)
//     {
//         COleControl::DoPropExchange(exchange);
//         Ryk::PEX_DataPath(exchange, L"ScalePath", m_scale);
//     }
#pragma once

#include <corvexwin/core/mem_file.h>
#include <corvexwin/ole/moniker_file.h>

namespace Ryk {

class COleControl;
class CPropExchange;

class YEX_API CDataPathProperty : public CAsyncMonikerFile {
    YEX_EXPORTED_CLASS(CDataPathProperty, CAsyncMonikerFile)

public:
    /// The control may be null; it is not owned.
    explicit CDataPathProperty(COleControl* control = nullptr) noexcept : m_pControl(control) {}

    using CAsyncMonikerFile::Open;
    /// Opens the stored path, with the control's client site as the caller (none without a
    /// control). A failure goes to the record, when one is given.
    virtual BOOL Open(CFileException* error = nullptr);
    virtual BOOL Open(const wchar_t* path, COleControl* control, CFileException* error);
    virtual BOOL Open(COleControl* control, CFileException* error);
    /// Stores the path, then opens it.
    BOOL Open(const wchar_t* path, CFileException* error) override;
    /// Empties what the property has received so far; nothing here.
    virtual void ResetData();

    void SetControl(COleControl* control) noexcept { m_pControl = control; }
    COleControl* GetControl() const noexcept { return m_pControl; }
    void SetPath(const wchar_t* path) { m_strPath = path; }
    const CString& GetPath() const noexcept { return m_strPath; }

private:
    friend BOOL YexExchangeDataPath(CPropExchange* exchange, const wchar_t* name,
                                    CDataPathProperty& property, VARTYPE type,
                                    const void* defaultValue);

    /// Until the control has a client site, its downloads wait for it.
    static void DeferOpen(COleControl& control, DWORD version) noexcept;

    COleControl* m_pControl;
    CString m_strPath;
    /// While Open passes the path on: the moniker file comes back through Open(path, error)
    /// when the caller gives no binding host, and must then go on as its own.
    bool m_bOpening = false;
};

/// Keeps every byte that has arrived, so that the control can read the whole value while more
/// is coming.
class YEX_API CCachedDataPathProperty : public CDataPathProperty {
    YEX_EXPORTED_CLASS(CCachedDataPathProperty, CDataPathProperty)

public:
    static constexpr UINT CacheGrowStep = 1024;

    explicit CCachedDataPathProperty(COleControl* control = nullptr)
        : CDataPathProperty(control), m_Cache(CacheGrowStep)
    {}

    /// Empties the cache, then closes as the asynchronous file does.
    void Close() override;
    void ResetData() override;

    /// What has arrived, in arrival order. Reading it does not disturb what is appended.
    CMemFile m_Cache;

protected:
    /// Appends every byte now available to the cache, keeping the cache's position.
    void OnDataAvailable(DWORD size, DWORD flags) override;
};

/// Exchanges the property's path and starts its download: at once when the control has a client
/// site, else once the container sets one. TRUE when the path was exchanged.
YEX_API BOOL PEX_DataPath(CPropExchange* exchange, const wchar_t* name,
                          CDataPathProperty& property);
YEX_API BOOL PEX_DataPath(CPropExchange* exchange, const wchar_t* name, CDataPathProperty& property,
                          const wchar_t* defaultPath);
YEX_API BOOL PEX_DataPath(CPropExchange* exchange, const wchar_t* name, CDataPathProperty& property,
                          const CString& defaultPath);

} // namespace Ryk
