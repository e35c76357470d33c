/*
 * Writes one page through the robot's bootloader, or leaves it out when the page is blank on both
 * sides. perform checks the link and the characteristics, encodes the page and then either starts
 * writing or sends the blank query. The answer to that query ends the step or leads back to the
 * writing. Sending in pieces and the subscriptions are left to PageWriteStep, and sequence_ ties
 * the robot's answer to the page sent.
 */
#include "firmware/steps/V1WriteSTPageStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/platform/GattIdentifiers.h"
#include "link/util/Log.h"

#include <algorithm>
#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t bootloaderDevice = 0x01;
constexpr uint8_t writePage = 0x03;
constexpr uint8_t isPageBlankCommand = 0x05;
// Version 1 frames carry neither flags nor addresses; the codec ignores these.
constexpr uint8_t noFlags = 0xFF;
constexpr uint8_t anyNode = 0xFF;
constexpr uint8_t blankQuerySequence = 0;
constexpr uint8_t pageNotBlank = 0;

}  // namespace

V1WriteSTPageStep::V1WriteSTPageStep(std::shared_ptr<CentralManager> centralManager,
                                     std::shared_ptr<kuldar::ApiProcessor> processor, std::string peripheralName,
                                     Bytes pageBuffer)
    : PageWriteStep(std::chrono::seconds(60), std::move(centralManager), std::move(processor),
                    std::move(peripheralName), gatt::v1ApiCommand, gatt::v1ApiResponse, initialAckInterval),
      pageBuffer_(std::move(pageBuffer))
{
}

std::string V1WriteSTPageStep::name() const
{
    return "V1WriteSTPageStep";
}

void V1WriteSTPageStep::perform()
{
    Step::perform();
    cleanup();
    // A query left open by an earlier perform must not let a stray blank answer decide this run.
    blankQueryPending_ = false;
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral || peripheral->getState() != Peripheral::State::connected) {
        failure(status::noPeripheral);
        return;
    }
    listenForDisconnection();
    // askWhetherBlank uses the command characteristic without a null check and relies on this one.
    if (peripheral->findCharacteristic(commandUuid_) == nullptr ||
        peripheral->findCharacteristic(responseUuid_) == nullptr) {
        failure(status::missingCharacteristic);
        return;
    }
    // Has to come before isPageBlank and askWhetherBlank, which both take a first byte for
    // granted.
    if (pageBuffer_.empty()) {
        failure(status::unexpectedResponse);
        return;
    }
    sequence_ = static_cast<uint8_t>(nextSequenceNumber());
    encodePage();
    // Listening starts before either kind of write, so that an early answer is not lost.
    listenForAnswers(peripheral);
    if (isPageBlank()) {
        askWhetherBlank(*peripheral);
        return;
    }
    writeNext();
}

// The first byte is the page number and is left out: 05 FF FF is blank, FF 00 is not. A buffer
// holding only the number counts as blank, since all_of is true for an empty range.
bool V1WriteSTPageStep::isPageBlank() const
{
    return std::all_of(pageBuffer_.begin() + 1, pageBuffer_.end(), [](uint8_t byte) { return byte == 0xFF; });
}

// Encoding also tells the codec which command the sequence number belongs to, so the page is
// encoded again after the blank query took sequence 0.
void V1WriteSTPageStep::encodePage()
{
    setPacket(processor_->encode(noFlags, bootloaderDevice, writePage, sequence_, pageBuffer_, anyNode, anyNode));
}

void V1WriteSTPageStep::askWhetherBlank(Peripheral& peripheral)
{
    Characteristic* command = peripheral.findCharacteristic(commandUuid_);
    // Set before the write, because answered ignores a blank answer while no query is pending.
    blankQueryPending_ = true;
    command->setValue(processor_->encode(noFlags, bootloaderDevice, isPageBlankCommand, blankQuerySequence,
                                         {pageBuffer_[0]}, anyNode, anyNode));
    peripheral.writeCharacteristic(*command, true);
}

void V1WriteSTPageStep::answered(const kuldar::DataParsedEventArgs& args)
{
    // Matched by command and pending flag alone; the sequence is not compared here. Clearing the
    // flag makes a repeated blank answer fall through to the page check below, which passes over
    // it.
    if (args.commandId == isPageBlankCommand && blankQueryPending_) {
        blankQueryPending_ = false;
        if (args.data.empty()) {
            // An answer without data fails the step, a first byte of 0 sends the page after all,
            // and any other value, such as 1, ends the step without a page write.
            failure(status::unexpectedResponse);
        } else if (args.data[0] == pageNotBlank) {
            encodePage();
            writeNext();
        } else {
            Log_info("FWU V1WriteSTPageStep: the robot's page is blank already.");
            cleanup();
            succeed();
        }
        return;
    }
    // All three have to match, so a late answer to a page sent under another sequence number does
    // not confirm this one.
    if (args.deviceId != bootloaderDevice || args.commandId != writePage || args.sequence != sequence_) {
        return;
    }
    pageTaken();
}

// The refused command is logged but not compared, so a refused blank query fails the step just as
// a refused page does.
void V1WriteSTPageStep::refused(const kuldar::APICommandFailedEventArgs& args)
{
    Log_errorF("FWU V1WriteSTPageStep: the robot refused command %d with %d.", args.commandId, args.errorCode);
    failure(status::robotError);
}

void V1WriteSTPageStep::handleTimeout()
{
    // A robot no longer known skips the disconnection, and the step still goes on to report its
    // failure.
    if (const auto peripheral = centralManager_->findPeripheralByName(peripheralName_)) {
        peripheral->disconnect(true);
    }
    Log_error("FWU V1WriteSTPageStep::handleTimeout()");
    failure(status::timedOut);
}

}  // namespace firmware_updater
