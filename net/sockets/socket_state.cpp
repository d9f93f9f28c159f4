/*
 * Starts Winsock for the process on demand and ends it again: YexSocketInit stores YexSocketTerm
 * in the shared state as the mark of a successful start, so that later calls return early and the
 * state's destructor knows whether there is anything to end.
 */
#include <corvexwin/net/socket.h>

#include <corvexwin/core/bridge.h>

namespace Ryk {
namespace {

constexpr WORD SocketVersion = MAKEWORD(1, 1);

// Deleted when the library is unloaded, if it was made.
CPerProcess<_YEX_SOCK_STATE> socketState;

} // namespace

_YEX_SOCK_STATE::~_YEX_SOCK_STATE()
{
    if (m_pfnTerminate)
        m_pfnTerminate();
}

_YEX_SOCK_STATE* YexGetSockState()
{
    return socketState.Get();
}

BOOL YexSocketInit(WSADATA* data)
{
    _YEX_SOCK_STATE* state = YexGetSockState();
    if (state->m_pfnTerminate)
        return TRUE;
    WSADATA local;
    if (!data)
        data = &local;
    if (WSAStartup(SocketVersion, data) != 0)
        return FALSE;
    // WSAStartup can succeed and still offer another version, and a successful start needs its
    // WSACleanup even then.
    if (data->wVersion != SocketVersion) {
        WSACleanup();
        return FALSE;
    }
    state->m_pfnTerminate = YexSocketTerm;
    return TRUE;
}

void YexSocketTerm()
{
    _YEX_SOCK_STATE* state = socketState.GetIfCreated();
    if (!state || !state->m_hSocketLibrary)
        return;
    if (state->m_pfnTerminate)
        WSACleanup();
    FreeLibrary(std::exchange(state->m_hSocketLibrary, nullptr));
}

} // namespace Ryk
