#include <support/testing.h>

#include <corvexwin/core/module_state.h>

using namespace Ryk;

namespace {

/// The library and this program each hold the thread storage once.
constexpr int StorageHolders = 2;

class CMarkedState : public CNoTrackObject {};

CPerThread<CMarkedState> firstUsedLater;

} // namespace

TEST_CASE("thread storage made again after its destruction keeps the variables' slots apart")
{
    YEX_MODULE_STATE* own = YexGetModuleState();
    REQUIRE(YexGetThreadState());

    // One release more than there are holders: the last finds nothing to destroy.
    for (int release = 0; release <= StorageHolders; ++release)
        YexThreadStorageRelease();
    const CScopeExit restore([&]() noexcept {
        for (int holder = 0; holder < StorageHolders; ++holder)
            YexThreadStorageAddRef();
        YexSetModuleState(own);
    });

    _YEX_THREAD_STATE* renewed = YexGetThreadState();
    REQUIRE(renewed);
    const CMarkedState* marked = firstUsedLater.Get();
    CHECK(static_cast<const void*>(marked) != static_cast<const void*>(renewed));
    CHECK(YexGetThreadState() == renewed);
    CHECK(firstUsedLater.Get() == marked);
}
