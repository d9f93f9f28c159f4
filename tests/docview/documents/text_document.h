// A document of text for the tests, and the application that the document code calls.
#pragma once

#include <corvexwin/docview/document.h>

#include <string>

namespace Test {

/// Stored as a 32-bit count of bytes, then the bytes, written in pieces.
class CTextDocument : public Ryk::CDocument {
    YEX_CREATABLE_CLASS(CTextDocument, Ryk::CDocument)

public:
    void Serialize(Ryk::CArchive& archive) override;
    void DeleteContents() override;

    std::string text;
    /// Storing raises a base-library file error once that many bytes are written; -1: never.
    int failAfterBytes = -1;
    /// Serialize raises a framework exception instead.
    bool raiseFrameworkException = false;
    /// Called after each piece that is stored.
    void (*onPieceStored)(int bytesSoFar) = nullptr;
};

/// A name that the save dialog answers with, for a scope; empty: the user cancels.
class SaveDialogAnswer : Ryk::CNonCopyable {
public:
    explicit SaveDialogAnswer(std::wstring name);
    ~SaveDialogAnswer();

    /// How often the dialog was shown, and the name it proposed last.
    static int Shown();
    static std::wstring Proposed();
};

} // namespace Test
