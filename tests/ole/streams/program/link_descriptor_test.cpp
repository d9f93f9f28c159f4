// The object descriptor of a link, from a stand-in object that is one.
#include <support/ole_object_stub.h>
#include <support/testing.h>

#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/ole/interface_map.h>

#include <cstring>

using namespace Ryk;

namespace {

constexpr CLSID DrawingId = {
    0x5C0A44E2, 0x11B7, 0x4D3F, {0x8A, 0x60, 0x2B, 0x9E, 0x71, 0x03, 0xC4, 0x58}};

wchar_t* TaskCopy(const wchar_t* text)
{
    const size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    std::memcpy(copy, text, bytes);
    return copy;
}

/// Answers only what describing an object asks.
class CLinkedDrawing : public CCmdTarget {
    YEX_RUNTIME_CLASS(CLinkedDrawing, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    CLinkedDrawing() = default;

    struct XOleObject : Test::CStubOleObject<CInterfacePart<CLinkedDrawing, IOleObject>> {
        using CStubOleObject::CStubOleObject;
        STDMETHODIMP GetUserClassID(CLSID* id) override
        {
            *id = DrawingId;
            return S_OK;
        }
        STDMETHODIMP GetUserType(DWORD, LPOLESTR* type) override
        {
            *type = TaskCopy(L"Drawing");
            return S_OK;
        }
        STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override
        {
            *status = OLEMISC_CANTLINKINSIDE;
            return S_OK;
        }
    } m_xOleObject{this};

    struct XOleLink : CInterfacePart<CLinkedDrawing, IOleLink> {
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP SetUpdateOptions(DWORD) override { return E_NOTIMPL; }
        STDMETHODIMP GetUpdateOptions(DWORD*) override { return E_NOTIMPL; }
        STDMETHODIMP SetSourceMoniker(IMoniker*, REFCLSID) override { return E_NOTIMPL; }
        STDMETHODIMP GetSourceMoniker(IMoniker**) override { return E_NOTIMPL; }
        STDMETHODIMP SetSourceDisplayName(LPCOLESTR) override { return E_NOTIMPL; }
        STDMETHODIMP GetSourceDisplayName(LPOLESTR* name) override
        {
            *name = TaskCopy(L"C:\\plans\\house.drw");
            return S_OK;
        }
        STDMETHODIMP BindToSource(DWORD, IBindCtx*) override { return E_NOTIMPL; }
        STDMETHODIMP BindIfRunning() override { return E_NOTIMPL; }
        STDMETHODIMP GetBoundSource(IUnknown**) override { return E_NOTIMPL; }
        STDMETHODIMP UnbindSource() override { return E_NOTIMPL; }
        STDMETHODIMP Update(IBindCtx*) override { return E_NOTIMPL; }
    } m_xOleLink{this};
};

YEX_INTERFACE_MAP(CLinkedDrawing, Answer::With<&CLinkedDrawing::m_xOleObject>(IID_IOleObject),
                  Answer::With<&CLinkedDrawing::m_xOleLink>(IID_IOleLink))

const wchar_t* NameAt(const OBJECTDESCRIPTOR* descriptor, DWORD offset)
{
    return reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(descriptor) + offset);
}

} // namespace

TEST_CASE("a link is described as linked, with its source")
{
    CLinkedDrawing link;
    const SIZEL extent{300, 200};
    HGLOBAL block =
        YexGetObjectDescriptor(&link.m_xOleObject, nullptr, DVASPECT_CONTENT, {5, 6}, &extent);
    REQUIRE(block);
    const auto* descriptor = static_cast<const OBJECTDESCRIPTOR*>(GlobalLock(block));
    CHECK(descriptor->clsid == DrawingId);
    CHECK(std::wstring(NameAt(descriptor, descriptor->dwFullUserTypeName)) == L"Linked Drawing");
    CHECK(std::wstring(NameAt(descriptor, descriptor->dwSrcOfCopy)) == L"C:\\plans\\house.drw");
    CHECK(descriptor->sizel.cx == 300);
    CHECK(descriptor->pointl.y == 6);
    CHECK(descriptor->dwStatus == OLEMISC_CANTLINKINSIDE);
    GlobalUnlock(block);
    GlobalFree(block);
    CHECK(link.m_nReferences == 1);
}
