// The DDXX_ exchanges of settings: each reads the setting, exchanges a copy, and stores it back.
#include <corvexwin/ext/data_exchange_ext.h>

#include "src/dlgext/exchange_steps.h"
#include "src/message_table.h"

#include <cfloat>

using ExchangeSteps::WithSetting;

namespace {

/// What validation exchanges in place of a value that it must not read.
constexpr int UnreadInteger = -1;

} // namespace

// WithSetting hands the lambda a local copy typed as a plain string, so the inner call resolves to
// the overload for plain strings and not to this one again. The other wrappers around WithSetting
// rely on the same overload choice.
void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CSetup<Cvx::CUnicodeString>& setting,
               int minLength, int maxLength)
{
    WithSetting(exchange, setting, Cvx::CUnicodeString(), [&](Cvx::CUnicodeString& value) {
        DDXX_Text(exchange, id, value, minLength, maxLength);
    });
}

void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CSetup<double>& setting)
{
    // This is the widest finite range: each finite number passes the range test, while an infinity
    // exceeds the tolerance and is refused.
    DDXX_Text(exchange, id, setting, -DBL_MAX, DBL_MAX);
}

void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CSetup<double>& setting, double minimum,
               double maximum)
{
    // T is deduced from this argument, so the cast makes the local copy a double, which the
    // lambda's reference needs.
    WithSetting(exchange, setting, static_cast<double>(UnreadInteger), [&](double& value) {
        // With both messages empty, an unreadable number and one out of range still fail the pass,
        // but show nothing.
        DDXX_Text(exchange, id, value, minimum, maximum, Cvx::CUnicodeString(),
                  Cvx::CUnicodeString());
    });
}

void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting, int minimum,
               int maximum)
{
    WithSetting(exchange, setting, UnreadInteger,
                [&](int& value) { DDXX_Text(exchange, id, value, minimum, maximum); });
}

void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting, int minimum,
               int maximum, const Cvx::CUnicodeString& message)
{
    // The caller's message replaces the one built from the bounds, and it serves both for
    // unreadable text and for a number out of range.
    WithSetting(exchange, setting, UnreadInteger,
                [&](int& value) { DDXX_Text(exchange, id, value, minimum, maximum, message); });
}

void DDXX_Check(CDataExchangeExt* exchange, int id, Cvx::CSetup<bool>& setting)
{
    WithSetting(exchange, setting, false, [&](bool& value) { DDXX_Check(exchange, id, value); });
}

void DDXX_Check(CDataExchangeExt* exchange, int id, Cvx::CCacheSetup<bool>& setting)
{
    // The cast selects the overload for the base setting. Without it the exact match would be this
    // function, which would call itself without end.
    DDXX_Check(exchange, id, static_cast<Cvx::CSetup<bool>&>(setting));
}

void DDXX_NotCheck(CDataExchangeExt* exchange, int id, Cvx::CSetup<bool>& setting)
{
    if (!YEX_EXPECT(exchange) || !ExchangeSteps::IsKnownPass(exchange))
        return;
    // The box shows the opposite of the setting: a setting of true loads as a clear box, and a
    // ticked box is saved as false. The setting is read in each known pass, validation included,
    // and is written back in the save pass alone.
    bool checked = !setting.Get();
    DDXX_Check(exchange, id, checked);
    if (exchange->Status() == UDS_Save)
        setting.Set(!checked);
}

void DDXX_NotCheck(CDataExchangeExt* exchange, int id, Cvx::CCacheSetup<bool>& setting)
{
    DDXX_NotCheck(exchange, id, static_cast<Cvx::CSetup<bool>&>(setting));
}

void DDXX_Radio(CDataExchangeExt* exchange, const CRadioButtonData* group, Cvx::CSetupEnum& setting)
{
    // UnreadInteger makes T an int, so the enumeration travels through the radio exchange as an
    // int and is handed back to Set as one.
    WithSetting(exchange, setting, UnreadInteger,
                [&](int& value) { DDXX_Radio(exchange, group, value); });
}

void DDXX_Radio(CDataExchangeExt* exchange, const CRadioButtonData* group,
                Cvx::CCacheSetupEnum& setting)
{
    DDXX_Radio(exchange, group, static_cast<Cvx::CSetupEnum&>(setting));
}

void DDXX_Radio(CDataExchangeExt* exchange, const CRadioButtonData* group,
                Cvx::CSetup<bool>& setting)
{
    if (!YEX_EXPECT(exchange) || !ExchangeSteps::IsKnownPass(exchange))
        return;
    // The group works with an index, so false becomes 0 and true becomes 1. Validation passes -1
    // and leaves the setting unread.
    int value = exchange->Status() == UDS_Validate ? UnreadInteger : (setting.Get() ? 1 : 0);
    DDXX_Radio(exchange, group, value);
    // Index 0 is stored as false and any other index as true.
    if (exchange->Status() == UDS_Save)
        setting.Set(value != 0);
}

void DDXX_Radio(CDataExchangeExt* exchange, const CRadioButtonData* group,
                Cvx::CCacheSetup<bool>& setting)
{
    DDXX_Radio(exchange, group, static_cast<Cvx::CSetup<bool>&>(setting));
}

void DDXX_LBString(CDataExchangeExt* exchange, int id, Cvx::CSetup<Cvx::CUnicodeString>& setting)
{
    WithSetting(exchange, setting, Cvx::CUnicodeString(),
                [&](Cvx::CUnicodeString& value) { DDXX_LBString(exchange, id, value); });
}

void DDXX_LBIndex(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting)
{
    WithSetting(exchange, setting, UnreadInteger,
                [&](int& value) { DDXX_LBIndex(exchange, id, value); });
}

void DDXX_CBString(CDataExchangeExt* exchange, int id, Cvx::CSetup<Cvx::CUnicodeString>& setting)
{
    WithSetting(exchange, setting, Cvx::CUnicodeString(),
                [&](Cvx::CUnicodeString& value) { DDXX_CBString(exchange, id, value, nullptr); });
}

void DDXX_CBInt(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting)
{
    // The setting is read in every pass: its text is what the combo box is compared with.
    if (!YEX_EXPECT(exchange) || !ExchangeSteps::IsKnownPass(exchange))
        return;
    // WithSetting would put -1 in place of the setting during validation, so its steps are written
    // out here with an unconditional read.
    int value = setting.Get();
    DDXX_CBInt(exchange, id, value);
    if (exchange->Status() == UDS_Save)
        setting.Set(value);
}

void DDXX_CBIndex(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting)
{
    WithSetting(exchange, setting, UnreadInteger,
                [&](int& value) { DDXX_CBIndex(exchange, id, value); });
}

void DDXX_CBData(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting)
{
    // The item data is a DWORD while the setting is an int, so the value is cast on the way in and
    // back afterwards. Negative numbers survive the round trip: -2 becomes 0xFFFFFFFE and returns
    // as -2. A setting of -1 has the same bits as ListValues::NoData.
    WithSetting(exchange, setting, UnreadInteger, [&](int& value) {
        auto data = static_cast<DWORD>(value);
        DDXX_CBData(exchange, id, data);
        value = static_cast<int>(data);
    });
}

void DDXX_CBData(CDataExchangeExt* exchange, int id, Cvx::CSetupEnum& setting)
{
    DDXX_CBData(exchange, id, static_cast<Cvx::CSetup<int>&>(setting));
}

void DDXX_Slider(CDataExchangeExt* exchange, int id, Cvx::CSetup<int>& setting)
{
    WithSetting(exchange, setting, UnreadInteger,
                [&](int& value) { DDXX_Slider(exchange, id, value); });
}
