// Internet, sockets and mail.
#pragma once

#include <corvexwin/ole.h>

#include <corvexwin/net/gopher_locator.h>
#include <corvexwin/net/http_file.h>
#include <corvexwin/net/internet_connection.h>
#include <corvexwin/net/internet_exception.h>
#include <corvexwin/net/internet_file.h>
#include <corvexwin/net/internet_find.h>
#include <corvexwin/net/internet_session.h>
#include <corvexwin/net/socket.h>
