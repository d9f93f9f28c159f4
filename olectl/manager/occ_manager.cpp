// The control manager's part in creating dialogs whose templates hold controls.
#include <corvexwin/olectl/occ_manager.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/olectl/dialog_controls.h>

#include "olectl/manager/template_reader.h"

#include <corvex/resources.h>

#include <cstdlib>
#include <cstring>

namespace Ryk {

const DLGTEMPLATE* COccManager::PreCreateDialog(YEX_CONTROL_DIALOG_INFO* info,
                                                const DLGTEMPLATE* dialogTemplate)
{
    const CDialogTemplateReader reader(dialogTemplate);
    auto* items =
        static_cast<const BYTE**>(std::malloc((reader.GetItemCount() + 1) * sizeof(const BYTE*)));
    if (!items)
        return nullptr;
    info->m_ppOleDlgItems = items;
    info->m_pNewTemplate = SplitDialogTemplate(dialogTemplate, items);
    return info->m_pNewTemplate ? info->m_pNewTemplate : dialogTemplate;
}

void COccManager::PostCreateDialog(YEX_CONTROL_DIALOG_INFO* info)
{
    if (info->m_pNewTemplate)
        GlobalFree(info->m_pNewTemplate);
    std::free(info->m_ppOleDlgItems);
    info->m_pNewTemplate = nullptr;
    info->m_ppOleDlgItems = nullptr;
}

DLGTEMPLATE* COccManager::SplitDialogTemplate(const DLGTEMPLATE* dialogTemplate, const BYTE** items)
{
    const CDialogTemplateReader reader(dialogTemplate);
    const UINT count = reader.GetItemCount();
    UINT reducedSize = reader.GetHeaderSize();
    bool hasControl = false;
    const BYTE* item = reader.FirstItem();
    for (UINT index = 0; index < count; ++index, item = reader.NextItem(item)) {
        if (reader.IsControlItem(item))
            hasControl = true;
        else
            reducedSize += reader.ItemSize(item);
    }
    if (!hasControl) {
        items[0] = DialogItemsEnd;
        return nullptr;
    }

    auto* reduced = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, reducedSize));
    if (!reduced) {
        items[0] = DialogItemsEnd;
        YexThrowMemoryException();
    }
    std::memcpy(reduced, dialogTemplate, reader.GetHeaderSize());
    WORD reducedCount = 0;
    BYTE* next = reduced + reader.GetHeaderSize();
    item = reader.FirstItem();
    for (UINT index = 0; index < count; ++index, item = reader.NextItem(item)) {
        if (reader.IsControlItem(item)) {
            items[index] = item;
            continue;
        }
        const UINT size = reader.ItemSize(item);
        std::memcpy(next, item, size);
        next += size;
        ++reducedCount;
        items[index] = nullptr;
    }
    std::memcpy(reduced + reader.GetCountOffset(), &reducedCount, sizeof(reducedCount));
    items[count] = DialogItemsEnd;
    return reinterpret_cast<DLGTEMPLATE*>(reduced);
}

BOOL COccManager::CreateDlgControls(CWnd* dialog, const wchar_t* initName,
                                    YEX_CONTROL_DIALOG_INFO* info)
{
    if (!initName)
        return TRUE;
    HINSTANCE module = Cvx::FindResourceW(initName, DialogInitResourceType);
    if (!module)
        module = YexGetModuleState()->m_hResources;
    HRSRC resource = FindResourceW(module, initName, DialogInitResourceType);
    if (!resource)
        return TRUE;
    HGLOBAL loaded = LoadResource(module, resource);
    if (!loaded)
        return FALSE;
    return CreateDlgControls(dialog, static_cast<const BYTE*>(LockResource(loaded)), info);
}

} // namespace Ryk
