/*
 * Plays the platform side of a Bluetooth LE link and answers through BleBackendEvents. Connecting,
 * disconnecting, discovery and notification switches raise their event inside the call itself, so
 * a caller sees the answer before the call returns. Writes, reads and switches are recorded in
 * public vectors, and writes with response also wait in a queue until completeWrite reports them.
 * Events started by the test use the identifier from the last connect, so a connect has to come
 * first. Without an events receiver nothing is reported.
 */
#pragma once

#include "link/platform/BleBackend.h"
#include "link/platform/BleBackendEvents.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kuldar::test {

// A Bluetooth LE backend with one robot that connects at once, offers the given services and
// records what is written to it. Writes with response complete only when the test says so.
class FakeBleBackend : public BleBackend {
public:
    struct Service {
        std::string uuid;
        std::vector<std::string> characteristics;
    };
    struct Write {
        std::string characteristic;
        std::vector<uint8_t> value;
        bool withResponse;
    };

    explicit FakeBleBackend(std::vector<Service> services) : services_(std::move(services)) {}

    void setEvents(BleBackendEvents* events) override { events_ = events; }
    BlePowerState powerState() const override { return BlePowerState::PoweredOn; }
    bool knowsPeripheral(const std::string&) const override { return true; }
    void startScan(const std::vector<std::string>&) override {}
    void stopScan() override {}
    void connect(const std::string& identifier) override
    {
        // Kept for completeWrite, dropLink and notify, which take no identifier of their own.
        identifier_ = identifier;
        ++connects;
        if (events_) events_->connected(identifier);
    }
    void disconnect(const std::string& identifier) override
    {
        if (events_) events_->disconnected(identifier);
    }
    // Raises one event per service, in the order given to the constructor. Each characteristic
    // claims all four properties, so no operation is ruled out by a missing one.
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
        // A write without response is recorded too, but no completion is ever reported for it.
        if (withResponse) awaiting_.push_back({service, characteristic});
    }
    // Only the request is recorded; a value reaches the link when the test calls notify.
    void read(const std::string&, const std::string&, const std::string& characteristic) override
    {
        reads.push_back(characteristic);
    }
    void setNotify(const std::string& identifier, const std::string& service, const std::string& characteristic,
                   bool enabled) override
    {
        notifySwitches.push_back({characteristic, enabled});
        // The last argument is a fixed true, whether notifications were switched on or off.
        if (events_) events_->notificationStateChanged(identifier, service, characteristic, true);
    }

    // Reports the oldest write with response as done; false when none waits.
    bool completeWrite(bool success = true)
    {
        if (awaiting_.empty() || !events_) return false;
        // The entry is copied and removed before the event is raised, because a handler may start
        // the next write at once and so add to awaiting_ during the call.
        const auto [service, characteristic] = awaiting_.front();
        awaiting_.pop_front();
        events_->characteristicWritten(identifier_, service, characteristic, success);
        return true;
    }
    std::size_t awaitingCompletion() const { return awaiting_.size(); }
    void dropLink()
    {
        // Writes still waiting are forgotten, so a later completeWrite cannot report them and the
        // sender has to notice the loss itself.
        awaiting_.clear();
        if (events_) events_->disconnected(identifier_);
    }
    void notify(const std::string& service, const std::string& characteristic, std::vector<uint8_t> value)
    {
        if (events_) events_->characteristicValue(identifier_, service, characteristic, value, true);
    }

    std::vector<Write> writes;
    std::vector<std::string> reads;
    std::vector<std::pair<std::string, bool>> notifySwitches;
    int connects = 0;

private:
    std::vector<Service> services_;
    BleBackendEvents* events_ = nullptr;
    std::string identifier_;
    // Service and characteristic of each write with response that has not been reported yet,
    // oldest first.
    std::deque<std::pair<std::string, std::string>> awaiting_;
};

}  // namespace kuldar::test
