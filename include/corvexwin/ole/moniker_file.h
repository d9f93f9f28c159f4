// Stream files whose stream comes from binding a moniker, usually a URL, to storage.
#pragma once

#include <corvexwin/ole/stream_file.h>

#include <servprov.h>
#include <urlmon.h>

namespace Ryk {

class _YexBindStatusCallback;

/// Opens through a bind host: the caller's, or the library's own, which makes URL monikers.
/// The Open functions report failures through the record, when one is given, and FALSE; they
/// raise nothing.
class YEX_API CMonikerFile : public COleStreamFile {
    YEX_EXPORTED_CLASS(CMonikerFile, COleStreamFile)

public:
    CMonikerFile();
    ~CMonikerFile() override;

    // Each closes what the file had open first.
    virtual BOOL Open(IMoniker* moniker, IBindHost* host, IBindStatusCallback* callback,
                      IBindCtx* context, CFileException* error = nullptr);
    virtual BOOL Open(const wchar_t* url, IBindHost* host, IBindStatusCallback* callback,
                      IBindCtx* context, CFileException* error = nullptr);
    virtual BOOL Open(IMoniker* moniker, CFileException* error = nullptr);
    virtual BOOL Open(const wchar_t* url, CFileException* error = nullptr);

    /// No reference is added. Null when the file is closed.
    IMoniker* GetMoniker() const noexcept { return m_moniker.Get(); }

    /// Commits, ignoring failures.
    void Flush() override;
    /// Lets go of the moniker and of the stream.
    void Close() override;
    /// Closes; a failure goes to the record, when one is given, and gives FALSE.
    BOOL CloseReporting(CFileException* error);

protected:
    /// FALSE, through Close, when binding gave no stream.
    virtual BOOL FinishOpen(CFileException* error);
    /// The context for binding; null lets the bind host make one. The caller owns it.
    virtual IBindCtx* CreateBindContext(CFileException* error);

    BOOL Attach(IMoniker* moniker, IBindHost* host, IBindStatusCallback* callback,
                IBindCtx* context, CFileException* error);
    BOOL OpenUrl(const wchar_t* url, IBindHost* host, IBindStatusCallback* callback,
                 IBindCtx* context, CFileException* error);

    CInterfacePtr<IMoniker> m_moniker;
};

/// The library's own bind host, with one reference. Raises Cvx::CMemoryException.
YEX_API IBindHost* YexCreateDefaultBindHost();

/// Downloads asynchronously: the moniker's notifications become calls of the virtual On...
/// functions, on the thread that opened the file, while it pumps messages.
class YEX_API CAsyncMonikerFile : public CMonikerFile {
    YEX_EXPORTED_CLASS(CAsyncMonikerFile, CMonikerFile)

public:
    CAsyncMonikerFile();
    ~CAsyncMonikerFile() override;

    using CMonikerFile::Open;
    BOOL Open(IMoniker* moniker, CFileException* error = nullptr) override;
    BOOL Open(const wchar_t* url, CFileException* error = nullptr) override;

    // Find the bind host through the caller's service provider, else through the caller itself;
    // without either, the library's own serves. A null caller or host means the latter too.
    virtual BOOL Open(const wchar_t* url, IUnknown* caller, CFileException* error = nullptr);
    virtual BOOL Open(const wchar_t* url, IServiceProvider* provider,
                      CFileException* error = nullptr);
    virtual BOOL Open(IMoniker* moniker, IUnknown* caller, CFileException* error = nullptr);
    virtual BOOL Open(IMoniker* moniker, IServiceProvider* provider,
                      CFileException* error = nullptr);
    virtual BOOL Open(IMoniker* moniker, IBindHost* host, CFileException* error = nullptr);
    virtual BOOL Open(const wchar_t* url, IBindHost* host, CFileException* error = nullptr);

    /// Bytes that have arrived; 0 while none are waiting. Raises for other failures.
    UINT Read(void* buffer, UINT count) override;
    /// Aborts a download that has not stopped.
    void Close() override;

protected:
    /// A callback for this file; the file keeps one reference and the caller gets another.
    virtual IUnknown* CreateBindCallback(IUnknown* outer);
    /// BINDF_ flags; the default asks for asynchronous binding and storage.
    virtual DWORD GetBindFlags() const;
    virtual LONG GetPriority() const;

    // The notifications. The defaults do nothing.
    virtual void OnDataAvailable(DWORD size, DWORD flags);
    virtual void OnLowResource();
    virtual void OnStartBinding();
    virtual void OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode,
                            const wchar_t* statusText);
    virtual void OnStopBinding(HRESULT result, const wchar_t* errorText);

    BOOL FinishOpen(CFileException* error) override;

    /// Null outside a download. No reference is added.
    IBinding* GetBinding() const noexcept { return m_binding.Get(); }
    /// The format of the data notification being handled; null outside one.
    const FORMATETC* GetFormatEtc() const noexcept { return m_pFormatEtc; }

    void SetBinding(IBinding* binding) { m_binding = binding; }
    void SetFormatEtc(const FORMATETC* format) noexcept { m_pFormatEtc = format; }
    /// Cuts the callback off from the file, which then lets go of it.
    void ReleaseBindCallback();

private:
    friend class _YexBindStatusCallback;

    /// Whether an open may go on: a record that already holds a failure stops it.
    static bool CanContinue(const CFileException* error);
    BOOL OpenThroughHost(IMoniker* moniker, const wchar_t* url, IBindHost* host,
                         CFileException* error);
    BOOL OpenThroughProvider(IMoniker* moniker, const wchar_t* url, IServiceProvider* provider,
                             IUnknown* caller, CFileException* error);

    /// One reference, or null.
    _YexBindStatusCallback* m_pCallback = nullptr;
    BOOL m_bStopBindingReceived = FALSE;
    CInterfacePtr<IBinding> m_binding;
    const FORMATETC* m_pFormatEtc = nullptr;
};

/// The host that a container offers as a service, or null. With a reference.
YEX_API IBindHost* YexQueryServiceBindHost(IServiceProvider* provider);
/// The object's IBindHost, or null. With a reference.
YEX_API IBindHost* YexQueryBindHost(IUnknown* object);

} // namespace Ryk
