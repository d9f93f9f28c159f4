// The entry point of a windowed program.
#include <corvexwin/framework/win_app.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, wchar_t* commandLine, int showCommand)
{
    return Ryk::YexWinMain(instance, previous, commandLine, showCommand);
}
