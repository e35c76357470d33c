#pragma once

// The engine's one message handler: builds an updater for each "create" from the strategy of
// the robot's type, keeps it under a number, runs the commands that name an updater by its
// number, pumps the engine's timed tasks, and turns every updater event into a report to the
// host ("created", "progress", "waiting", "succeeded", "failed", "cancelled", "destroyed").
//
// Numbers count from 0 per handler and are never reused. Every create answers: "created" with
// the number, or "failed" with id -1. Everything runs on the host's main thread.
#include "firmware/engine/EventArgs.h"
#include "firmware/engine/FWUStatus.h"
#include "firmware/engine/Mesk.h"
#include "firmware/engine/MeskHandler.h"
#include "firmware/engine/SharedMessageQueue.h"
#include "firmware/engine/Updater.h"
#include "firmware/front/UpdaterType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace firmware_updater {

class FirmwareMeskHandler : public MeskHandler {
public:
    // Fills an empty owning pointer and returns 0, or returns a negative code and leaves it empty.
    using UpdaterFactory = std::function<FWUStatus(const Mesk&, std::unique_ptr<Updater>&)>;

    // Takes the updater types as UpdaterTypes has them now.
    FirmwareMeskHandler();
    // Destroys the updaters without a report, and withdraws the "succeeded" reports still
    // waiting for a pump: they would reach the next engine, whose numbers start from 0 again.
    ~FirmwareMeskHandler() override;
    FirmwareMeskHandler(const FirmwareMeskHandler&) = delete;
    FirmwareMeskHandler& operator=(const FirmwareMeskHandler&) = delete;

    std::vector<MeskCommand> commands() override { return commands_; }

    FWUStatus handleCreate(const std::shared_ptr<Mesk>& mesk);
    FWUStatus handleDestroy(const std::shared_ptr<Mesk>& mesk);
    FWUStatus handleStart(const std::shared_ptr<Mesk>& mesk);
    FWUStatus handleStop(const std::shared_ptr<Mesk>& mesk);
    FWUStatus handleReset(const std::shared_ptr<Mesk>& mesk);
    FWUStatus handleInterrupt(const std::shared_ptr<Mesk>& mesk);
    FWUStatus handleMessagePump(const std::shared_ptr<Mesk>& mesk);
    FWUStatus handleCancel(const std::shared_ptr<Mesk>& mesk);

    // The updater's reports. "succeeded" leaves at the next pump, the others at once; an
    // updater that is not registered is reported with id -1.
    void handleUpdaterSucceeded(Updater& updater, const EventArgs&);
    void handleUpdaterFailed(Updater& updater, const Updater::FailedEventArgs& args);
    void handleUpdaterProgressUpdated(Updater& updater, const Updater::ProgressUpdatedEventArgs& args);
    void handleUpdaterWaiting(Updater& updater, const EventArgs&);
    void handleUpdaterCancelled(Updater& updater, const EventArgs&);

    // The registered updater with this number, or null.
    Updater* getUpdater(int32_t id) const;
    // The number of this very updater, or -1.
    int32_t getIdForUpdater(const Updater& updater) const;

    // The key's single value converted as a stream reads a T ("0"/"1" for bool, a decimal
    // for int): 0, the reader's -200/-201/-203, or -202 when the conversion fails or leaves
    // characters behind. Built for bool and int.
    template <typename T>
    static FWUStatus readArgument(const Mesk& mesk, std::string_view key, T& value);

private:
    enum class ImageForm { base64, path };

    FWUStatus createUpdater(const UpdaterType& type, ImageForm form, const Mesk& mesk,
                            std::unique_ptr<Updater>& out) const;
    FWUStatus readRequest(const UpdaterType& type, ImageForm form, const Mesk& mesk,
                          StrategyRequest& request) const;
    FWUStatus refuseCreate(FWUStatus code);
    // Reads "id" and runs the action on that updater: the reader's code, -303 without one.
    FWUStatus withUpdater(const Mesk& mesk, const std::function<FWUStatus(int32_t, Updater&)>& action);
    void subscribeTo(Updater& updater);
    void unsubscribeFrom(Updater& updater);
    void report(const std::string& name, const Updater& updater, Mesk::ArgumentMap arguments = {});

    std::vector<MeskCommand> commands_;
    std::map<std::string, UpdaterFactory> stringFactories_;
    std::map<std::string, UpdaterFactory> pathFactories_;
    std::map<int32_t, std::unique_ptr<Updater>> updaters_;
    uint32_t nextId_ = 0;
    // Updaters that have been started: an ended update does not run again.
    std::set<int32_t> started_;
    std::vector<std::weak_ptr<SharedMessageQueue::Task>> pendingReports_;
};

}  // namespace firmware_updater
