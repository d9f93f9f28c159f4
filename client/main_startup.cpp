// The entry point of a windowed program.
#include <corvexwin/core/api.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    // TODO(framework): run YexWinMain.
    return -1;
}
