#pragma once

#include "link/platform/BleBackend.h"
#include "link/platform/BleBackendEvents.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kuldar::test {

// A Bluetooth LE backend with one robot that connects at once and offers the given services, each
// characteristic readable, writable and notifying. It records what the link asks of it, answers
// reads from a table of values and confirms every notification switch. Writes with response
// complete at once, or only when the test says so: a link test has to hold a frame between its
// acknowledged pieces, a step test only wants the completion.
class OneRobotBleBackend : public BleBackend {
public:
    enum class WriteCompletion { AtOnce, Manual };
    struct Service {
        std::string uuid;
        std::vector<std::string> characteristics;  // upper case
    };
    struct Write {
        std::string characteristic;
        std::vector<uint8_t> value;
        bool withResponse;
    };

    OneRobotBleBackend(std::vector<Service> services, WriteCompletion completion)
        : services_(std::move(services)), completion_(completion)
    {
    }

    void setEvents(BleBackendEvents* events) override { events_ = events; }
    BlePowerState powerState() const override { return BlePowerState::PoweredOn; }
    bool knowsPeripheral(const std::string&) const override { return true; }
    void startScan(const std::vector<std::string>&) override {}
    void stopScan() override {}
    void connect(const std::string& identifier) override
    {
        identifier_ = identifier;
        ++connects;
        if (events_) events_->connected(identifier);
    }
    void disconnect(const std::string& identifier) override
    {
        if (events_) events_->disconnected(identifier);
    }
    void discoverServices(const std::string& identifier) override
    {
        for (const Service& service : services_) {
            std::vector<BleCharacteristic> characteristics;
            for (const std::string& uuid : service.characteristics) {
                characteristics.push_back({uuid, BleCharacteristic::Read | BleCharacteristic::Write |
                                                     BleCharacteristic::WriteWithoutResponse |
                                                     BleCharacteristic::Notify});
            }
            if (events_) events_->characteristicsDiscovered(identifier, service.uuid, characteristics);
        }
    }
    void write(const std::string&, const std::string& service, const std::string& characteristic,
               const std::vector<uint8_t>& value, bool withResponse) override
    {
        writes.push_back({characteristic, value, withResponse});
        if (!withResponse || silent) return;
        if (completion_ == WriteCompletion::Manual) {
            awaiting_.push_back({service, characteristic});
        } else if (events_) {
            const bool failsNow = failingWrites > 0;
            if (failsNow) --failingWrites;
            events_->characteristicWritten(identifier_, service, characteristic, writesSucceed && !failsNow);
        }
    }
    void read(const std::string&, const std::string& service, const std::string& characteristic) override
    {
        reads.push_back(characteristic);
        const auto value = values.find(characteristic);
        if (value != values.end() && events_ && !silent) {
            events_->characteristicValue(identifier_, service, characteristic, value->second, true);
        }
    }
    void setNotify(const std::string& identifier, const std::string& service, const std::string& characteristic,
                   bool enabled) override
    {
        notifySwitches.push_back({characteristic, enabled});
        if (events_ && !silent) events_->notificationStateChanged(identifier, service, characteristic, true);
    }

    // With manual completion: reports the oldest write with response as done; false when none waits.
    bool completeWrite(bool success = true)
    {
        if (awaiting_.empty() || !events_) return false;
        const auto [service, characteristic] = awaiting_.front();
        awaiting_.pop_front();
        events_->characteristicWritten(identifier_, service, characteristic, success);
        return true;
    }
    std::size_t awaitingCompletion() const { return awaiting_.size(); }
    void dropLink()
    {
        awaiting_.clear();
        if (events_) events_->disconnected(identifier_);
    }
    // A notification from the robot.
    void notify(const std::string& service, const std::string& characteristic, std::vector<uint8_t> value)
    {
        if (events_) events_->characteristicValue(identifier_, service, characteristic, value, true);
    }
    void notify(const std::string& characteristic, std::vector<uint8_t> value)
    {
        notify(serviceOf(characteristic), characteristic, std::move(value));
    }
    // The characteristics whose notifications were switched, on or off, in order.
    std::vector<std::string> switchedCharacteristics() const
    {
        std::vector<std::string> characteristics;
        for (const auto& [characteristic, enabled] : notifySwitches) characteristics.push_back(characteristic);
        return characteristics;
    }

    bool writesSucceed = true;  // with completion at once
    int failingWrites = 0;      // with completion at once: this many fail before the others succeed
    bool silent = false;        // requests are taken, but no write, read or switch is answered
    std::map<std::string, std::vector<uint8_t>> values;  // what reads give, by characteristic
    std::vector<Write> writes;
    std::vector<std::string> reads;
    std::vector<std::pair<std::string, bool>> notifySwitches;
    int connects = 0;

private:
    std::string serviceOf(const std::string& characteristic) const
    {
        for (const Service& service : services_) {
            for (const std::string& uuid : service.characteristics) {
                if (uuid == characteristic) return service.uuid;
            }
        }
        return {};
    }

    std::vector<Service> services_;
    WriteCompletion completion_;
    BleBackendEvents* events_ = nullptr;
    std::string identifier_;
    std::deque<std::pair<std::string, std::string>> awaiting_;
};

}  // namespace kuldar::test
