// IDataObject: the control's picture and persistent properties, through a data source of its own.
#include <corvexwin/docview/metafile_dc.h>
#include <corvexwin/ole/data_helpers.h>

#include "olectl/control/control_internal.h"

#include <atomic>
#include <cwchar>

namespace Ryk {

namespace {

// The format ids of the persistent property set, which also name its clipboard formats.
constexpr GUID PersistentPropsetFormat = {
    0xFB8F0821, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
constexpr GUID ConvertedPropsetFormat = {
    0xFB8F0822, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};

constexpr DWORD PropsetMedia = TYMED_ISTREAM | TYMED_ISTORAGE;
/// Room for a GUID in braces and its terminator.
constexpr int GuidTextLength = 39;
/// METAFILEPICT's mapping mode for a picture that scales to any size.
constexpr LONG ScalablePicture = MM_ANISOTROPIC;

std::atomic<CLIPFORMAT> propsetFormats[2];

CLIPFORMAT RegisterFormatNamedBy(const GUID& id)
{
    wchar_t name[GuidTextLength];
    std::swprintf(name, GuidTextLength, L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                  id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(name));
}

FORMATETC ContentFormat(CLIPFORMAT format, DWORD media)
{
    return {format, nullptr, DVASPECT_CONTENT, -1, media};
}

/// The control's picture at its size in pixels, drawn for the target device; null when it
/// cannot be made.
HMETAFILE RecordPicture(COleControl& control, DVTARGETDEVICE* device)
{
    HDC attributes = YexCreateDCFromTargetDevice(device);
    CMetaFileDC metafile;
    metafile.m_hOutputDC = ::CreateMetaFileW(nullptr);
    if (!metafile.m_hOutputDC || !attributes) {
        if (attributes)
            ::DeleteDC(attributes);
        return nullptr;
    }
    metafile.SetAttribDC(attributes);
    int cx = 0;
    int cy = 0;
    control.GetControlSize(&cx, &cy);
    for (HDC dc : {metafile.m_hOutputDC, attributes}) {
        ::SetMapMode(dc, ScalablePicture);
        ::SetWindowOrgEx(dc, 0, 0, nullptr);
        ::SetWindowExtEx(dc, cx, cy, nullptr);
    }
    try {
        control.DrawMetafile(&metafile, RECT{0, 0, cx, cy});
    } catch (...) {
        metafile.ReleaseAttribDC();
        ::DeleteDC(attributes);
        throw;
    }
    metafile.ReleaseAttribDC();
    ::DeleteDC(attributes);
    return metafile.Close();
}

/// The picture's record in shared memory, which then owns the picture; null when there is no
/// memory for it.
HGLOBAL MakeMetafilePicture(HMETAFILE picture, const SIZEL& himetric)
{
    const HGLOBAL memory = ::GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, sizeof(METAFILEPICT));
    auto* record = memory ? static_cast<METAFILEPICT*>(::GlobalLock(memory)) : nullptr;
    if (!record) {
        if (memory)
            ::GlobalFree(memory);
        return nullptr;
    }
    *record = {ScalablePicture, himetric.cx, himetric.cy, picture};
    ::GlobalUnlock(memory);
    return memory;
}

} // namespace

CLIPFORMAT YexGetPropsetClipFormat(BOOL converted)
{
    std::atomic<CLIPFORMAT>& format = propsetFormats[converted ? 1 : 0];
    if (format.load() == 0)
        format.store(
            RegisterFormatNamedBy(converted ? ConvertedPropsetFormat : PersistentPropsetFormat));
    return format.load();
}

BOOL YexPropsetFormatId(CLIPFORMAT format, CLSID* formatId)
{
    if (format == 0)
        return FALSE;
    if (format == YexGetPropsetClipFormat(FALSE)) {
        *formatId = PersistentPropsetFormat;
        return TRUE;
    }
    if (format == YexGetPropsetClipFormat(TRUE)) {
        *formatId = ConvertedPropsetFormat;
        return TRUE;
    }
    return FALSE;
}

COleControl::CControlDataSource* COleControl::GetDataSource()
{
    if (m_pDataSource)
        return m_pDataSource;
    try {
        // NOLINTNEXTLINE(bugprone-throw-keyword-missing): no exception
        m_pDataSource = new CControlDataSource(this);
        SetInitialDataFormats();
    } catch (...) {
        YexConsumeCurrentException();
        if (CControlDataSource* made = std::exchange(m_pDataSource, nullptr))
            made->ReleaseSelf();
    }
    return m_pDataSource;
}

void COleControl::ReleaseDataSource()
{
    // A client may still hold the source; it renders nothing once the control is gone.
    if (CControlDataSource* source = std::exchange(m_pDataSource, nullptr)) {
        source->DetachControl();
        source->ReleaseSelf();
    }
}

void COleControl::SetInitialDataFormats()
{
    FORMATETC picture = ContentFormat(CF_METAFILEPICT, TYMED_MFPICT);
    m_pDataSource->DelayRenderData(CF_METAFILEPICT, &picture);
    const CLIPFORMAT persistent = YexGetPropsetClipFormat(FALSE);
    FORMATETC readable = ContentFormat(persistent, PropsetMedia);
    m_pDataSource->DelayRenderData(persistent, &readable);
    FORMATETC writable = ContentFormat(persistent, PropsetMedia);
    m_pDataSource->DelaySetData(persistent, &writable);
    const CLIPFORMAT converted = YexGetPropsetClipFormat(TRUE);
    FORMATETC convertedWritable = ContentFormat(converted, PropsetMedia);
    m_pDataSource->DelaySetData(converted, &convertedWritable);
}

BOOL COleControl::OnRenderGlobalData(FORMATETC* /*format*/, HGLOBAL* /*memory*/)
{
    return FALSE;
}

BOOL COleControl::OnRenderFileData(FORMATETC* /*format*/, CFile* /*file*/)
{
    return FALSE;
}

BOOL COleControl::OnRenderData(FORMATETC* format, STGMEDIUM* medium)
{
    if (format->lindex != -1)
        return FALSE;
    if (format->cfFormat == CF_METAFILEPICT)
        return RenderMetafilePicture(format, medium);
    CLSID formatId{};
    if (YexPropsetFormatId(format->cfFormat, &formatId))
        return SavePropsetToMedium(format, medium, formatId);
    return FALSE;
}

BOOL COleControl::OnSetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    CLSID formatId{};
    if (!YexPropsetFormatId(format->cfFormat, &formatId))
        return FALSE;
    if (!LoadPropsetFromMedium(medium, formatId))
        return FALSE;
    if (release)
        ReleaseStgMedium(medium);
    return TRUE;
}

