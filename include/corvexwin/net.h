// Internet, sockets and mail.
#pragma once

#include <corvexwin/ole.h>
