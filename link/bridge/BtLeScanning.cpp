/*
 * Keeps one scan state for the whole process and puts the platform's discover calls behind its
 * mutex. A start records who scans and where results go, then makes the discover if needed; a
 * found robot's string goes to whichever callback is stored when it arrives. The stops and the
 * clear empty callback and owner together, while only releaseScanning destroys the discover.
 */
#include "link/bridge/BtLeScanning.h"

#include "link/init/RadioDescriptor.h"
#include "link/platform/Bthp.h"
#include "link/util/Log.h"

#include <mutex>
#include <utility>

namespace kuldar {

namespace {

constexpr int32_t kNoScanCallback = -1000;

// Platform calls happen under the lock: none of them reports back on the caller's thread, and
// the found callback is always called outside it.
struct ScanState {
    std::mutex mutex;
    void* discover = nullptr;
    const void* owner = nullptr;
    ScanFoundCallback callback;
};

ScanState& state()
{
    static ScanState scan;
    return scan;
}

int32_t stopLocked(ScanState& scan)
{
    scan.callback = nullptr;
    scan.owner = nullptr;
    return Bthp_stopScanning(scan.discover);
}

}  // namespace

int32_t KLB_startScanning(const void* owner, ScanFoundCallback callback)
{
    ScanState& scan = state();
    std::lock_guard lock(scan.mutex);
    // Replaces a callback already stored, so the latest caller receives what is found from here
    // on.
    scan.owner = owner;
    scan.callback = std::move(callback);
    if (scan.discover == nullptr) {
        const int result = Bthp_createDiscover(&scan.discover);
        if (result < 0) {
            Log_errorF("KLB_startScanning:r=%d", result);
            // Back to null so that the next start tries to create the discover again.
            scan.discover = nullptr;
            return result;
        }
    }
    return Bthp_startScanning(scan.discover, RadioDescriptor::kScanServiceList);
}

int32_t KLB_stopScanning()
{
    ScanState& scan = state();
    std::lock_guard lock(scan.mutex);
    return stopLocked(scan);
}

int32_t stopScanningFor(const void* owner)
{
    ScanState& scan = state();
    std::lock_guard lock(scan.mutex);
    // The callback is checked too because after a stop the stored owner is null and a null owner
    // would match it.
    if (scan.owner != owner || !scan.callback) return 0;
    return stopLocked(scan);
}

void clearScanCallback()
{
    ScanState& scan = state();
    std::lock_guard lock(scan.mutex);
    scan.callback = nullptr;
    scan.owner = nullptr;
}

int32_t deliverFoundToy(const std::string& discoveryString)
{
    ScanFoundCallback callback;
    {
        ScanState& scan = state();
        std::lock_guard lock(scan.mutex);
        // The copy keeps the function alive if another thread clears the state while it runs, and
        // lets the callback start or stop a scan without locking this non-recursive mutex twice.
        callback = scan.callback;
    }
    if (!callback) {
        Log_error("Could not invoke scanning callback in bridge, there is not one registered!\n");
        return kNoScanCallback;
    }
    callback(discoveryString);
    return 0;
}

void* scanDiscover()
{
    ScanState& scan = state();
    std::lock_guard lock(scan.mutex);
    return scan.discover;
}

void forgetScanDiscover()
{
    ScanState& scan = state();
    std::lock_guard lock(scan.mutex);
    // Only the pointer is dropped, with no destroy call; callback and owner stay as they are.
    scan.discover = nullptr;
}

void releaseScanning()
{
    ScanState& scan = state();
    std::lock_guard lock(scan.mutex);
    scan.callback = nullptr;
    scan.owner = nullptr;
    if (scan.discover != nullptr) Bthp_destroyDiscover(scan.discover);
    scan.discover = nullptr;
}

}  // namespace kuldar
