// The SQL states that the ODBC classes look for in a failure's state text.
#pragma once

namespace Ryk::SqlStates {

/// The statement has not been executed: a record set that asks counts as not open.
inline constexpr wchar_t NotExecuted[] = L"State:S1010";
/// The driver cannot do what was asked, such as a concurrency.
inline constexpr wchar_t NotCapable[] = L"State:S1C00";
/// The driver manager or the driver has no such function.
inline constexpr wchar_t NoFunction[] = L"State:IM001";
inline constexpr wchar_t Truncated[] = L"State:01004";
inline constexpr wchar_t RowError[] = L"State:01S01";

} // namespace Ryk::SqlStates
