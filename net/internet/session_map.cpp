#include "net/internet/session_map.h"

#include "net/internet/internet_options.h"

namespace Ryk {
namespace {

// Made while the library starts and destroyed when it is unloaded.
CSessionMapPtrToPtr sessionMap;

} // namespace

CSessionMapPtrToPtr::CSessionMapPtrToPtr() noexcept : CMapPtrToPtr(DefaultBlockSize)
{
    m_nHashTableSize = Buckets;
}

void CSessionMapPtrToPtr::Add(void* handle, CInternetSession* session)
{
    const CSingleObjectLock lock(&m_section, TRUE);
    (*this)[handle] = session;
}

void CSessionMapPtrToPtr::Remove(void* handle)
{
    const CSingleObjectLock lock(&m_section, TRUE);
    RemoveKey(handle);
}

CInternetSession* CSessionMapPtrToPtr::Find(void* handle)
{
    const CSingleObjectLock lock(&m_section, TRUE);
    return static_cast<CInternetSession*>(FindValue(handle));
}

void YexMapInternetHandle(HINTERNET handle, CInternetSession* session)
{
    sessionMap.Add(handle, session);
}

void YexUnmapInternetHandle(HINTERNET handle)
{
    sessionMap.Remove(handle);
}

CInternetSession* YexSessionOfInternetHandle(HINTERNET handle)
{
    return sessionMap.Find(handle);
}

} // namespace Ryk
