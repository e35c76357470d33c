#pragma once

// What the rover's and the code-named robot's strategies share: both are updated only through
// robot API commands on the API characteristic (version 2.1 framing, target 0x11, source 0x01),
// mark the update pending, reset the robot to reach the processor's updater, prepare a transfer
// from the image's metadata, send 256-byte pages with their flash addresses, complete it, and
// clear the mark. Each connect-then-act group starts over (up to three times) after a lost
// connection, a robot error or a missing answer.
//
// Commands are numbered with the strategy's own 8-bit counter in list order; a command that
// first asks for the application uses its number for the question and the next for the command.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/PerformMultiStep.h"
#include "firmware/engine/Strategy.h"
#include "firmware/platform/CentralManager.h"
#include "firmware/strategies/SectionImage.h"
#include "link/protocol/ApiProcessor.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace firmware_updater {

class SectionUpdateStrategy : public Strategy {
public:
    // Lets the robot go when it is still connected, then drops the steps not run.
    void cleanup() override;

protected:
    static constexpr uint8_t mainApplication = 1;
    static constexpr uint8_t bootloader = 0;
    static constexpr uint8_t nordic = 1;

    // `logPrefix` begins every log line of the strategy ("FWU | QVXStrategy").
    SectionUpdateStrategy(std::string name, std::chrono::seconds delay, std::string discoveryString,
                          std::string logPrefix);

    // The processor's image with its metadata; none when either is empty (the processor is not
    // updated). Raises as SectionImage does, before any step is made.
    static std::optional<SectionImage> readImage(const Bytes& image, const Bytes& metadata);
    static std::unique_ptr<Step> log(std::string text);
    std::unique_ptr<Step> connect() const;
    // Waits for the API characteristic (its own failures not fatal) and switches its
    // notifications on.
    void addCharacteristic(PerformMultiStep& group) const;
    // A group that logs the line, connects and waits for the characteristic.
    std::unique_ptr<PerformMultiStep> connectingGroup(std::string line) const;

    std::unique_ptr<Step> command(const std::string& label, uint8_t deviceId, uint8_t commandId, Bytes payload);
    // Also waits for the message `messageId` of the same device, with exactly `expected` when
    // given.
    std::unique_ptr<Step> commandAwaiting(const std::string& label, uint8_t deviceId, uint8_t commandId, Bytes payload,
                                          uint8_t messageId, Bytes expected);
    std::unique_ptr<Step> commandIfIn(uint8_t application, const std::string& label, uint8_t deviceId,
                                      uint8_t commandId, Bytes payload, bool disconnect = false);
    std::unique_ptr<Step> checkApplication(uint8_t application, const std::string& label);

    // Connect, characteristic, then the pending marks set and the configuration written.
    void addMarkingGroup(const std::string& setLabel, Bytes processors);
    // The mark of one processor cleared and the configuration written; `prefix` names the
    // processor in the log lines ("FWU | QVXStrategy | Nordic").
    void addClearingGroup(const std::string& prefix, const std::string& clearLabel, uint8_t processorId);

    // One processor's update: set-up with its start reset, the prepare group, the pages, the
    // completion group with its end reset (when there is one) and the final reconnection.
    // `prefix` names the processor in the log lines ("FWU | QVXStrategy | Nordic").
    void addProcessorUpdate(const std::string& prefix, uint8_t processorId, const SectionImage& image);

    // The model's resets, made when their place in the list comes (commands are numbered in
    // list order); no end reset for a null step.
    virtual std::unique_ptr<Step> startReset(uint8_t processorId) = 0;
    virtual std::unique_ptr<Step> endReset(uint8_t processorId) = 0;
    // Steps of the model between the connection delay and the prepare command.
    virtual void addBeforePrepare(PerformMultiStep&) {}

    const std::string& name() const { return name_; }
    // The binding key of the robot's prepare blocks.
    uint8_t bindingKey() const;

    std::string name_;
    std::string discoveryString_;
    std::shared_ptr<kuldar::ApiProcessor> apiProcessor_;
    std::shared_ptr<CentralManager> centralManager_;
    uint8_t sequenceNumber_ = 0;
    std::chrono::seconds delay_;

private:
    void addSetupGroup(const std::string& prefix, uint8_t processorId);
    void addPrepareGroup(const std::string& prefix, uint8_t processorId, const SectionImage& image);
    void addPages(const std::string& prefix, uint8_t processorId, const SectionImage& image);
    void addSectionPages(const std::string& prefix, uint8_t processorId,
                         const std::vector<SectionImage::Page>& pages);
    void addCompletionGroup(const std::string& prefix, uint8_t processorId);
    void addFinalGroup(const std::string& prefix);

    std::string logPrefix_;
};

}  // namespace firmware_updater
