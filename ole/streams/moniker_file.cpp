// Opening a stream file by binding a moniker to storage.
#include <corvexwin/ole/moniker_file.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/errors.h>

namespace Ryk {
namespace {

/// A failure through the caller's record, when there is one.
BOOL Report(CFileException* error, HRESULT result)
{
    if (error)
        YexFileCauseFromHResult(result, error);
    return FALSE;
}

} // namespace

YEX_DEFINE_CLASS(CMonikerFile)

CMonikerFile::CMonikerFile() = default;

CMonikerFile::~CMonikerFile()
{
    try {
        CMonikerFile::Close();
    } catch (...) {
        YexConsumeCurrentException();
    }
}

BOOL CMonikerFile::Open(IMoniker* moniker, IBindHost* host, IBindStatusCallback* callback,
                        IBindCtx* context, CFileException* error)
{
    Close();
    return Attach(moniker, host, callback, context, error);
}

BOOL CMonikerFile::Open(const wchar_t* url, IBindHost* host, IBindStatusCallback* callback,
                        IBindCtx* context, CFileException* error)
{
    Close();
    return OpenUrl(url, host, callback, context, error);
}

BOOL CMonikerFile::Open(IMoniker* moniker, CFileException* error)
{
    Close();
    CInterfacePtr<IBindHost> host;
    host.Attach(YexCreateDefaultBindHost());
    CInterfacePtr<IBindCtx> context;
    context.Attach(CreateBindContext(error));
    return Attach(moniker, host.Get(), nullptr, context.Get(), error);
}

BOOL CMonikerFile::Open(const wchar_t* url, CFileException* error)
{
    CInterfacePtr<IBindHost> host;
    host.Attach(YexCreateDefaultBindHost());
    CInterfacePtr<IBindCtx> context;
    context.Attach(CreateBindContext(error));
    return Open(url, host.Get(), nullptr, context.Get(), error);
}

IBindCtx* CMonikerFile::CreateBindContext(CFileException* /*error*/)
{
    return nullptr;
}

BOOL CMonikerFile::OpenUrl(const wchar_t* url, IBindHost* host, IBindStatusCallback* callback,
                           IBindCtx* context, CFileException* error)
{
    if (!url || !*url) {
        if (error) {
            error->m_nCause = FileBadPath;
            error->m_strFileName = url;
        }
        return FALSE;
    }
    CInterfacePtr<IMoniker> moniker;
    const HRESULT result =
        host->CreateMoniker(const_cast<LPOLESTR>(url), context, moniker.Receive(), 0);
    if (FAILED(result))
        return Report(error, result);
    return Attach(moniker.Get(), host, callback, context, error);
}

BOOL CMonikerFile::Attach(IMoniker* moniker, IBindHost* host, IBindStatusCallback* callback,
                          IBindCtx* context, CFileException* error)
{
    m_moniker = moniker;
    IStream* stream = nullptr;
    const HRESULT result = host->MonikerBindToStorage(moniker, context, callback, IID_IStream,
                                                      reinterpret_cast<void**>(&stream));
    if (FAILED(result))
        return Report(error, result);
    if (stream && !GetStream())
        COleStreamFile::Attach(stream);
    else if (stream)
        stream->Release();
    return FinishOpen(error);
}

BOOL CMonikerFile::FinishOpen(CFileException* error)
{
    if (GetStream())
        return TRUE;
    if (error)
        YexFileCauseFromHResult(E_UNEXPECTED, error);
    try {
        Close();
    } catch (...) {
        YexConsumeCurrentException();
    }
    return FALSE;
}

void CMonikerFile::Flush()
{
    if (IStream* stream = GetStream())
        stream->Commit(STGC_DEFAULT);
}

void CMonikerFile::Close()
{
    m_moniker.Reset();
    COleStreamFile::Close();
}

// File failures are raised as the check ERR_RYK_FILE, which carries no system error.
BOOL CMonikerFile::CloseReporting(CFileException* error)
{
    try {
        Close();
        return TRUE;
    } catch (Cvx::CFileException* failure) {
        const CCaught<Cvx::CFileException> caught(failure);
        if (error) {
            error->m_nCause = FileGeneric;
            error->m_nOsError = failure->ErrorCode();
            error->m_strFileName = failure->FileName().Ptr();
        }
    } catch (Cvx::CException* failure) {
        CCaught<Cvx::CException> caught(failure);
        if (!YexIsCheckException(failure, ERR_RYK_FILE))
            throw caught.release();
        if (error)
            error->m_nCause = FileGeneric;
    }
    return FALSE;
}

} // namespace Ryk
