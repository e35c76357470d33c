// The engine's single exit for outgoing messages.
#include "firmware/fwu.h"

#include "firmware/engine/Mesk.h"
#include "link/util/Log.h"

#include <atomic>
#include <exception>
#include <string>

namespace {
// Atomic, so that registering and sending may happen on different threads.
std::atomic<fwu_MeskCallback> meskCallback{nullptr};
}

// Gives 100 when a callback was registered before, otherwise 0; passing null unregisters.
extern "C" int fwu_setMeskCallback(fwu_MeskCallback callback)
{
    return meskCallback.exchange(callback) != nullptr ? 100 : 0;
}

extern "C" void fwu_sendMesk(const firmware_updater::Mesk& mesk)
{
    try {
        const std::string text = mesk.toString();
        // Loaded once, so the null test and the call use the same pointer even if another thread
        // changes the registration in between.
        const fwu_MeskCallback callback = meskCallback.load();
        if (callback == nullptr) {
            Log_infoF("No mesk callback registered to handle mesk: %s", text.c_str());
            return;
        }
        callback(text.c_str());
    } catch (const std::exception& error) {
        Log_infoF("FWU Sending a mesk failed: %s", error.what());
    } catch (...) {
        Log_info("FWU Sending a mesk failed");
    }
}
