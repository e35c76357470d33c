#pragma once

// The update of the newer robots with a Nordic radio processor and an ST main processor (the VD1
// robots, the small ball, the Kest), each phase built only when its images are there:
// - preparation: the robot reached in its main application and told which processors are about
//   to be updated (the pending-update flags: 1 Nordic, 2 ST);
// - Nordic: the DFU transfer of the image with its init packet (bound to the robot, see
//   kuldar::FirmwareBinding), its activation, the restart into the new image, and the flags told
//   again without the Nordic flag;
// - ST: the ST update started through robot API commands, every page that is not blank written
//   (each weighed with twenty padding lines, so that the pages carry the progress), and the
//   completion command.
// Every group begins with a connection, so a group that starts over reconnects first. The
// strategies differ in their opening and closing lines, their codec, where the ST pages are
// numbered from, and whether they let the robot settle for `delay` before the init packet and
// before the ST start; the subclasses say so.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Strategy.h"
#include "firmware/platform/CentralManager.h"
#include "firmware/strategies/NordicDfuSteps.h"
#include "link/protocol/ApiProcessor.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace firmware_updater {

class PerformMultiStep;

class TwoProcessorStrategy : public Strategy {
public:
    static constexpr uint32_t nordicPending = 1;
    static constexpr uint32_t stPending = 2;
    static constexpr std::size_t stPageSize = 2048;

    // Lets the robot go when it is still connected, then drops the steps not run.
    void cleanup() override;

    // The flags the preparation tells the robot.
    uint32_t pendingFlags() const { return preparedFlags_; }

protected:
    struct Phases {
        const Bytes& nordicImage;
        Bytes initPacket;
        const Bytes& stImage;
        // The page number the robot is told for the ST image's first page.
        uint16_t firstStPage;
        // Kest: waits this long after the DFU start and before the ST start.
        std::optional<std::chrono::seconds> settle;
    };

    TwoProcessorStrategy(std::string name, std::string discoveryString,
                         std::shared_ptr<kuldar::ApiProcessor> apiProcessor, uint32_t throttle);

    // Adds the preparation and the phases the images call for. Raises std::invalid_argument when
    // there is a Nordic phase and its init packet cannot be bound to the robot.
    void addPhases(Phases phases);

    const std::string& robotName() const { return name_; }

    // The create's builder of a strategy made from the name, the Nordic image, its init packet,
    // the ST image, the pacing and the discovery string.
    template <typename Made>
    static std::unique_ptr<Strategy> buildFrom(const StrategyRequest& request)
    {
        const NordicDfuSteps::Pacing pacing = NordicDfuSteps::pacingOf(request);
        return std::make_unique<Made>(request.identity, request.images.at(0), request.images.at(1),
                                      request.images.at(2), pacing.throttle, pacing.delay, request.discoveryString);
    }

private:
    std::unique_ptr<PerformMultiStep> flagsGroup();
    void addNordicPhase(const Phases& phases);
    void addStPhase(const Phases& phases);
    std::unique_ptr<PerformMultiStep> stStartGroup(const Phases& phases);
    void addSettling(PerformMultiStep& group, const Phases& phases) const;

    std::string name_;
    std::shared_ptr<kuldar::ApiProcessor> apiProcessor_;
    std::shared_ptr<CentralManager> centralManager_;
    NordicDfuSteps dfu_;
    uint8_t sequenceNumber_ = 0;
    uint32_t pendingFlags_ = 0;
    uint32_t preparedFlags_ = 0;
};

}  // namespace firmware_updater
