// The library's own module state has an application too, so that its own message boxes and
// settings have one to go through.
#include <corvexwin/framework/win_app.h>

namespace Ryk {
namespace {

CWinApp libraryApplication;

} // namespace
} // namespace Ryk
