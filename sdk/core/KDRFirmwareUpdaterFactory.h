#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

// A robot's firmware update job. The job drives the firmware engine, which the toy layer may not
// depend on, so its class belongs to the firmware layer (firmware/toy/); the toy layer only holds
// it.
class KDRFirmwareUpdater;

// How a toy gets its firmware update job: the firmware layer installs the factory when the
// program starts. Without one, toys have no job.
class KDRFirmwareUpdaterFactory {
public:
    // Makes the job of the robot that the native toy stands for; the classic ball robot's job
    // also gets its Bluetooth address. May give none (a robot without a name).
    using Factory = std::function<std::shared_ptr<KDRFirmwareUpdater>(
        void* nativeToy, const std::string& name, const std::optional<std::string>& macAddress)>;

    KDRFirmwareUpdaterFactory() = delete;

    // An empty factory removes the installed one. Safe from any thread.
    static void install(Factory factory);
    static std::shared_ptr<KDRFirmwareUpdater> make(void* nativeToy, const std::string& name,
                                                    const std::optional<std::string>& macAddress);
};
