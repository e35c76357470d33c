#pragma once

#include "link/init/CharacteristicRole.h"
#include "link/platform/BleCharacteristic.h"
#include "link/platform/sim/SimModel.h"

#include <optional>
#include <string>
#include <vector>

namespace kuldar {

// The services and characteristics a simulated Bluetooth LE robot offers, with the role each
// characteristic plays. UUIDs are upper case, as the platform passes them back.
class SimGattLayout {
public:
    struct Characteristic {
        std::string service;
        std::string uuid;
        CharacteristicRole role;
        uint32_t properties;
    };
    struct Service {
        std::string uuid;
        std::vector<Characteristic> characteristics;
    };

    explicit SimGattLayout(const SimModel& model);

    const std::vector<Service>& services() const { return services_; }
    // The service the robot advertises, which the scanner looks for.
    const std::string& advertisedService() const { return services_.front().uuid; }
    // Letter case does not matter.
    const Characteristic* find(const std::string& characteristicUuid) const;
    const Characteristic* find(CharacteristicRole role) const;

    static std::vector<BleCharacteristic> toBle(const Service& service);

private:
    void add(const std::string& serviceUuid, const std::string& uuid, CharacteristicRole role, uint32_t properties);
    void buildFirstGeneration();
    void buildNewerFamily(bool dfuControl);
    void buildRover();

    std::vector<Service> services_;
};

}  // namespace kuldar
