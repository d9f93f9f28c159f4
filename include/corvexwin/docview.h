// Documents, frames, views, control bars and printing.
#pragma once

#include <corvexwin/framework.h>

#include <corvexwin/docview/ctrl_views.h>
#include <corvexwin/docview/edit_view.h>
#include <corvexwin/docview/form_view.h>
#include <corvexwin/docview/record_view.h>
#include <corvexwin/docview/scroll_view.h>
#include <corvexwin/docview/view.h>
