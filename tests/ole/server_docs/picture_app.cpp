#include "picture_server.h"

#include <corvexwin/framework/win_app.h>

namespace {

class CPictureApp : public Ryk::CWinApp {
public:
    CPictureApp() : CWinApp(L"Picture Server")
    {
        Ryk::YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        // Templates made by the tests load their resources at once.
        InitApplication();
    }

private:
    static inline wchar_t noArguments[] = L"";
};

CPictureApp application;

} // namespace

Ryk::CWinApp& Test::Application()
{
    return application;
}
