// What a compound document does for its frames and views: the in-place item of a frame, the
// object-verb commands, the visibility of its views and the question before Windows ends.

#include <corvexwin/core/scopes.h>
#include <corvexwin/ole/ole_document.h>

#include "../items/item_internals.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/resource_ids.h>

#include <cstring>

namespace Ryk {
namespace {

bool IsVerbCommand(UINT id, int code)
{
    return code == RouteCode::Command && id >= YEX_CMD_OLE_VERB_FIRST &&
           id <= YEX_CMD_OLE_VERB_LAST;
}

/// A copy of the device in task memory; null for null. FALSE when there is no memory.
BOOL CopyTargetDevice(const DVTARGETDEVICE* device, DVTARGETDEVICE** copy)
{
    *copy = nullptr;
    if (!device)
        return TRUE;
    *copy = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(device->tdSize));
    if (!*copy)
        return FALSE;
    std::memcpy(*copy, device, device->tdSize);
    return TRUE;
}

} // namespace

BOOL COleDocument::RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo)
{
    if (IsVerbCommand(id, code)) {
        CView* view = YexGetRoutingView();
        if (COleClientItem* item = view ? GetPrimarySelectedItem(view) : nullptr) {
            if (handlerInfo) {
                handlerInfo->m_pTarget = this;
                return TRUE;
            }
            const CWaitCursorScope waitCursor;
            item->DoVerb(static_cast<LONG>(id - YEX_CMD_OLE_VERB_FIRST), view, nullptr);
            return TRUE;
        }
    }
    return CDocument::RouteCommand(id, code, extra, handlerInfo);
}

BOOL COleDocument::SaveModified()
{
    // Objects cannot be saved while Windows is asking whether it may end.
    if (InSendMessage() && FirstUnsavableItem())
        return AskToDiscardObjects();
    UpdateModifiedFlag();
    return CDocument::SaveModified();
}

COleClientItem* COleDocument::FirstUnsavableItem()
{
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* item = GetNextClientItem(position)) {
        if (!item->m_lpObject)
            continue;
        const HRESULT result = item->m_lpObject->IsUpToDate();
        if (result != OLE_E_NOTRUNNING && FAILED(result))
            return item;
    }
    return nullptr;
}

BOOL COleDocument::AskToDiscardObjects()
{
    CString name = m_strPathName;
    if (name.IsEmpty())
        name.LoadString(YEX_STR_UNTITLED);
    CString prompt;
    YexFormatString1(prompt, YEX_STR_CANNOT_SAVE_WHILE_EXITING, name);
    return YexMessageBox(prompt, MB_OKCANCEL | MB_DEFBUTTON2, YEX_STR_CANNOT_SAVE_WHILE_EXITING) ==
           IDOK;
}

void COleDocument::PreCloseFrame(CFrameWnd* frame)
{
    // A frame that stands for a hosted control gives its style through its site.
    const bool redrawOff = (frame->GetStyle() & WS_VISIBLE) != 0;
    if (redrawOff)
        frame->SendMessage(WM_SETREDRAW, FALSE);
    if (COleClientItem* item = GetInPlaceActiveItem(frame)) {
        item->Deactivate();
        item->Close(OLECLOSE_NOSAVE);
    }
    if (redrawOff)
        frame->SendMessage(WM_SETREDRAW, TRUE);
}

BOOL COleDocument::HasVisibleViews()
{
    YEX_POSITION position = GetFirstViewPosition();
    while (position) {
        CView* view = GetNextView(position);
        CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
        if (frame && (frame->GetStyle() & WS_VISIBLE))
            return TRUE;
    }
    return FALSE;
}

void COleDocument::OnIdle()
{
    CDocument::OnIdle();
    const BOOL visible = HasVisibleViews();
    if (visible == m_bLastVisible)
        return;
    OnShowViews(visible);
    m_bLastVisible = visible;
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd* window)
{
    if (!window->IsFrameWnd()) {
        if (CFrameWnd* frame = window->GetParentFrame())
            window = frame;
    }
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* item = GetNextClientItem(position)) {
        CView* view = item->m_pView;
        if (!view || !ItemInternals::IsInPlace(item->GetItemState()))
            continue;
        if (view == window || view->GetParentFrame() == window)
            return item;
    }
    return nullptr;
}

BOOL COleDocument::SetTargetDevice(DVTARGETDEVICE* device)
{
    DVTARGETDEVICE* copy = nullptr;
    if (!CopyTargetDevice(device, &copy))
        return FALSE;
    CoTaskMemFree(std::exchange(m_ptd, copy));
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* item = GetNextClientItem(position))
        item->SetPrintDevice(m_ptd);
    return TRUE;
}

BOOL COleDocument::SetTargetDevice(PRINTDLGW* printDialog)
{
    DVTARGETDEVICE* device = YexCreateTargetDeviceFromPrintDlg(printDialog);
    // A record that gives no device leaves the current one; null would mean the screen.
    if (!device)
        return FALSE;
    const BOOL set = SetTargetDevice(device);
    CoTaskMemFree(device);
    return set;
}

void COleDocument::OnFileSendMail()
{
    // The mail goes out from a saved copy, which must not become the document's storage.
    IStorage* storage = std::exchange(m_lpRootStg, nullptr);
    m_bRemember = FALSE;
    const auto restore = CScopeExit([&] {
        ReleaseRootStorage();
        m_lpRootStg = storage;
        m_bRemember = TRUE;
    });
    CDocument::OnFileSendMail();
}

} // namespace Ryk
