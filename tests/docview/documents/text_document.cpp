#include "text_document.h"

#include <support/import_patch.h>
#include <support/testing.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/file.h>
#include <corvexwin/docview/doc_manager.h>
#include <corvexwin/framework/win_app.h>

#include <memory>
#include <optional>

namespace Test {
namespace {

constexpr int PieceBytes = 1000;

wchar_t noArguments[] = L"";

class CDocumentsApplication : public Ryk::CWinApp {
public:
    CDocumentsApplication() : CWinApp(L"CorvexWin Document Tests")
    {
        Ryk::YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        InitApplication();
        m_pDocumentManager = new Ryk::CDocManager;
    }
};

CDocumentsApplication application;

std::wstring answer;
int shown = 0;
std::wstring proposed;

BOOL WINAPI AnswerSaveDialog(OPENFILENAMEW* record)
{
    ++shown;
    proposed = record->lpstrFile;
    if (answer.empty())
        return FALSE;
    lstrcpynW(record->lpstrFile, answer.c_str(), record->nMaxFile);
    return TRUE;
}

std::optional<ImportPatch> saveDialogPatch;

} // namespace

void CTextDocument::Serialize(Ryk::CArchive& archive)
{
    if (archive.IsLoading()) {
        DWORD bytes = 0;
        archive >> bytes;
        std::string loaded(bytes, '\0');
        if (archive.Read(loaded.data(), bytes) != bytes)
            Ryk::YexThrowFileError(Ryk::FileEndOfFile);
        text = loaded;
        return;
    }
    if (raiseFrameworkException)
        throw &Ryk::YexStaticResourceException;
    archive << static_cast<DWORD>(text.size());
    for (std::size_t done = 0; done < text.size(); done += PieceBytes) {
        const std::size_t piece = std::min<std::size_t>(PieceBytes, text.size() - done);
        archive.Write(text.data() + done, static_cast<UINT>(piece));
        const int soFar = static_cast<int>(done + piece);
        if (failAfterBytes >= 0 && soFar >= failAfterBytes)
            Ryk::YexThrowFileError(Ryk::FileDiskFull);
        if (onPieceStored)
            onPieceStored(soFar);
    }
}

void CTextDocument::DeleteContents()
{
    text.clear();
}

SaveDialogAnswer::SaveDialogAnswer(std::wstring name)
{
    answer = std::move(name);
    shown = 0;
    proposed.clear();
    saveDialogPatch.emplace("comdlg32.dll", "GetSaveFileNameW", AnswerSaveDialog);
}

SaveDialogAnswer::~SaveDialogAnswer()
{
    saveDialogPatch.reset();
}

int SaveDialogAnswer::Shown()
{
    return shown;
}

std::wstring SaveDialogAnswer::Proposed()
{
    return proposed;
}

} // namespace Test