BOOL COleControl::RenderMetafilePicture(FORMATETC* format, STGMEDIUM* medium)
{
    if (!(format->tymed & TYMED_MFPICT) || medium->hMetaFilePict)
        return FALSE;
    const HMETAFILE picture = RecordPicture(*this, format->ptd);
    if (!picture)
        return FALSE;
    const HGLOBAL memory = MakeMetafilePicture(picture, m_sizeExtent);
    if (!memory) {
        ::DeleteMetaFile(picture);
        return FALSE;
    }
    medium->tymed = TYMED_MFPICT;
    medium->hMetaFilePict = memory;
    medium->pUnkForRelease = nullptr;
    return TRUE;
}

// The data source.

BOOL COleControl::CControlDataSource::OnRenderToGlobal(FORMATETC* request, HGLOBAL* memory)
{
    return m_pControl && m_pControl->OnRenderGlobalData(request, memory);
}

BOOL COleControl::CControlDataSource::OnRenderToFile(FORMATETC* request, CFile* file)
{
    return m_pControl && m_pControl->OnRenderFileData(request, file);
}

BOOL COleControl::CControlDataSource::OnRenderToMedium(FORMATETC* request, STGMEDIUM* medium)
{
    if (m_pControl && m_pControl->OnRenderData(request, medium))
        return TRUE;
    return COleDataSource::OnRenderToMedium(request, medium);
}

BOOL COleControl::CControlDataSource::OnAcceptData(FORMATETC* request, STGMEDIUM* medium,
                                                   BOOL release)
{
    return m_pControl && m_pControl->OnSetData(request, medium, release);
}

// The interface part: the source's own, and the control's advise holder.

STDMETHODIMP COleControl::XDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    return ComMethod([&](COleControl& control) {
        CControlDataSource* source = control.GetDataSource();
        return source ? source->m_xDataObject.GetData(format, medium) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleControl::XDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium)
{
    return ComMethod([&](COleControl& control) {
        CControlDataSource* source = control.GetDataSource();
        return source ? source->m_xDataObject.GetDataHere(format, medium) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleControl::XDataObject::QueryGetData(FORMATETC* format)
{
    return ComMethod([&](COleControl& control) {
        CControlDataSource* source = control.GetDataSource();
        return source ? source->m_xDataObject.QueryGetData(format) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleControl::XDataObject::GetCanonicalFormatEtc(FORMATETC* format,
                                                             FORMATETC* canonical)
{
    return ComMethod([&](COleControl& control) {
        CControlDataSource* source = control.GetDataSource();
        return source ? source->m_xDataObject.GetCanonicalFormatEtc(format, canonical)
                      : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleControl::XDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    return ComMethod([&](COleControl& control) {
        CControlDataSource* source = control.GetDataSource();
        return source ? source->m_xDataObject.SetData(format, medium, release) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleControl::XDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats)
{
    return ComMethod([&](COleControl& control) {
        CControlDataSource* source = control.GetDataSource();
        return source ? source->m_xDataObject.EnumFormatEtc(direction, formats) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleControl::XDataObject::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                               DWORD* connection)
{
    return ComMethod([&](COleControl& control) {
        *connection = 0;
        if (!control.m_pDataAdviseHolder &&
            FAILED(CreateDataAdviseHolder(control.m_pDataAdviseHolder.Receive())))
            return E_OUTOFMEMORY;
        return control.m_pDataAdviseHolder->Advise(this, format, flags, sink, connection);
    });
}

STDMETHODIMP COleControl::XDataObject::DUnadvise(DWORD connection)
{
    return ComMethod([&](COleControl& control) {
        return control.m_pDataAdviseHolder ? control.m_pDataAdviseHolder->Unadvise(connection)
                                           : E_FAIL;
    });
}

STDMETHODIMP COleControl::XDataObject::EnumDAdvise(IEnumSTATDATA** advises)
{
    return ComMethod([&](COleControl& control) {
        *advises = nullptr;
        return control.m_pDataAdviseHolder ? control.m_pDataAdviseHolder->EnumAdvise(advises)
                                           : E_FAIL;
    });
}

} // namespace Ryk
