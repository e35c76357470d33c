/*
 * Runs one dispatch and turns whatever it throws into an error line; the second catch covers
 * thrown objects not derived from std::exception, which carry no text.
 */
#include "firmware/platform/GuardedDispatch.h"

#include "link/util/Log.h"

#include <exception>

namespace firmware_updater {

void dispatchGuarded(const char* platform, int code, const std::function<void()>& dispatch)
{
    try {
        dispatch();
    } catch (const std::exception& error) {
        Log_errorF("FWU %s op code %d: a handler raised: %s", platform, code, error.what());
    } catch (...) {
        Log_errorF("FWU %s op code %d: a handler raised", platform, code);
    }
}

}  // namespace firmware_updater
