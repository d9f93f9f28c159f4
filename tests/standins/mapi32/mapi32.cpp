// The simple mail library's sending call, which records the message instead of sending it.
#include <windows.h>

#include <mapi.h>

#include <string>

namespace {

ULONG result = SUCCESS_SUCCESS;
std::string lastCall;

bool Exists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

extern "C" {

ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR /*owner*/, MapiMessage* message, FLAGS flags,
                          ULONG /*reserved*/)
{
    lastCall = "session " + std::to_string(session) + "; flags " + std::to_string(flags) +
               "; files " + std::to_string(message->nFileCount);
    for (ULONG index = 0; index < message->nFileCount; ++index) {
        const MapiFileDesc& file = message->lpFiles[index];
        lastCall += "; name " + std::string(file.lpszFileName ? file.lpszFileName : "(none)") +
                    "; position " + std::to_string(file.nPosition) + "; path " +
                    std::string(file.lpszPathName) +
                    (Exists(file.lpszPathName) ? "" : " (missing)");
    }
    return result;
}

void StandInSetResult(ULONG answer)
{
    result = answer;
}

/// The description of the last message, which is then forgotten.
const char* StandInTakeCall()
{
    static std::string taken;
    taken = lastCall;
    lastCall.clear();
    return taken.c_str();
}
}
