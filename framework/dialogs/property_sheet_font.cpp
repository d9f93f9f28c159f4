// The font of the system's property sheets, which every page template is given.
#include <corvexwin/core/local_values.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/dialog_template.h>
#include <corvexwin/framework/property_sheet.h>

#include <cwchar>

namespace Ryk {
namespace {

// The templates of the common-control library from which its sheets take their font.
constexpr WORD SheetTemplateId = 1006;
constexpr WORD WizardTemplateId = 1020;
constexpr WORD NotRead = 0;
constexpr WORD Unknown = 0xFFFF;

/// Read once for the process, by the first caller.
class _YEX_PROPPAGEFONTINFO : public CNoTrackObject {
public:
    ~_YEX_PROPPAGEFONTINFO() override
    {
        if (m_pszFaceName)
            GlobalFree(m_pszFaceName);
    }

    /// Fixed global memory. Owned.
    wchar_t* m_pszFaceName = nullptr;
    WORD m_wPointSize = NotRead;
};

CPerProcess<_YEX_PROPPAGEFONTINFO> fontInfo;

void ReadSheetFont(_YEX_PROPPAGEFONTINFO& info, BOOL wizard)
{
    info.m_wPointSize = Unknown;
    HMODULE controls = GetModuleHandleA("COMCTL32.DLL");
    if (!controls)
        return;
    const wchar_t* name = MAKEINTRESOURCEW(wizard ? WizardTemplateId : SheetTemplateId);
    HRSRC resource = FindResourceW(controls, name, RT_DIALOG);
    HGLOBAL loaded = resource ? LoadResource(controls, resource) : nullptr;
    const auto* sheetTemplate =
        loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
    CString face;
    WORD pointSize = 0;
    if (!sheetTemplate || !CDialogTemplateBuffer::GetFont(sheetTemplate, face, pointSize))
        return;
    const std::size_t bytes = (static_cast<std::size_t>(face.GetLength()) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<wchar_t*>(GlobalAlloc(GMEM_ZEROINIT, bytes));
    if (!copy)
        return;
    std::wmemcpy(copy, face, static_cast<std::size_t>(face.GetLength()));
    info.m_pszFaceName = copy;
    info.m_wPointSize = pointSize;
}

} // namespace

BOOL YexGetPropSheetFont(CString& face, WORD& pointSize, BOOL wizard)
{
    _YEX_PROPPAGEFONTINFO* info = fontInfo.Get();
    if (info->m_wPointSize == NotRead)
        ReadSheetFont(*info, wizard);
    if (info->m_wPointSize == Unknown)
        return FALSE;
    face = info->m_pszFaceName;
    pointSize = info->m_wPointSize;
    return TRUE;
}

HGLOBAL YexChangePageTemplateFont(BOOL wizard, const DLGTEMPLATE* dialogTemplate)
{
    CString face;
    WORD pointSize = 0;
    if (!YexGetPropSheetFont(face, pointSize, wizard))
        return nullptr;
    CString ownFace;
    WORD ownSize = 0;
    if (CDialogTemplateBuffer::GetFont(dialogTemplate, ownFace, ownSize) &&
        ownFace.Compare(face) == 0 && ownSize == pointSize)
        return nullptr;
    CDialogTemplateBuffer copy(dialogTemplate);
    if (!copy.SetFont(face, pointSize))
        return nullptr;
    return copy.Detach();
}

} // namespace Ryk
