#pragma once

// What the two page steps share: the encoded page command cut into 20-byte pieces, written to the
// command characteristic without response back to back until the byte budget is used up, then
// one piece with response whose confirmation the next piece waits for; after the last piece the
// answer comes as a notification of the response characteristic, through the codec. After any
// failure the budget drops to 60 bytes, for the next perform of the same step.
//
// A page that went wrong must not let an update succeed: page steps say handlesImageData.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "link/protocol/ApiProcessor.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater {

class PageWriteStep : public Step {
public:
    static constexpr std::size_t pieceSize = 20;
    static constexpr uint32_t ackIntervalAfterFailure = 60;

    ~PageWriteStep() override;

    bool handlesImageData() const override { return true; }
    uint32_t ackInterval() const { return ackInterval_; }

protected:
    PageWriteStep(std::chrono::seconds timeout, std::shared_ptr<CentralManager> centralManager,
                  std::shared_ptr<kuldar::ApiProcessor> processor, std::string peripheralName, std::string commandUuid,
                  std::string responseUuid, uint32_t ackInterval);

    // Cuts the packet into the pieces to write, from the first.
    void setPacket(const Bytes& packet);
    // Writes pieces until one must be confirmed or none is left; fails -402 when the robot is
    // not connected, -404 when the command characteristic is missing.
    void writeNext();
    void listenForDisconnection();
    void listenForAnswers(const std::shared_ptr<Peripheral>& peripheral);
    void stopListeningForAnswers();
    // The robot answered the page: success, provided it is still known.
    void pageTaken();
    // Sets the budget to 60 bytes, stops listening and fails.
    void failure(int32_t code, bool fatal = true);
    // Ends every subscription. Subclasses with handlers of their own destroy with it too.
    void cleanup();
    // Remembers the peripheral whose events the step listens to; a new one ends listening to the
    // one before.
    Peripheral& listenTo(const std::shared_ptr<Peripheral>& peripheral);
    // Removes the step's handlers from the peripheral's events; subclasses add theirs.
    virtual void unsubscribeFrom(Peripheral& peripheral);

    // Before the last piece is written.
    virtual void beforeLastPiece(const std::shared_ptr<Peripheral>&) {}
    // The codec's packets and refusals, while the step listens for answers.
    virtual void answered(const kuldar::DataParsedEventArgs& args) = 0;
    virtual void refused(const kuldar::APICommandFailedEventArgs& args) = 0;

    std::shared_ptr<CentralManager> centralManager_;
    std::shared_ptr<kuldar::ApiProcessor> processor_;
    std::string peripheralName_;
    std::string commandUuid_;
    std::string responseUuid_;
    uint8_t sequence_ = 0;
    std::weak_ptr<Peripheral> subscribed_;

private:
    void onWroteCharacteristic(Peripheral&, const Peripheral::DidWriteCharacteristicEventArgs& args);
    void onUpdatedCharacteristic(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args);
    void onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args);
    void onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args);
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);

    std::vector<Bytes> pieces_;
    std::size_t pieceIndex_ = 0;
    uint32_t ackInterval_;
    uint32_t bytesSinceAck_ = 0;
};

}  // namespace firmware_updater
