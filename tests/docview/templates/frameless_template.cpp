#include "frameless_template.h"

#include <utility>

namespace Test {

Ryk::CDocument* CFramelessTemplate::OpenDocumentFile(const wchar_t* path, BOOL /*makeVisible*/)
{
    Ryk::CDocument* document = CreateNewDocument();
    opened.emplace_back(path ? path : L"");
    if (!path) {
        SetDefaultTitle(document);
        document->OnNewDocument();
        ++m_nUntitledCount;
        return document;
    }
    if (!document->OnOpenDocument(path)) {
        delete document;
        return nullptr;
    }
    document->SetPathName(path, FALSE);
    return document;
}

ScopedManager::ScopedManager() : m_pSaved(std::exchange(Application().m_pDocumentManager, &manager))
{}

ScopedManager::~ScopedManager()
{
    manager.CloseAllDocuments(FALSE);
    Application().m_pDocumentManager = m_pSaved;
}

} // namespace Test
