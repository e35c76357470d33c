#pragma once

#include "sdk/core/KDRSensorControlProtocol.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRWeakSet.h"
#include "sdk/sensors/KDRSensorGroup.h"
#include "sdk/sensors/KDRSensorGroupList.h"
#include "sdk/sensors/KDRSensorMaskSelection.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What the sensor controls of both robot generations share: they switch groups of the model's
// sensor table on and off, compute the two mask words from them, read a packet with the words the
// robot has accepted and hand the readings to their listeners. Each generation sends the words
// with its own commands in update(), and confirms them on its own answers.
//
// Enabling and disabling come from the main queue while answers and packets arrive on the link
// core's reporting thread; the mutex guards the state, and neither update() nor the listeners are
// called while it is held.
class KDRMaskSensorControl : public KDRSensorControlProtocol {
public:
    std::vector<std::string> supportedSensorGroupNames() const override;
    std::vector<std::string> enabledSensorGroupNames() const override;
    bool enableSensors(const std::vector<std::string>& names, KDRError* error) override;
    bool disableSensors(const std::vector<std::string>& names, KDRError* error) override;
    void disableAll() override;
    // Kept as 16 bits, sent as 8.
    void setCount(uint32_t count) override;
    void addSensorDataListener(const std::shared_ptr<KDRSensorReceived>& listener) override;
    void removeSensorDataListener(const std::weak_ptr<KDRSensorReceived>& listener) override;

    // Sends the whole state with the generation's commands, those the toy offers.
    virtual void update() = 0;

    const KDRSensorTable& sensorGroups() const { return sensorGroups_; }
    uint16_t count() const;
    // The words the robot has accepted, and those last sent.
    uint32_t maskStandard() const;
    uint32_t maskExtended() const;
    uint32_t pendingMaskStandard() const;
    uint32_t pendingMaskExtended() const;

protected:
    KDRMaskSensorControl(const std::shared_ptr<KDRToy>& toy, KDRSensorTable sensorGroups);

    // Records the words of the enabled groups as pending; the caller holds mutex_, so that an
    // answer, whichever thread it comes on, finds them before the commands go out.
    void recordPendingLocked();
    // Reads a packet by the groups of the accepted words, as they are now.
    std::optional<std::vector<KDRSensorGroupValues>> decodeConfirmed(std::span<const double> values) const;
    // Hands non-empty readings to the listeners; call without mutex_.
    void deliver(const KDRSensorReadings& readings);

    const std::weak_ptr<KDRToy> toy_;
    const KDRSensorTable sensorGroups_;

    mutable std::mutex mutex_;
    KDRSensorGroupList groups_;
    uint16_t count_ = 0;
    KDRSensorMaskSelection pending_;
    KDRSensorMaskSelection confirmed_;

private:
    KDRWeakSet<KDRSensorReceived> sensorDataListeners_;
};
