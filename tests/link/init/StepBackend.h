/*
 * Answers every request by calling the event sink from inside the request itself, so a whole
 * exchange runs in one call stack with no queue or delay. The sink has to be set before anything
 * can be answered, and connect() has to come before reads, writes and notifications, which report
 * under the identifier it stored. A test fills in the read values and the write result beforehand,
 * then inspects the recorded writes and notification switches.
 */
#pragma once

// A Bluetooth LE backend with one robot for the characteristic step tests: it connects at once,
// offers the given services, answers reads from a table of values, confirms notification
// switches, and completes writes with response as the test says.
#include "link/platform/BleBackend.h"
#include "link/platform/BleBackendEvents.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kuldar::test {

class StepBackend : public BleBackend {
public:
    struct Service {
        std::string uuid;
        std::vector<std::string> characteristics;  // upper case
    };
    struct Write {
        std::string characteristic;
        std::vector<uint8_t> value;
        bool withResponse;
    };

    explicit StepBackend(std::vector<Service> services) : services_(std::move(services)) {}

    // The pointer is borrowed. While it is null, writes and notification switches are still
    // recorded but nothing is reported.
    void setEvents(BleBackendEvents* events) override { events_ = events; }
    BlePowerState powerState() const override { return BlePowerState::PoweredOn; }
    bool knowsPeripheral(const std::string&) const override { return true; }
    void startScan(const std::vector<std::string>&) override {}
    void stopScan() override {}
    void connect(const std::string& identifier) override
    {
        // Stored before the event goes out, because the sink may read or write from within
        // connected().
        identifier_ = identifier;
        if (events_) events_->connected(identifier);
    }
    void disconnect(const std::string& identifier) override
    {
        if (events_) events_->disconnected(identifier);
    }
    void discoverServices(const std::string& identifier) override
    {
        for (const Service& service : services_) {
            std::vector<BleCharacteristic> found;
            for (const std::string& uuid : service.characteristics) {
                found.push_back({uuid, BleCharacteristic::Read | BleCharacteristic::Write |
                                           BleCharacteristic::WriteWithoutResponse | BleCharacteristic::Notify});
            }
            if (events_) events_->characteristicsDiscovered(identifier, service.uuid, found);
        }
    }
    void write(const std::string&, const std::string& service, const std::string& characteristic,
               const std::vector<uint8_t>& value, bool withResponse) override
    {
        // Recorded before the completion is reported, so a write started from that callback lands
        // after this one. Failing writes are recorded too.
        writes.push_back({characteristic, value, withResponse});
        if (withResponse && events_) events_->characteristicWritten(identifier_, service, characteristic, writesSucceed);
    }
    void read(const std::string&, const std::string& service, const std::string& characteristic) override
    {
        // A characteristic without an entry gets no answer at all, not a failure, which lets a
        // test leave a read pending.
        const auto value = values.find(characteristic);
        if (value != values.end() && events_) {
            events_->characteristicValue(identifier_, service, characteristic, value->second, true);
        }
    }
    void setNotify(const std::string& identifier, const std::string& service, const std::string& characteristic,
                   bool) override
    {
        // The requested state is neither recorded nor passed on; the event reports notifications
        // as on.
        notifySwitches.push_back(characteristic);
        if (events_) events_->notificationStateChanged(identifier, service, characteristic, true);
    }

    // A notification from the robot.
    void notify(const std::string& characteristic, std::vector<uint8_t> value)
    {
        if (events_) events_->characteristicValue(identifier_, serviceOf(characteristic), characteristic, value, true);
    }

    bool writesSucceed = true;
    std::map<std::string, std::vector<uint8_t>> values;  // what reads give, by characteristic
    std::vector<Write> writes;
    std::vector<std::string> notifySwitches;

private:
    std::string serviceOf(const std::string& characteristic) const
    {
        // The first service listing the characteristic wins, and the match is exact, so the
        // upper-case spelling matters.
        for (const Service& service : services_) {
            for (const std::string& uuid : service.characteristics) {
                if (uuid == characteristic) return service.uuid;
            }
        }
        return {};
    }

    std::vector<Service> services_;
    BleBackendEvents* events_ = nullptr;
    std::string identifier_;
};

}  // namespace kuldar::test
