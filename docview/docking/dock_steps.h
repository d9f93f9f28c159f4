// Steps that the dock bars, the frame's docking and the saved bar state share.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/dock_state.h>
#include <corvexwin/resource_ids.h>

namespace Ryk::DockSteps {

/// A dock bar's element as a number: 0 ends a row, a place holder is a bar's id.
inline UINT_PTR ValueOf(const void* element)
{
    return reinterpret_cast<UINT_PTR>(element);
}

inline void* AsElement(UINT_PTR value)
{
    return reinterpret_cast<void*>(value);
}

/// The bar as a dock bar, when it is one.
inline CDockBar* AsDockBar(CControlBar* bar)
{
    return bar && bar->IsDockBar() ? static_cast<CDockBar*>(bar) : nullptr;
}

/// The dock bar of a floating frame.
inline CDockBar* FloatingDockBarOf(CWnd* frame)
{
    HWND child = nullptr;
    frame->GetDlgItem(YEX_WND_FLOATING_DOCK_BAR, &child);
    return AsDockBar(dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child)));
}

/// One of a dock state's records.
inline CControlBarState* RecordAt(const CPtrArray& records, int index)
{
    return static_cast<CControlBarState*>(records.GetAt(index));
}

/// The profile section of a dock state's record, from the profile name and the record's index.
constexpr const wchar_t* BarSectionFormat = L"%s-Bar%d";

inline CString BarSectionName(const wchar_t* profileName, int index)
{
    CString section;
    section.Format(BarSectionFormat, profileName, index);
    return section;
}

} // namespace Ryk::DockSteps
