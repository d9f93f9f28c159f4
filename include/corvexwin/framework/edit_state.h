// The find and replace state of the edit views and the rich edit views.
#pragma once

#include <corvexwin/core/local_values.h>
#include <corvexwin/core/string.h>

namespace Ryk {

class CFindReplaceDialog;

/// The find and replace state that all edit views of the process share; the rich edit views'
/// state derives from it and keeps search settings of its own.
class YEX_API _YEX_EDIT_STATE : public CNoTrackObject {
public:
    _YEX_EDIT_STATE();
    ~_YEX_EDIT_STATE() override;

    /// The open find or replace dialog, or null. Owned by its window.
    CFindReplaceDialog* pFindReplaceDlg = nullptr;
    /// The open dialog only finds.
    BOOL bFindOnly = FALSE;
    CString strFind;
    CString strReplace;
    BOOL bCase = FALSE;
    /// Searches go down.
    BOOL bNext = TRUE;
    /// Whole words only; edit views ignore it.
    BOOL bWord = FALSE;
};

} // namespace Ryk
