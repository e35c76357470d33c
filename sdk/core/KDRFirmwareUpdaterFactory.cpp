/*
 * Keeps one process-wide factory behind a mutex; install replaces it, and make runs it to give a
 * toy its update job, or gives null while none is installed.
 */
#include "sdk/core/KDRFirmwareUpdaterFactory.h"

#include <mutex>
#include <utility>

namespace {

struct Installed {
    std::mutex mutex;
    KDRFirmwareUpdaterFactory::Factory factory;
};

Installed& installed()
{
    static Installed slot;
    return slot;
}

}  // namespace

void KDRFirmwareUpdaterFactory::install(Factory factory)
{
    std::lock_guard lock(installed().mutex);
    installed().factory = std::move(factory);
}

std::shared_ptr<KDRFirmwareUpdater> KDRFirmwareUpdaterFactory::make(void* nativeToy, const std::string& name,
                                                                    const std::optional<std::string>& macAddress)
{
    Factory factory;
    {
        // Copied under the lock but called after it, so a factory that itself calls install does
        // not deadlock.
        std::lock_guard lock(installed().mutex);
        factory = installed().factory;
    }
    return factory ? factory(nativeToy, name, macAddress) : nullptr;
}
