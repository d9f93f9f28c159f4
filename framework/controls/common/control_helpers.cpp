// What the wrappers of the common controls share.
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/image_list.h>

#include "framework/controls/common/control_helpers.h"

namespace Ryk {
namespace {

// Gathers the steps that several control wrappers need: creating a control, reading text whose
// length is unknown, filling a list item record and handling image lists. The functions keep no
// state between calls and work on the control or handle they are given.
constexpr int FirstTextCapacity = 256;

} // namespace

LVITEMW YexListItemRecord(UINT mask, int item, int subItem, const wchar_t* text, int image,
                          UINT state, UINT stateMask, LPARAM parameter)
{
    LVITEMW record = {};
    record.mask = mask;
    record.iItem = item;
    record.iSubItem = subItem;
    record.state = state;
    record.stateMask = stateMask;
    // The cast is needed because the same structure also serves for reading text. The record holds
    // just the pointer, so the text must outlive its use.
    record.pszText = const_cast<wchar_t*>(text);
    record.iImage = image;
    record.lParam = parameter;
    return record;
}

BOOL YexCreateCommonControl(CWnd& control, LONG classes, const wchar_t* className, DWORD style,
                            const RECT& rect, CWnd* parent, UINT id)
{
    // The window class has to be registered before a window of it can be created.
    YexEnsureWndClassesRegistered(classes);
    return control.CWnd::Create(className, nullptr, style, rect, parent, id, nullptr);
}

CString YexReadGrowingText(const std::function<bool(wchar_t* buffer, int capacity)>& ask)
{
    CString text;
    int capacity = FirstTextCapacity;
    for (;;) {
        // The capacity includes the terminating null, so 256 asks for 255 characters.
        wchar_t* buffer = text.GetBuffer(capacity - 1);
        buffer[0] = L'\0';
        if (!ask(buffer, capacity))
            break;
        text.ReleaseBuffer(0);
        // The sizes run 256, 512, 1024 and so on, until ask reports that the text was not cut.
        capacity *= 2;
    }
    text.ReleaseBuffer();
    return text;
}

CImageList* YexAdoptImageList(HIMAGELIST list)
{
    if (!list)
        return nullptr;
    auto* object = new CImageList;
    object->Attach(list);
    return object;
}

CImageList* YexImageListOf(LRESULT handle)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(handle));
}

void YexReleaseOwnedImageList(CWnd& control, UINT getMessage, UINT setMessage, WPARAM type)
{
    auto* list = reinterpret_cast<HIMAGELIST>(control.SendMessage(getMessage, type));
    // Only a list that a permanent object holds is taken away; another stays with the control. The
    // window must still exist for both messages.
    if (list && CImageList::FromHandlePermanent(list))
        control.SendMessage(setMessage, type, 0);
}

HINSTANCE YexStringModule(UINT stringId)
{
    return YexFindResourceHandle(MAKEINTRESOURCEW(stringId), RT_STRING);
}

} // namespace Ryk
