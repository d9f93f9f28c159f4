// A template whose documents live without frames, for the tests of the manager.
#pragma once

#include "app_classes.h"

#include <corvexwin/core/scopes.h>

namespace Test {

class CFramelessTemplate : public Ryk::CMultiDocTemplate {
public:
    explicit CFramelessTemplate(UINT resourceId)
        : CMultiDocTemplate(resourceId, CNoteDocument::GetThisClass(), nullptr, nullptr)
    {}

    /// Opens or makes the document, and counts it.
    Ryk::CDocument* OpenDocumentFile(const wchar_t* path, BOOL makeVisible = TRUE) override;

    std::vector<std::wstring> opened;
};

/// Gives the application a manager of its own for a scope, which closes its documents at the end.
class ScopedManager : Ryk::CNonCopyable {
public:
    ScopedManager();
    ~ScopedManager();

    Ryk::CDocManager manager;

private:
    Ryk::CDocManager* m_pSaved;
};

} // namespace Test
