/*
 * Steps a finder through WinINet search results with two buffers, one holding the current match
 * and one read ahead.
 */
#include "net/internet/internet_search.h"

#include <utility>
#include <wininet.h>

namespace Ryk {

bool YexHasInternetSearch(const CFileFind& find) noexcept
{
    return find.m_hSearch && find.m_hSearch != INVALID_HANDLE_VALUE;
}

BOOL YexFindNextInternetFile(CFileFind& find, YEX_FIND_DATA_ALLOCATOR allocate)
{
    if (!YexHasInternetSearch(find))
        return FALSE;
    if (!find.m_pFoundData)
        find.m_pFoundData = allocate();
    // The old current record becomes the buffer that the next read overwrites, so pointers into it
    // do not survive this call.
    std::swap(find.m_pFoundData, find.m_pNextData);
    return InternetFindNextFileW(find.m_hSearch, find.m_pNextData);
}

void YexCloseInternetSearch(CFileFind& find) noexcept
{
    if (YexHasInternetSearch(find))
        InternetCloseHandle(find.m_hSearch);
    find.m_hSearch = nullptr;
}

} // namespace Ryk
