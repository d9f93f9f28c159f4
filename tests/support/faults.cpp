/*
 * Runs code repeatedly under injected trouble: one allocation failure further along each round, or
 * altered copies of valid bytes. Both loops go through Succeeds, which turns exceptions of the two
 * libraries' families into a false answer and lets other kinds pass.
 */
#include "faults.h"

#include "allocations.h"

#include <random>

namespace Test {
namespace {

bool Succeeds(const std::function<bool()>& operation)
{
    try {
        return operation();
    } catch (Cvx::CException* exception) {
        // These exceptions are caught by pointer, so the handler has to dispose of them.
        exception->Delete();
    } catch (Ryk::CException* exception) {
        exception->Delete();
    }
    return false;
}

// Needs at least one byte, because the size is used as a divisor; LoadMutations stops once a copy
// is empty.
void Alter(Bytes& bytes, std::mt19937& random)
{
    enum Change { Truncate, FlipBit, RandomByte, ExtremeRun, Remove, ChangeCount };
    constexpr BYTE extremes[] = {0x00, 0x7F, 0x80, 0xFF};
    constexpr size_t longestRun = 8;

    const auto place = bytes.begin() + random() % bytes.size();
    // Cut to the bytes that remain: at place 8 of 10, a drawn run of 5 becomes 2.
    const auto run = std::min<size_t>(1 + random() % longestRun, bytes.end() - place);
    switch (random() % ChangeCount) {
    case Truncate:
        bytes.erase(place, bytes.end());
        break;
    case FlipBit:
        *place ^= 1 << random() % CHAR_BIT;
        break;
    case RandomByte:
        *place = static_cast<BYTE>(random());
        break;
    case ExtremeRun:
        std::fill_n(place, run, extremes[random() % std::size(extremes)]);
        break;
    case Remove:
        bytes.erase(place, place + run);
        break;
    }
}

} // namespace

void SweepAllocationFailures(const std::function<bool()>& operation,
                             const std::function<void()>& afterFailure)
{
    const ExpectedBoxes boxes;
    // Calls off a pending failure even when an exception that Succeeds doesn't catch leaves the
    // loop.
    const Ryk::CScopeExit stopFailing([] { Allocations::FailNth(0); });
    for (int failing = 1;; ++failing) {
        CAPTURE(failing);
        Allocations::FailNth(failing);
        const bool succeeded = Succeeds(operation);
        // Must be read before FailNth(0) clears it. For an operation that makes three allocations
        // each time, rounds 1 to 3 meet their failure, and round 4 leaves it pending and ends the
        // sweep.
        const bool gotThrough = Allocations::IsFailurePending();
        Allocations::FailNth(0);

        if (gotThrough) {
            CHECK(succeeded);
            CHECK_MESSAGE(failing > 1, "the operation allocates nothing");
            return;
        }
        // An operation may recover from a failed allocation and still succeed; then there is no
        // failure to check after.
        if (!succeeded && afterFailure)
            afterFailure();
    }
}

void LoadMutations(const Bytes& valid, int count, const std::function<void(const Bytes&)>& load)
{
    constexpr unsigned mostChanges = 3;
    for (int seed = 0; seed < count; ++seed) {
        CAPTURE(seed);
        // Seeded with the round's number, so the captured seed is enough to make the same input
        // again.
        std::mt19937 random(seed);
        Bytes bytes = valid;
        for (unsigned changes = 1 + random() % mostChanges; changes > 0 && !bytes.empty();
             --changes)
            Alter(bytes, random);

        Succeeds([&] {
            load(bytes);
            return true;
        });
    }
}

} // namespace Test
