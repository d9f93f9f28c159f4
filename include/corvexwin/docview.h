// Documents, frames, views, control bars and printing.
#pragma once

#include <corvexwin/framework.h>

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/mdi.h>
#include <corvexwin/docview/mini_frame.h>
