// The archive form of variant values. Objects store their class id and then save themselves
// through a stream over the same archive.
#include "core/archive/load_nesting.h"
#include "core/archive/reading_steps.h"

#include <corvexwin/core/string.h>
#include <corvexwin/ole/stream_file.h>
#include <corvexwin/ole/variant_value.h>

#include <corvex/exceptions.h>

namespace Ryk {
namespace {

/// Where an object may be created when it is loaded; the second set serves systems that refuse
/// remote servers.
constexpr DWORD LoadContexts =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD LocalLoadContexts =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

bool HasNoValue(VARTYPE type)
{
    return (type & (VT_ARRAY | VT_BYREF)) != 0;
}

/// An object's stream persistence, whichever of the two interfaces it has.
class CStreamPersistence : CNonCopyable {
public:
    explicit CStreamPersistence(IUnknown* object)
    {
        if (FAILED(m_stream.QueryFrom(object)))
            YexCheckOleResult(m_init.QueryFrom(object));
    }

    CLSID ClassId()
    {
        CLSID id{};
        YexCheckOleResult(m_stream ? m_stream->GetClassID(&id) : m_init->GetClassID(&id));
        return id;
    }

    void Save(IStream* stream)
    {
        YexCheckOleResult(m_stream ? m_stream->Save(stream, TRUE) : m_init->Save(stream, TRUE));
    }

    void Load(IStream* stream)
    {
        YexCheckOleResult(m_stream ? m_stream->Load(stream) : m_init->Load(stream));
    }

private:
    CInterfacePtr<IPersistStream> m_stream;
    CInterfacePtr<IPersistStreamInit> m_init;
};

void StoreClassId(CArchive& archive, const CLSID& id)
{
    archive << id.Data1 << id.Data2 << id.Data3;
    archive.Write(id.Data4, sizeof(id.Data4));
}

CLSID LoadClassId(CArchive& archive)
{
    CLSID id{};
    archive >> id.Data1 >> id.Data2 >> id.Data3;
    if (archive.Read(id.Data4, sizeof(id.Data4)) != sizeof(id.Data4))
        YexThrowArchiveError(ArchiveEndOfFile);
    return id;
}

void StoreObject(CArchive& archive, IUnknown* object)
{
    CStreamPersistence persistence(object);
    StoreClassId(archive, persistence.ClassId());
    CArchiveStream stream(&archive);
    persistence.Save(stream);
}

void StoreString(CArchive& archive, BSTR text)
{
    const DWORD bytes = SysStringByteLen(text);
    archive << bytes;
    archive.Write(text, bytes);
}

void StoreValue(CArchive& archive, const VARIANT& value)
{
    switch (value.vt) {
    case VT_I2:
    case VT_BOOL:
        archive << static_cast<WORD>(value.iVal);
        break;
    case VT_UI1:
        archive << value.bVal;
        break;
    case VT_I4:
    case VT_ERROR:
        archive << value.lVal;
        break;
    case VT_R4:
        archive << value.fltVal;
        break;
    case VT_R8:
    case VT_DATE:
        archive << value.dblVal;
        break;
    case VT_CY:
        archive << value.cyVal.Lo << value.cyVal.Hi;
        break;
    case VT_BSTR:
        StoreString(archive, value.bstrVal);
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        StoreObject(archive, value.punkVal);
        break;
    default:
        break;
    }
}

BSTR LoadString(CArchive& archive)
{
    DWORD bytes = 0;
    archive >> bytes;
    if (bytes == 0)
        return nullptr;
    // The text is taken as it arrives, so that a damaged length costs no more than the data.
    CByteArray stored;
    if (!ReadStoredBytes(archive, bytes, stored)) {
        YexThrowArchiveError(ArchiveEndOfFile);
        return nullptr;
    }
    BSTR text = SysAllocStringByteLen(reinterpret_cast<const char*>(stored.GetData()), bytes);
    if (!text)
        Cvx::ThrowMemoryException();
    return text;
}

void CreateObject(const CLSID& id, VARIANT& value)
{
    const IID& iid = value.vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown;
    void** object = reinterpret_cast<void**>(&value.punkVal);
    HRESULT result = CoCreateInstance(id, nullptr, LoadContexts, iid, object);
    if (result == E_INVALIDARG)
        result = CoCreateInstance(id, nullptr, LocalLoadContexts, iid, object);
    if (FAILED(result))
        value.punkVal = nullptr;
    YexCheckOleResult(result);
}

// On a failure the object is released and the value left empty, so that nothing releases the
// object a second time.
void LoadObject(CArchive& archive, VARIANT& value)
{
    const CLSID id = LoadClassId(archive);
    const CStoredClassLoadScope nesting;
    if (!nesting.Entered()) {
        YexZeroVariant(&value);
        YexThrowArchiveError(ArchiveBadIndex);
        return;
    }
    try {
        CreateObject(id, value);
        CStreamPersistence persistence(value.punkVal);
        CArchiveStream stream(&archive);
        persistence.Load(stream);
    } catch (...) {
        if (value.punkVal)
            value.punkVal->Release();
        YexZeroVariant(&value);
        throw;
    }
}

void LoadValue(CArchive& archive, VARIANT& value)
{
    switch (value.vt) {
    case VT_I2:
    case VT_BOOL: {
        WORD stored = 0;
        archive >> stored;
        value.iVal = static_cast<SHORT>(stored);
        break;
    }
    case VT_UI1:
        archive >> value.bVal;
        break;
    case VT_I4:
    case VT_ERROR:
        archive >> value.lVal;
        break;
    case VT_R4:
        archive >> value.fltVal;
        break;
    case VT_R8:
    case VT_DATE:
        archive >> value.dblVal;
        break;
    case VT_CY:
        archive >> value.cyVal.Lo >> value.cyVal.Hi;
        break;
    case VT_BSTR:
        value.bstrVal = LoadString(archive);
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        LoadObject(archive, value);
        break;
    default:
        break;
    }
}

bool IsNullObject(const VARIANT& value)
{
    return (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) && !value.punkVal;
}

} // namespace

// An object value without an object has no class to store, so it is stored as empty.
CArchive& operator<<(CArchive& archive, COleVariantValue value)
{
    if (IsNullObject(value)) {
        archive << static_cast<WORD>(VT_EMPTY);
        return archive;
    }
    archive << static_cast<WORD>(value.vt);
    if (!HasNoValue(value.vt))
        StoreValue(archive, value);
    return archive;
}

CArchive& operator>>(CArchive& archive, COleVariantValue& value)
{
    if (value.vt != VT_EMPTY)
        YexCheckOleResult(VariantClear(&value));
    YexZeroVariant(&value);
    WORD type = VT_EMPTY;
    archive >> type;
    value.vt = type;
    if (HasNoValue(type))
        return archive;
    // What the value owns is put into it only once it is whole.
    try {
        LoadValue(archive, value);
    } catch (...) {
        YexZeroVariant(&value);
        throw;
    }
    return archive;
}

void YexSerializeVariants(CArchive& archive, COleVariantValue* elements, int count)
{
    for (int index = 0; index < count; ++index) {
        if (archive.IsLoading())
            archive >> elements[index];
        else
            archive << elements[index];
    }
}

} // namespace Ryk
