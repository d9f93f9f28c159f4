// The exchange functions that a record set's ExchangeFields calls, one for each member.
#pragma once

#include <corvexwin/db/field_exchange.h>

namespace Ryk {

class CByteArray;
class CLongBinary;
class COleDateValue;
class CRecordset;
class CString;
class CTimeValue;

// The values that stand for a null column in a member that cannot hold null.
inline constexpr BOOL YexPseudoNullBool = 2;
inline constexpr BYTE YexPseudoNullByte = 255;
inline constexpr int YexPseudoNullInt = 0x7EE4;
inline constexpr long YexPseudoNullLong = 0x4A4D4120;
inline constexpr DWORD YexPseudoNullSingleBits = 0xE09E4242;
inline constexpr ULONGLONG YexPseudoNullDoubleBits = 0xC413C84846922B8CULL;
inline constexpr SQLUSMALLINT YexPseudoNullTimestampPart = 99;
inline constexpr BYTE YexPseudoNullBinaryByte = 0xFF;
YEX_API float YexPseudoNullSingle() noexcept;
YEX_API double YexPseudoNullDouble() noexcept;

/// The default largest size of text and binary members.
inline constexpr int YexDefaultMaxLength = 255;

YEX_API void OFX_Bool(COdbcFieldExchange* exchange, const wchar_t* name, BOOL& value);
YEX_API void OFX_Byte(COdbcFieldExchange* exchange, const wchar_t* name, BYTE& value);
YEX_API void OFX_Int(COdbcFieldExchange* exchange, const wchar_t* name, int& value);
YEX_API void OFX_Long(COdbcFieldExchange* exchange, const wchar_t* name, long& value);
YEX_API void OFX_Single(COdbcFieldExchange* exchange, const wchar_t* name, float& value);
YEX_API void OFX_Double(COdbcFieldExchange* exchange, const wchar_t* name, double& value);
YEX_API void OFX_Date(COdbcFieldExchange* exchange, const wchar_t* name, TIMESTAMP_STRUCT& value);
/// Years outside 1970 to 2038 read as null (time 0).
YEX_API void OFX_Date(COdbcFieldExchange* exchange, const wchar_t* name, CTimeValue& value);
YEX_API void OFX_Date(COdbcFieldExchange* exchange, const wchar_t* name, COleDateValue& value);
YEX_API void OFX_Binary(COdbcFieldExchange* exchange, const wchar_t* name, CByteArray& value,
                        int maxLength = YexDefaultMaxLength);
/// The text crosses the driver as 8-bit text of the system code page. `columnType` and `scale`
/// describe the member when it is bound as a parameter.
YEX_API void OFX_Text(COdbcFieldExchange* exchange, const wchar_t* name, CString& value,
                      int maxLength = YexDefaultMaxLength, int columnType = SQL_VARCHAR,
                      short scale = 0);
/// `buffer` holds `maxLength` characters with the terminator.
YEX_API void OFX_Text(COdbcFieldExchange* exchange, const wchar_t* name, wchar_t* buffer,
                      int maxLength, int columnType = SQL_VARCHAR, short scale = 0);
/// The application marks the member dirty itself (CRecordset::SetFieldDirty).
YEX_API void OFX_LongBinary(COdbcFieldExchange* exchange, const wchar_t* name, CLongBinary& value);

// Multi-row members: arrays of the rowset size, made by the record set unless the application
// makes them (option userAllocMultiRowBuffers).
YEX_API void OFX_Byte_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, BYTE** values,
                           SQLLEN** lengths);
YEX_API void OFX_Long_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, long** values,
                           SQLLEN** lengths);
YEX_API void OFX_Single_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, float** values,
                             SQLLEN** lengths);
YEX_API void OFX_Double_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, double** values,
                             SQLLEN** lengths);
YEX_API void OFX_Date_Bulk(COdbcFieldExchange* exchange, const wchar_t* name,
                           TIMESTAMP_STRUCT** values, SQLLEN** lengths);
/// 8-bit text, `elementSize` bytes with the terminator for each row.
YEX_API void OFX_Text_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, char** values,
                           SQLLEN** lengths, int elementSize);
YEX_API void OFX_Binary_Bulk(COdbcFieldExchange* exchange, const wchar_t* name, BYTE** values,
                             SQLLEN** lengths, int elementSize);

} // namespace Ryk
