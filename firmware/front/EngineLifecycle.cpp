// The engine's start, feed and stop: fwu_init, fwu_handleMesk and fwu_final. The routing exists
// exactly while the engine is initialised. Only the host's main thread calls these, so the
// routing needs no lock.
#include "firmware/fwu.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/front/FirmwareMeskHandler.h"
#include "firmware/front/MeskRouting.h"
#include "firmware/platform/PlatformBleBridge.h"
#include "firmware/platform/PlatformClassicBridge.h"
#include "link/platform/Bthp.h"
#include "link/util/Log.h"

#include <exception>
#include <memory>
#include <string>

namespace {

using firmware_updater::FWUStatus;
namespace status = firmware_updater::status;

std::unique_ptr<firmware_updater::MeskRouting> routing;

void logRaised(const char* where, const char* what)
{
    Log_infoF("FWU %s raised: %s", where, what);
}

// Nothing may leave a fwu_ function: the host is plain C.
template <typename Work>
void guarded(const char* where, Work work)
{
    try {
        work();
    } catch (const std::exception& error) {
        logRaised(where, error.what());
    } catch (...) {
        logRaised(where, "an unknown exception");
    }
}

}  // namespace

extern "C" int fwu_init(void)
{
    guarded("fwu_init", [] {
        (void)Bthp_init();
        // The routing there before goes now, with its handler and every updater.
        routing = std::make_unique<firmware_updater::MeskRouting>();
        routing->addHandler(std::make_shared<firmware_updater::FirmwareMeskHandler>());
        firmware_updater::PlatformBleBridge::instance().init();
        firmware_updater::PlatformClassicBridge::instance().init();
    });
    return 0;
}

// The bridges give the callback slots back before the updaters go, so no report reaches a
// dying step; the platform forgets its objects last, after the steps have let go of theirs.
// Each part runs even when one before it raised.
extern "C" void fwu_final(void)
{
    guarded("fwu_final", [] { firmware_updater::PlatformBleBridge::instance().final(); });
    guarded("fwu_final", [] { firmware_updater::PlatformClassicBridge::instance().final(); });
    routing.reset();
    guarded("fwu_final", [] { Bthp_final(); });
}

extern "C" int fwu_handleMesk(const char* text)
{
    if (!routing) {
        return status::notInitialised;
    }
    FWUStatus result = status::refused;
    guarded("Handling a mesk", [&] { result = routing->route(text != nullptr ? std::string(text) : std::string()); });
    if (result < 0) {
        Log_infoF("Error handling mesk: %d", result);
    }
    return 0;
}
