// What the servers of this folder offer.
#pragma once

#include <objbase.h>

namespace Dials {

// {3E9B1D40-5C27-4A8F-B6D3-82F0A1C4E5D7} and the ids that follow it in the last digit.
inline constexpr CLSID DialId = {
    0x3e9b1d40, 0x5c27, 0x4a8f, {0xb6, 0xd3, 0x82, 0xf0, 0xa1, 0xc4, 0xe5, 0xd7}};
inline constexpr CLSID PlateId = {
    0x3e9b1d40, 0x5c27, 0x4a8f, {0xb6, 0xd3, 0x82, 0xf0, 0xa1, 0xc4, 0xe5, 0xd8}};
inline constexpr CLSID RemoteDialId = {
    0x3e9b1d40, 0x5c27, 0x4a8f, {0xb6, 0xd3, 0x82, 0xf0, 0xa1, 0xc4, 0xe5, 0xd9}};

inline constexpr const wchar_t* DialProgId = L"Corvex.TestDial";
inline constexpr const wchar_t* PlateProgId = L"Corvex.TestPlate";
inline constexpr const wchar_t* RemoteDialProgId = L"Corvex.TestRemoteDial";

/// Every dial answers IPersist with this class id.
inline constexpr CLSID AnsweredId = {0x3e9b1d40, 0x5c27, 0x4a8f, {0xb6, 0xd3, 0, 0, 0, 0, 0, 1}};

} // namespace Dials
