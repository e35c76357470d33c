#include "firmware/steps/ClassicSendCommandStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/engine/StringUtils.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t commandFlags = 0x0A;
// The classic robot's packets name no target or source.
constexpr uint8_t anyNode = 0xFF;

}  // namespace

ClassicSendCommandStep::ClassicSendCommandStep(ClassicBTManager* classicManager, const std::string& address,
                                               kuldar::ApiProcessor* processor, uint8_t deviceId, uint8_t commandId,
                                               uint8_t sequenceNumber, Bytes data)
    : Step(std::chrono::seconds(15)), classicManager_(classicManager), address_(string_utils::toUpper(address)),
      processor_(processor), deviceId_(deviceId), commandId_(commandId), sequenceNumber_(sequenceNumber),
      data_(std::move(data))
{
}

ClassicSendCommandStep::~ClassicSendCommandStep()
{
    cleanup();
}

std::string ClassicSendCommandStep::name() const
{
    return "SendCommandStep";
}

void ClassicSendCommandStep::perform()
{
    Step::perform();
    const auto peripheral = classicManager_->findPeripheralByAddress(address_);
    if (!peripheral) {
        failWith(status::noPeripheral);
        return;
    }
    if (peripheral->state() != ClassicPeripheral::State::connected) {
        failWith(status::notConnected);
        return;
    }
    cleanup();
    classicManager_->PeripheralDisconnected.subscribe(this, &ClassicSendCommandStep::onPeripheralDisconnected);
    const Bytes packet =
        processor_->encode(commandFlags, deviceId_, commandId_, sequenceNumber_, data_, anyNode, anyNode);
    peripheral->ReceivedData.subscribe(this, &ClassicSendCommandStep::onReceivedData);
    subscribed_ = peripheral;
    processor_->DataParsed.subscribe(this, &ClassicSendCommandStep::onDataParsed);
    processor_->APICommandFailed.subscribe(this, &ClassicSendCommandStep::onCommandFailed);
    peripheral->write(packet);
}

void ClassicSendCommandStep::handleTimeout()
{
    cleanup();
    Step::handleTimeout();
}

void ClassicSendCommandStep::onPeripheralDisconnected(ClassicBTManager&,
                                                      const ClassicBTManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (string_utils::toUpper(args.peripheral->address()) == address_) {
            failWith(status::noPeripheral);
        }
    });
}

// The codec may end the step while it parses: nothing of the step is touched after the feed.
void ClassicSendCommandStep::onReceivedData(ClassicPeripheral&, const ClassicPeripheral::ReceivedDataEventArgs& args)
{
    runGuarded([this, &args] { processor_->feed(args.data); });
}

// A version 1 answer carries only its sequence number; the codec adds the ids of the command it
// answers, which are not compared.
void ClassicSendCommandStep::onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.sequence != sequenceNumber_) {
            return;
        }
        cleanup();
        succeed();
    });
}

// The codec is shared by the strategy's steps: another command's failure is not this one's.
void ClassicSendCommandStep::onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.deviceId != deviceId_ || args.commandId != commandId_) {
            return;
        }
        Log_errorF("FWU SendCommandStep: the robot answered with error %d", args.errorCode);
        failWith(status::robotError);
    });
}

void ClassicSendCommandStep::failWith(int32_t code)
{
    Log_errorF("FWU SendCommandStep failed: %d", code);
    cleanup();
    fail(code, true);
}

// Also run before subscribing, so that a repeated perform subscribes once.
void ClassicSendCommandStep::cleanup()
{
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->ReceivedData.unsubscribe(this, &ClassicSendCommandStep::onReceivedData);
    }
    processor_->DataParsed.unsubscribe(this, &ClassicSendCommandStep::onDataParsed);
    processor_->APICommandFailed.unsubscribe(this, &ClassicSendCommandStep::onCommandFailed);
    classicManager_->PeripheralDisconnected.unsubscribe(this, &ClassicSendCommandStep::onPeripheralDisconnected);
}

}  // namespace firmware_updater
