// Stands in for CTL3D32.DLL, which systems from version 4 on do not have: it answers each entry
// point and keeps a log of the calls.
#include <windows.h>

#include <string>

namespace {

std::string calls;

void Log(const std::string& call)
{
    calls += call + ";";
}

std::string Module(HINSTANCE module)
{
    return module == GetModuleHandleW(nullptr) ? "program" : module ? "other" : "none";
}

} // namespace

extern "C" {

BOOL WINAPI StandInRegister(HINSTANCE module)
{
    Log("register " + Module(module));
    return TRUE;
}

BOOL WINAPI StandInUnregister(HINSTANCE module)
{
    Log("unregister " + Module(module));
    return TRUE;
}

BOOL WINAPI StandInAutoDraw(HINSTANCE module)
{
    Log("auto " + Module(module));
    return TRUE;
}

BOOL WINAPI StandInThreadEnd()
{
    Log("thread end");
    return TRUE;
}

BOOL WINAPI StandInColorsChanged()
{
    Log("colours");
    return TRUE;
}

BOOL WINAPI StandInSubclassControl(HWND /*window*/, WORD flags)
{
    Log("control " + std::to_string(flags));
    return TRUE;
}

BOOL WINAPI StandInSettingsChanged()
{
    Log("settings");
    return TRUE;
}

BOOL WINAPI StandInSubclassDialog(HWND /*window*/)
{
    Log("dialog");
    return TRUE;
}

BOOL WINAPI StandInSubclassDialogWith(HWND /*window*/, WORD flags)
{
    Log("dialog " + std::to_string(flags));
    return TRUE;
}

/// The calls so far, each ended by ';'; the log is emptied.
const char* StandInTakeCalls()
{
    static std::string taken;
    taken = calls;
    calls.clear();
    return taken.c_str();
}

} // extern "C"
