/*
 * Turns one page into an encoded command and drives its write through callbacks. perform builds
 * the packet first, then reaches the API characteristic either directly or by waiting for its
 * discovery; both ways lead to askForNotifications, and the options-changed event then calls
 * writeNext. The base class holds the packet, and the overridden hooks add what is particular to
 * this command. The answer is matched against the sequence number that perform stored.
 */
#include "firmware/steps/VD1WriteSTPageStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/platform/GattIdentifiers.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t firmwareDevice = 0x1D;
constexpr uint8_t writePage = 0x01;
constexpr uint8_t commandFlags = 0x0A;
constexpr uint8_t anyNode = 0xFF;
constexpr uint8_t stTarget = 0x02;
constexpr uint32_t apiVersion21 = 3;

// The platform's budget; one it cannot tell counts as the budget after a failure.
uint32_t platformAckInterval()
{
    const int interval = Peripheral::writeAckInterval();
    // A negative interval would become a huge number in the cast (-1 gives 4294967295), so it is
    // replaced before that.
    return interval < 0 ? PageWriteStep::ackIntervalAfterFailure : static_cast<uint32_t>(interval);
}

}  // namespace

// The page number is added up as int and cut to 16 bits: first page 0x0010 with index 5 gives
// 0x0015, while a sum above 0xFFFF wraps round to low page numbers.
VD1WriteSTPageStep::VD1WriteSTPageStep(std::shared_ptr<CentralManager> centralManager,
                                       std::shared_ptr<kuldar::ApiProcessor> processor, std::string peripheralName,
                                       uint8_t /*sequenceNumber*/, Bytes page, uint16_t firstPage, uint16_t pageIndex)
    : PageWriteStep(std::chrono::seconds(5), std::move(centralManager), std::move(processor),
                    std::move(peripheralName), gatt::apiCharacteristic, gatt::apiCharacteristic, platformAckInterval()),
      page_(std::move(page)), pageNumber_(static_cast<uint16_t>(firstPage + pageIndex))
{
}

VD1WriteSTPageStep::~VD1WriteSTPageStep()
{
    // Done here and not left to the base destructor: by then a virtual call would no longer reach
    // this class's unsubscribeFrom.
    cleanup();
}

std::string VD1WriteSTPageStep::name() const
{
    return "VD1WriteSTPageStep";
}

void VD1WriteSTPageStep::perform()
{
    // Has to be set before encode puts it into the packet, because answered compares against this
    // same member.
    sequence_ = static_cast<uint8_t>(nextSequenceNumber());
    Bytes payload;
    payload.reserve(page_.size() + 2);
    // For page 0x0105 the payload starts with 01 05, and the page's bytes follow from offset 2.
    payload.push_back(static_cast<uint8_t>(pageNumber_ >> 8));
    payload.push_back(static_cast<uint8_t>(pageNumber_ & 0xFF));
    payload.insert(payload.end(), page_.begin(), page_.end());
    const uint8_t target = processor_->apiVersion() == apiVersion21 ? stTarget : anyNode;
    setPacket(processor_->encode(commandFlags, firmwareDevice, writePage, sequence_, payload, target, anyNode));
    Step::perform();
    cleanup();
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral || peripheral->getState() != Peripheral::State::connected) {
        failure(status::noPeripheral);
        return;
    }
    listenForDisconnection();
    Peripheral& listened = listenTo(peripheral);
    Characteristic* api = listened.findCharacteristic(gatt::apiCharacteristic);
    if (api == nullptr) {
        // With the characteristic not discovered yet, perform ends here and the handler carries on
        // from the same point; the wait counts against the step's 5 s.
        listened.DiscoveredCharacteristic.subscribe(this, &VD1WriteSTPageStep::onDiscoveredCharacteristic);
        return;
    }
    askForNotifications(listened, *api);
}

void VD1WriteSTPageStep::askForNotifications(Peripheral& peripheral, const Characteristic& api)
{
    // Removing the handler first keeps it subscribed once, so one options event does not start the
    // writing twice.
    peripheral.DidChangeCharacteristicOptions.unsubscribe(this, &VD1WriteSTPageStep::onChangedOptions);
    peripheral.DidChangeCharacteristicOptions.subscribe(this, &VD1WriteSTPageStep::onChangedOptions);
    peripheral.setNotify(api, true);
}

void VD1WriteSTPageStep::onDiscoveredCharacteristic(Peripheral& peripheral,
                                                    const Peripheral::DiscoveredCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (args.characteristic->uuid() != gatt::apiCharacteristic) {
            return;
        }
        // Taken off before going on, so that another discovery of this characteristic does not ask
        // for notifications again.
        peripheral.DiscoveredCharacteristic.unsubscribe(this, &VD1WriteSTPageStep::onDiscoveredCharacteristic);
        askForNotifications(peripheral, *args.characteristic);
    });
}

void VD1WriteSTPageStep::onChangedOptions(Peripheral& peripheral,
                                          const Peripheral::DidChangeCharacteristicOptionsEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (args.characteristic->uuid() != gatt::apiCharacteristic) {
            return;
        }
        // One event is enough to start; a later options change would otherwise call writeNext out
        // of turn while pieces are being written.
        peripheral.DidChangeCharacteristicOptions.unsubscribe(this, &VD1WriteSTPageStep::onChangedOptions);
        writeNext();
    });
}

void VD1WriteSTPageStep::beforeLastPiece(const std::shared_ptr<Peripheral>& peripheral)
{
    // Subscribing before the last piece goes out means that an answer coming right after it finds
    // its handler in place.
    listenForAnswers(peripheral);
}

// An answer with another sequence number belongs to an earlier attempt: it is only logged.
void VD1WriteSTPageStep::answered(const kuldar::DataParsedEventArgs& args)
{
    if (args.deviceId != firmwareDevice || args.commandId != writePage) {
        return;
    }
    Log_infoF("FWU VD1 handleDataParsed: %d / %d", args.sequence, sequence_);
    if (args.sequence != sequence_) {
        return;
    }
    pageTaken();
}

void VD1WriteSTPageStep::refused(const kuldar::APICommandFailedEventArgs& args)
{
    Log_errorF("FWU VD1WriteSTPageStep: the robot refused command %d with %d.", args.commandId, args.errorCode);
    stopListeningForAnswers();
    failure(status::robotError);
}

void VD1WriteSTPageStep::handleTimeout()
{
    Log_error("FWU VD1WriteSTPageStep::handleTimeout()");
    failure(status::timedOut, false);
}

// Adds this class's two events to those the base class removes; without the base call its own
// handlers would stay subscribed.
void VD1WriteSTPageStep::unsubscribeFrom(Peripheral& peripheral)
{
    peripheral.DiscoveredCharacteristic.unsubscribe(this, &VD1WriteSTPageStep::onDiscoveredCharacteristic);
    peripheral.DidChangeCharacteristicOptions.unsubscribe(this, &VD1WriteSTPageStep::onChangedOptions);
    PageWriteStep::unsubscribeFrom(peripheral);
}

}  // namespace firmware_updater
