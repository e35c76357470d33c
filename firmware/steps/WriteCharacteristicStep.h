#pragma once

// Writes a byte sequence of any length to one characteristic of the connected robot: 20-byte
// pieces sent one after the other, a write with response whenever the platform's byte budget
// is used up and on the last piece, and the next piece only once that response came. One
// time-out covers the whole transfer. Performing the step again sends everything again.
//
// Failures: -401 time-out, -402 robot unknown, not connected at the start or lost, -403 robot
// disconnected before a piece, -404 characteristic not discovered, -405 nothing to write; all
// fatal except -403 for a write the robot refused, which an enclosing group retries.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater {

class WriteCharacteristicStep : public Step {
public:
    struct WritePiece {
        Bytes bytes;
        bool withResponse;
    };

    static constexpr std::size_t pieceSize = 20;
    // The budget used when the platform cannot tell its own.
    static constexpr int fallbackAckInterval = 60;

    // skipWriteConfirmation: pieces flagged with response are still written so, but never
    // waited for. withoutResponse: no piece asks for a response. carriesImageData: the bytes are
    // firmware image data, so a failure ends the update (see Step::handlesImageData).
    WriteCharacteristicStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                            std::string characteristicUuid, const Bytes& bytes, bool skipWriteConfirmation,
                            bool withoutResponse, std::chrono::seconds timeout, bool carriesImageData = false);
    ~WriteCharacteristicStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;
    bool handlesImageData() const override { return carriesImageData_; }

    // The pieces of the bytes and whether each asks for a response: every piece after which
    // ackInterval bytes have gone since the last response, and the last piece; none at all with
    // withoutResponse. A negative interval (the platform does not know) counts as 60.
    static std::vector<WritePiece> buildWritePlan(const Bytes& bytes, int ackInterval, bool withoutResponse);
    const std::vector<WritePiece>& writePlan() const { return writePlan_; }

private:
    // Sends pieces in a loop until one must be confirmed, the last is sent, or the step ended.
    void sendPieces();
    bool isLastPiece() const;
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void onWroteCharacteristic(Peripheral&, const Peripheral::DidWriteCharacteristicEventArgs& args);
    void reportSuccess();
    void failWith(int32_t code, bool fatal = true);
    void unsubscribeFromWrites();
    void cleanup();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::string characteristicUuid_;
    std::vector<WritePiece> writePlan_;
    bool skipWriteConfirmation_;
    bool carriesImageData_;
    int32_t pieceIndex_ = -1;
    bool stopped_ = false;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
