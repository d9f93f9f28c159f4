// A command target's life, its root maps and the routing of commands through its maps.
#include <corvexwin/framework/cmd_target.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/connection_points.h>
#include <corvexwin/ole/ole_cmd_ui.h>
#include <corvexwin/olectl/occ_manager.h>

#include "ole/automation/dispatch_impl.h"
#include "ole/com/inner_unknown.h"

namespace Ryk {
namespace {

/// A routing code as message maps store it.
struct CMessageAndCode {
    UINT message;
    UINT code;
};

CMessageAndCode Split(int routeCode)
{
    const auto code = static_cast<UINT>(routeCode);
    if (routeCode == RouteCode::Update || HIWORD(code) == 0)
        return {WM_COMMAND, code};
    return {HIWORD(code), LOWORD(code)};
}

template <class Entry>
const CClassMap<Entry>* EmptyMap()
{
    static constexpr CClassMap<Entry> map;
    return &map;
}

void DoWaitCursor(int change)
{
    if (CWinApp* application = YexGetModuleState()->m_pApplication)
        application->DoWaitCursor(change);
}

/// An update handler may ask for the next target to be asked as well.
BOOL TakeUpdateAnswer(void* extra)
{
    auto* item = static_cast<CCmdUI*>(extra);
    return !std::exchange(item->m_bContinueRouting, FALSE);
}

} // namespace

YEX_DEFINE_CLASS(CCmdTarget)

CCmdTarget::CCmdTarget() : m_pOwnModule(YexGetModuleState()) {}

CCmdTarget::~CCmdTarget()
{
    if (m_pDispatch)
        m_pDispatch->Disconnect();
    m_pOwnModule = nullptr;
}

BOOL CCmdTarget::RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo)
{
    if (code == RouteCode::OleCommand)
        return YexMapOleCommand(this, static_cast<COleCmdUI*>(extra));
    if (code == RouteCode::ControlEvent) {
        COccManager* manager = YexGetModuleState()->m_pControlManager;
        return manager &&
               manager->OnEvent(this, id, static_cast<YEX_CONTROL_EVENT*>(extra), handlerInfo);
    }

    const CMessageAndCode wanted = Split(code);
    const YEX_MSGMAP_ENTRY* found = GetMessageMap()->Find([&](const YEX_MSGMAP_ENTRY& entry) {
        return entry.m_nMessage == wanted.message && entry.m_nCode == wanted.code &&
               entry.m_nFirstId <= id && id <= entry.m_nLastId;
    });
    return found &&
           YexCallCommandHandler(this, id, static_cast<int>(wanted.code), found->m_pfnHandler,
                                 extra, found->m_signature, handlerInfo);
}

BOOL YexCallCommandHandler(CCmdTarget* target, UINT id, int /*code*/, YEX_HANDLER handler,
                           void* extra, YexHandlerSig signature, YEX_CMDHANDLERINFO* handlerInfo)
{
    if (handlerInfo) {
        *handlerInfo = {target, handler};
        return TRUE;
    }

    const auto call = [&](auto... values) {
        return static_cast<BOOL>(handler(target, YexHandlerArguments(values...)));
    };
    const auto* notify = static_cast<const YEX_NOTIFY*>(extra);

    using enum YexHandlerSig;
    switch (signature) {
    case Void:
    case VoidWord:
        call(id);
        return TRUE;
    case Result:
    case BoolWord:
        return call(id);
    case VoidNotify:
        call(notify->m_pHeader, notify->m_pResult);
        return TRUE;
    case BoolNotify:
        return call(notify->m_pHeader, notify->m_pResult);
    case VoidIdNotify:
        call(id, notify->m_pHeader, notify->m_pResult);
        return TRUE;
    case BoolIdNotify:
        return call(id, notify->m_pHeader, notify->m_pResult);
    case Update:
    case UpdateId:
        call(extra, id);
        return TakeUpdateAnswer(extra);
    case VoidExtra:
        call(extra);
        return TRUE;
    case BoolExtra:
        return call(extra);
    default:
        return FALSE;
    }
}

CView* YexGetRoutingView()
{
    return YexGetThreadState()->m_pViewRouting;
}

CFrameWnd* YexGetRoutingFrame()
{
    return YexGetThreadState()->m_pFrameRouting;
}

void CCmdTarget::BeginWaitCursor()
{
    DoWaitCursor(+1);
}

void CCmdTarget::EndWaitCursor()
{
    DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    DoWaitCursor(0);
}

CWaitCursorScope::CWaitCursorScope()
{
    DoWaitCursor(+1);
}

CWaitCursorScope::~CWaitCursorScope()
{
    DoWaitCursor(-1);
}

#define YEX_EMPTY_ROOT_MAP(Entry, Name)                                                            \
    const CClassMap<Entry>* CCmdTarget::GetThis##Name()                                            \
    {                                                                                              \
        return EmptyMap<Entry>();                                                                  \
    }                                                                                              \
    const CClassMap<Entry>* CCmdTarget::Get##Name() const                                          \
    {                                                                                              \
        return GetThis##Name();                                                                    \
    }

YEX_EMPTY_ROOT_MAP(YEX_MSGMAP_ENTRY, MessageMap)
YEX_EMPTY_ROOT_MAP(YEX_OLE_COMMAND_MAP_ENTRY, OleCommandMap)
YEX_EMPTY_ROOT_MAP(YEX_DISPATCH_MAP_ENTRY, DispatchMap)
YEX_EMPTY_ROOT_MAP(YEX_CONNECTION_MAP_ENTRY, ConnectionMap)
YEX_EMPTY_ROOT_MAP(YEX_EVENTSINK_MAP_ENTRY, EventSinkMap)

} // namespace Ryk
