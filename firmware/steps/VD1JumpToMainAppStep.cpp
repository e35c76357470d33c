/*
 * Reads a robot's application information, turns it into one of three decisions and carries that
 * decision out. decide() is a pure function of the value and the name, while the rest is a chain
 * of callbacks: discovery if needed, the read, the switch to notifications, the write, then the
 * disconnection. Handlers on the peripheral are tracked through subscribed_, and cleanup() removes
 * them before the step reports success or times out. The disconnection handler is added only just
 * before the step itself causes the robot to leave, so an earlier disconnection is not taken for
 * success.
 */
#include "firmware/steps/VD1JumpToMainAppStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/platform/GattIdentifiers.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t jumpToMainApp = 0x1E;
constexpr uint8_t mainApplication = 1;

// Starting rfind at position 0 allows a match only there, so the rest of the name is not searched.
bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Reads byte 4 unchecked, so the caller has to guarantee at least five bytes; decide() calls it
// with eight or more. With byte 4 equal to 3, a "JW-" name gives true and a "K4-" name false.
bool onlyDisconnects(const Bytes& value, const std::string& name)
{
    const uint8_t version = value[4];
    return (version < 4 && startsWith(name, "JW-")) ||
           (version < 3 && (startsWith(name, "K4-") || startsWith(name, "P7-"))) || startsWith(name, "PT-");
}

}  // namespace

VD1JumpToMainAppStep::VD1JumpToMainAppStep(std::shared_ptr<CentralManager> centralManager,
                                           std::string peripheralName)
    : Step(std::chrono::seconds(60)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName))
{
}

VD1JumpToMainAppStep::~VD1JumpToMainAppStep()
{
    cleanup();
}

VD1JumpToMainAppStep::Decision VD1JumpToMainAppStep::decide(const Bytes& value, const std::string& peripheralName)
{
    uint8_t application = 0;
    bool inBootloader = false;
    // Byte 6 tells the two longer layouts apart: an eight-byte value with 0 there is read by the
    // five-byte rule below. For a "JW-" robot, the bytes 0 0 0 0 5 0 2 1 pass the version test,
    // give application 2 in the bootloader, and end in a jump; with 3 in place of the 5 the result
    // is disconnectOnly.
    if (value.size() >= 8 && value[6] != 0) {
        if (onlyDisconnects(value, peripheralName)) {
            return Decision::disconnectOnly;
        }
        application = value[6];
        inBootloader = value[7] == 1;
    } else if (value.size() >= 5) {
        application = value[3];
        inBootloader = value[4] == 1;
    } else if (!value.empty()) {
        inBootloader = value[0] != 0;
    }
    // In the shortest layout the application stays 0, so the single byte 1 leads to a jump.
    // Application 1 counts as the main one even when the bootloader flag is set.
    return inBootloader && application != mainApplication ? Decision::jump : Decision::alreadyInMainApp;
}

void VD1JumpToMainAppStep::perform()
{
    Step::perform();
    // Drops handlers left from an earlier run, so that a repeated perform() does not register them
    // twice.
    cleanup();
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral || peripheral->getState() != Peripheral::State::connected) {
        Log_error("FWU VD1JumpToMainAppStep Failed! No Peripheral connected.");
        fail(status::noPeripheral, true);
        return;
    }
    // Recorded before readApplication() subscribes, since cleanup() finds the peripheral's
    // handlers only through this field.
    subscribed_ = peripheral;
    readApplication(*peripheral);
}

// Called at the start and once more when the characteristic turns up; in the first case a missing
// characteristic only postpones the read.
void VD1JumpToMainAppStep::readApplication(Peripheral& peripheral)
{
    Characteristic* information = peripheral.findCharacteristic(gatt::applicationInformation);
    if (information == nullptr) {
        peripheral.DiscoveredCharacteristic.subscribe(this, &VD1JumpToMainAppStep::onDiscoveredCharacteristic);
        return;
    }
    Log_info("FWU VD1JumpToMainAppStep::readApplication ");
    peripheral.DidUpdateCharacteristic.subscribe(this, &VD1JumpToMainAppStep::onUpdatedCharacteristic);
    peripheral.readCharacteristic(*information);
}

