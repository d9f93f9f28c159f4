// The identities and resource ids of the gauge control. The resource script includes this too.
#pragma once

#define IDS_GAUGE_TYPE_NAME 100
#define IDS_GAUGE_PAGE_NAME 101
#define IDS_GAUGE_PAGE_CAPTION 102
#define IDB_GAUGE_TOOLBOX 200
#define IDD_GAUGE_PAGE 300
#define IDC_GAUGE_VALUE 301

#ifndef RC_INVOKED

#include <objbase.h>

namespace Gauge {

// The ids that gauge.idl gives too.
inline constexpr GUID LibraryId = {
    0x6e1d4a70, 0x93b2, 0x4c5e, {0x8f, 0x17, 0x2a, 0x6c, 0x40, 0xd9, 0x3b, 0x51}};
inline constexpr IID DispatchId = {
    0x6e1d4a71, 0x93b2, 0x4c5e, {0x8f, 0x17, 0x2a, 0x6c, 0x40, 0xd9, 0x3b, 0x51}};
inline constexpr IID EventsId = {
    0x6e1d4a72, 0x93b2, 0x4c5e, {0x8f, 0x17, 0x2a, 0x6c, 0x40, 0xd9, 0x3b, 0x51}};
inline constexpr CLSID ControlId = {
    0x6e1d4a73, 0x93b2, 0x4c5e, {0x8f, 0x17, 0x2a, 0x6c, 0x40, 0xd9, 0x3b, 0x51}};
inline constexpr CLSID PageId = {
    0x6e1d4a74, 0x93b2, 0x4c5e, {0x8f, 0x17, 0x2a, 0x6c, 0x40, 0xd9, 0x3b, 0x51}};

inline constexpr const wchar_t* ProgId = L"Corvex.Gauge.1";
inline constexpr const wchar_t* PageProgId = L"Corvex.GaugePage.1";
inline constexpr WORD MajorVersion = 1;
inline constexpr WORD MinorVersion = 0;

/// The dispatch ids of the gauge's own members.
inline constexpr LONG ValueDispId = 1;
inline constexpr LONG OverflowDispId = 1;

/// The range of the value.
inline constexpr long LowestValue = 0;
inline constexpr long HighestValue = 100;

} // namespace Gauge

#endif
