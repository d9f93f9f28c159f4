// The rich edit control's OLE callback of a view. Methods that may reach resources or state run
// in the view's module; none lets an exception into the control.
#include <corvexwin/docview/rich_edit_view.h>

#include <corvexwin/core/interface_ptr.h>

#include "rich_edit_peers.h"

namespace Ryk {
namespace {

using XCallback = CRichEditView::XRichEditOleCallback;

/// What a drop does for the keys held: link with Ctrl and Shift, copy with Ctrl, else move.
DWORD DropEffectFor(DWORD keyState)
{
    constexpr DWORD LinkKeys = MK_CONTROL | MK_SHIFT;
    if ((keyState & LinkKeys) == LinkKeys)
        return DROPEFFECT_LINK;
    if (keyState & MK_CONTROL)
        return DROPEFFECT_COPY;
    return DROPEFFECT_MOVE;
}

} // namespace

STDMETHODIMP XCallback::QueryInterface(REFIID iid, void** object)
{
    return ComMethod([&](CRichEditView& view) { return view.QuerySelf(iid, object); });
}

STDMETHODIMP_(ULONG) XCallback::AddRef()
{
    return Owner().AddRefSelf();
}

STDMETHODIMP_(ULONG) XCallback::Release()
{
    return ComMethodOr(ULONG{0}, [](CRichEditView& view) { return view.ReleaseSelf(); });
}

STDMETHODIMP XCallback::GetNewStorage(IStorage** storage)
{
    return ComMethodOr(E_OUTOFMEMORY, [&](CRichEditView& view) {
        // The control is about to make an object, whether or not it gets its storage.
        Detail::MarkItemsOutOfDate(view);
        *storage = nullptr;
        *storage = Detail::NewObjectStorage();
        return S_OK;
    });
}

STDMETHODIMP XCallback::GetInPlaceContext(IOleInPlaceFrame** frame,
                                          IOleInPlaceUIWindow** documentWindow,
                                          OLEINPLACEFRAMEINFO* frameInfo)
{
    return ComMethod([&](CRichEditView& view) {
        return view.GetInPlaceContext(frame, documentWindow, frameInfo);
    });
}

STDMETHODIMP XCallback::ShowContainerUI(BOOL show)
{
    return ComMethod([&](CRichEditView& view) { return view.ShowContainerUI(show); });
}

STDMETHODIMP XCallback::QueryInsertObject(CLSID* /*classId*/, IStorage* /*storage*/,
                                          LONG /*position*/)
{
    return ComMethod([](CRichEditView& view) {
        Detail::MarkItemsOutOfDate(view);
        return S_OK;
    });
}

STDMETHODIMP XCallback::DeleteObject(IOleObject* /*object*/)
{
    return ComMethodInCallerState(
        [](CRichEditView& view) {
            Detail::MarkItemsOutOfDate(view);
            return S_OK;
        },
        [](HRESULT mapped) { return mapped; });
}

STDMETHODIMP XCallback::QueryAcceptData(IDataObject* data, CLIPFORMAT* format, DWORD operation,
                                        BOOL really, HGLOBAL metafilePicture)
{
    return ComMethod([&](CRichEditView& view) {
        return view.QueryAcceptData(data, format, operation, really, metafilePicture);
    });
}

STDMETHODIMP XCallback::ContextSensitiveHelp(BOOL /*enterMode*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP XCallback::GetClipboardData(CHARRANGE* range, DWORD operation, IDataObject** result)
{
    return ComMethod([&](CRichEditView& view) {
        CInterfacePtr<IDataObject> controls;
        if (!view.m_lpRichEditOle ||
            FAILED(view.m_lpRichEditOle->GetClipboardData(range, operation, controls.Receive())))
            return E_NOTIMPL;
        const HRESULT answer = view.GetClipboardData(range, operation, controls.Get(), result);
        // The view offers nothing of its own: the control's object goes out.
        if (FAILED(answer)) {
            *result = controls.Detach();
            return S_OK;
        }
        return answer;
    });
}

STDMETHODIMP XCallback::GetDragDropEffect(BOOL drag, DWORD keyState, DWORD* effect)
{
    if (drag)
        return S_OK;
    const DWORD chosen = DropEffectFor(keyState);
    // An effect that the source does not allow leaves the allowed ones to the control.
    if (*effect & chosen)
        *effect = chosen;
    return S_OK;
}

STDMETHODIMP XCallback::GetContextMenu(WORD selectionType, IOleObject* object, CHARRANGE* range,
                                       HMENU* menu)
{
    return ComMethod([&](CRichEditView& view) {
        const HMENU chosen = view.GetContextMenu(selectionType, object, range);
        if (!chosen)
            return E_NOTIMPL;
        *menu = chosen;
        return S_OK;
    });
}

} // namespace Ryk
