/*
 * Each handler of this window first adds its message to the thread's list and then has
 * CAsyncSocket work through the list, so a new notification joins those that already wait instead
 * of being handled directly.
 */
#include "net/sockets/socket_wnd.h"

#include "net/sockets/socket_queue.h"

#include <corvexwin/net/socket.h>

namespace Ryk {

YEX_MESSAGE_MAP(CSocketWnd, On::Message<&CSocketWnd::OnSocketNotify>(WM_YEX_SOCKET_NOTIFY),
                On::Message<&CSocketWnd::OnSocketDead>(WM_YEX_SOCKET_DEAD))

LRESULT CSocketWnd::OnSocketNotify(WPARAM wParam, LPARAM lParam)
{
    YexQueueSocketNotification(WM_YEX_SOCKET_NOTIFY, wParam, lParam);
    CAsyncSocket::ProcessNotifications();
    return 0;
}

LRESULT CSocketWnd::OnSocketDead(WPARAM wParam, LPARAM lParam)
{
    YexQueueSocketNotification(WM_YEX_SOCKET_DEAD, wParam, lParam);
    CAsyncSocket::ProcessNotifications();
    return 0;
}

} // namespace Ryk