void VD1JumpToMainAppStep::onDiscoveredCharacteristic(Peripheral& peripheral,
                                                      const Peripheral::DiscoveredCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (args.characteristic->uuid() != gatt::applicationInformation) {
            return;
        }
        // Removed before the new attempt, which would subscribe this handler again if the
        // characteristic could not be found.
        peripheral.DiscoveredCharacteristic.unsubscribe(this, &VD1JumpToMainAppStep::onDiscoveredCharacteristic);
        readApplication(peripheral);
    });
}

void VD1JumpToMainAppStep::onUpdatedCharacteristic(Peripheral& peripheral,
                                                   const Peripheral::DidUpdateCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (args.characteristic->uuid() != gatt::applicationInformation) {
            return;
        }
        // One value decides the step; a further update would otherwise repeat the disconnect or
        // the notification request.
        peripheral.DidUpdateCharacteristic.unsubscribe(this, &VD1JumpToMainAppStep::onUpdatedCharacteristic);
        switch (decide(args.characteristic->value(), peripheralName_)) {
        case Decision::disconnectOnly:
            // The handler has to be in place before the disconnect, because the resulting event is
            // what ends the step.
            awaitDisconnection();
            peripheral.disconnect(true);
            return;
        case Decision::alreadyInMainApp:
            Log_info("FWU VD1JumpToMainAppStep Succeeded.  Already in the main app.");
            cleanup();
            succeed();
            return;
        case Decision::jump:
            break;
        }
        // Without a control point nothing more can happen: the time-out ends the step.
        if (Characteristic* controlPoint = peripheral.findCharacteristic(gatt::dfuControlPoint)) {
            // Subscribed ahead of the request so that its confirmation is caught; the jump command
            // is written only from onChangedOptions().
            peripheral.DidChangeCharacteristicOptions.subscribe(this, &VD1JumpToMainAppStep::onChangedOptions);
            peripheral.setNotify(*controlPoint, true);
        }
    });
}

void VD1JumpToMainAppStep::onChangedOptions(Peripheral& peripheral,
                                            const Peripheral::DidChangeCharacteristicOptionsEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        // Option changes of other characteristics are passed over, so the write waits for the
        // control point's own confirmation.
        if (args.characteristic->uuid() != gatt::dfuControlPoint) {
            return;
        }
        peripheral.DidChangeCharacteristicOptions.unsubscribe(this, &VD1JumpToMainAppStep::onChangedOptions);
        // Comes before the write because the robot may leave as soon as it has the command.
        awaitDisconnection();
        Log_info("FWU VD1JumpToMainAppStep Writing the jump command dfu control point.");
        args.characteristic->setValue({jumpToMainApp});
        peripheral.writeCharacteristic(*args.characteristic, true);
    });
}

// The unsubscribe keeps one registration, so that a single disconnection cannot report success
// twice.
void VD1JumpToMainAppStep::awaitDisconnection()
{
    centralManager_->PeripheralDisconnected.unsubscribe(this, &VD1JumpToMainAppStep::onPeripheralDisconnected);
    centralManager_->PeripheralDisconnected.subscribe(this, &VD1JumpToMainAppStep::onPeripheralDisconnected);
}

void VD1JumpToMainAppStep::onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        // Other robots' disconnections arrive through the same manager and must not end this step.
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        cleanup();
        Log_info("FWU VD1JumpToMainAppStep Success!  Disconnected from peripheral after jumping to main app.");
        succeed();
    });
}

// Ends in the base class's time-out handling whether or not the robot is connected; the connection
// state only decides whether the line is logged.
void VD1JumpToMainAppStep::handleTimeout()
{
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (peripheral && peripheral->getState() == Peripheral::State::connected) {
        Log_info("FWU VD1JumpToMainAppStep Failed On Timeout.");
    }
    cleanup();
    Step::handleTimeout();
}

void VD1JumpToMainAppStep::cleanup()
{
    // Emptying subscribed_ makes a repeated call skip the peripheral, and an expired pointer means
    // there is nothing left to unsubscribe from.
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DiscoveredCharacteristic.unsubscribe(this, &VD1JumpToMainAppStep::onDiscoveredCharacteristic);
        peripheral->DidUpdateCharacteristic.unsubscribe(this, &VD1JumpToMainAppStep::onUpdatedCharacteristic);
        peripheral->DidChangeCharacteristicOptions.unsubscribe(this, &VD1JumpToMainAppStep::onChangedOptions);
    }
    centralManager_->PeripheralDisconnected.unsubscribe(this, &VD1JumpToMainAppStep::onPeripheralDisconnected);
}

}  // namespace firmware_updater
