// Checks of a state that another thread or process sets: what the screen shows, a window's text,
// a status pane, a tool tip, a file that another program writes. Such a state arrives a little
// after the first sign of it, and later still on a busy machine, so a check reads it again until
// it is what the check expects, and fails with what it read last:
//
//     CHECK(Test::Awaits([&] { return Test::AskedText(statusBar); }, L"Ready"));
//
// Where one sign stands for several (the first half of a stroke for the whole), the reading takes
// in all of them, so that the wait ends only once every one has arrived.
#pragma once

#include "testing.h"

#include <string>
#include <type_traits>

namespace Test {

/// Whether an awaited state arrived within PatienceMilliseconds; a failed check of it shows what
/// was read last beside what was awaited.
class Awaited {
public:
    Awaited(bool arrived, std::string account) : m_bArrived(arrived), m_account(std::move(account))
    {}

    explicit operator bool() const { return m_bArrived; }
    const std::string& Account() const { return m_account; }

private:
    bool m_bArrived;
    std::string m_account;
};

/// Reads the state again, dispatching this thread's messages meanwhile, until it equals
/// `expected` or PatienceMilliseconds have passed.
template <class Read>
Awaited Awaits(const Read& read, const std::invoke_result_t<Read>& expected)
{
    std::invoke_result_t<Read> reading{};
    const bool arrived = PumpUntil([&] {
        reading = read();
        return reading == expected;
    });
    const std::string account = std::string("read \"") + doctest::toString(reading).c_str() +
                                "\", awaited \"" + doctest::toString(expected).c_str() + "\"";
    return {arrived, account};
}

} // namespace Test

namespace doctest {

template <>
struct StringMaker<Test::Awaited> {
    static String convert(const Test::Awaited& awaited) { return awaited.Account().c_str(); }
};

} // namespace doctest
