#pragma once

#include "firmware/toy/KDRFirmwareMessageReceived.h"
#include "sdk/core/KDRMesk.h"
#include "sdk/core/KDRMeskReceived.h"
#include "sdk/core/KDRWeakSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class KDRToyBox;

// How the firmware engine updates a robot, chosen from the robot's name.
enum KDRFirmwareUpdaterType : uint32_t {
    KDRFirmwareUpdaterTypeV1Robot = 0,
    KDRFirmwareUpdaterTypeVtr = 1,
    KDRFirmwareUpdaterTypeJW = 2,
    KDRFirmwareUpdaterTypeK4 = 3,
    KDRFirmwareUpdaterTypeP7 = 4,
    KDRFirmwareUpdaterTypeZuno = 5,
    KDRFirmwareUpdaterTypeClassic = 6,
    KDRFirmwareUpdaterTypeKest = 7,
    KDRFirmwareUpdaterTypePulsetaps = 8,
    KDRFirmwareUpdaterTypeQVX = 9,
    KDRFirmwareUpdaterTypeLirk = 10,
};

// The firmware update job of one robot; every toy holds its own (see installFactory). The link
// core and the engine cannot both own Bluetooth, so a job runs in stages: it has the toy box put
// the robot away and waits for the link core to report that robot disconnected; stops the link
// core; starts the engine and creates the update with the image files, the robot's update type
// and its name (the classic ball robot: its address); starts it once created; relays progress
// and the end to its listeners; destroys it; and once the engine reports it destroyed, stops the
// engine, starts the link core again and connects the robot again.
//
// Robot management listens (addMessageListener), calls start and, when it gives up, cancel. The
// firmware check sets the image files first. Main queue only. A running job keeps itself alive
// until it has handed Bluetooth back to the link core, whatever happens to its toy meanwhile.
class KDRFirmwareUpdater : public KDRMeskReceived, public std::enable_shared_from_this<KDRFirmwareUpdater> {
public:
    // The image files, in the order of their message arguments.
    enum class File : std::size_t {
        nordicBin,
        nordicDat,
        nordicMetadata,
        stBin,
        stMetadata,
        audioUpdate,
        animationData,
        animationDataMap,
        v1Bin,
        v1BinString,
    };
    static constexpr std::size_t fileCount = 10;

    // The job for the named robot, its type taken from the name; none (and the error "No robot
    // name") when the name is absent or empty.
    static std::shared_ptr<KDRFirmwareUpdater> initWithRobotName(const std::optional<std::string>& name);
    // The job for the classic ball robot, reached by its Bluetooth address; none when either is
    // absent or empty.
    static std::shared_ptr<KDRFirmwareUpdater> initWithRobotName(const std::optional<std::string>& name,
                                                                 const std::optional<std::string>& macAddress);

    // Makes every toy created from now on hold its job. The application does it at start-up.
    static void installFactory();
    // The toy box jobs put robots away with and connect them again through: the shared one
    // unless one is given here (tests give their own; none goes back to the shared one).
    static void useToyBox(std::weak_ptr<KDRToyBox> toyBox);

    // The text before the first "-" of the name picks the type; anything unknown is a version-1 robot.
    static KDRFirmwareUpdaterType firmwareUpdaterTypeFromName(const std::string& name);
    // The engine's word for the type; none above 10.
    static std::optional<std::string> meskValueForFirmwareUpdaterType(uint32_t type);

    KDRFirmwareUpdater(const KDRFirmwareUpdater&) = delete;
    KDRFirmwareUpdater& operator=(const KDRFirmwareUpdater&) = delete;

    // The link core's handle of the job's robot: only its disconnection starts the engine. The
    // toy sets it through the factory.
    void setNativeToy(void* nativeToy) { nativeToy_ = nativeToy; }

    // Refused with a log line while running, and when an image file is missing or none is set.
    void start();
    // Only while running. While the robot is being put away the job ends at once (and connects
    // the robot again once it has gone); while the engine creates the update, it is cancelled as
    // soon as it has been created.
    void cancel();
    // Destroys the engine's update, if there is one; the job ends when the engine reports it
    // destroyed.
    void cleanUp();

    // A null listener is ignored; listeners are held weakly.
    void addMessageListener(const std::shared_ptr<KDRFirmwareMessageReceived>& listener);
    void removeMessageListener(const std::weak_ptr<KDRFirmwareMessageReceived>& listener);

    // KDRMeskReceived: messages from the engine, and from the link core.
    void meskReceived(const KDRMesk& mesk) override;
    void meskReceived(const KDRMesk& mesk, void* toy) override;

    // The file arguments of the engine's create: one per set file, none at all when a set file
    // does not exist.
    KDRMesk::Arguments getValidFilesAsArgs() const;
    // Once the robot is away: stops the link core, starts the engine and creates the update.
    void startFirmwareBridge();

    const std::string& robotName() const { return robotName_; }
    // Only the classic ball robot's job has one.
    const std::optional<std::string>& macAddress() const { return macAddress_; }
    KDRFirmwareUpdaterType type() const { return type_; }
    bool running() const { return running_; }
    bool reconnect() const { return reconnect_; }
    // The engine's number of the update, once created.
    std::optional<int32_t> nativeId() const { return nativeId_; }

    // Image file paths; empty is unset.
    const std::string& path(File file) const { return paths_.at(static_cast<std::size_t>(file)); }
    void setPath(File file, std::string path) { paths_.at(static_cast<std::size_t>(file)) = std::move(path); }
    const std::string& nordicBinPath() const { return path(File::nordicBin); }
    void setNordicBinPath(std::string path) { setPath(File::nordicBin, std::move(path)); }
    const std::string& nordicDatPath() const { return path(File::nordicDat); }
    void setNordicDatPath(std::string path) { setPath(File::nordicDat, std::move(path)); }
    const std::string& nordicMetadataPath() const { return path(File::nordicMetadata); }
    void setNordicMetadataPath(std::string path) { setPath(File::nordicMetadata, std::move(path)); }
    const std::string& stBinPath() const { return path(File::stBin); }
    void setStBinPath(std::string path) { setPath(File::stBin, std::move(path)); }
    const std::string& stMetadataPath() const { return path(File::stMetadata); }
    void setStMetadataPath(std::string path) { setPath(File::stMetadata, std::move(path)); }
    const std::string& audioUpdatePath() const { return path(File::audioUpdate); }
    void setAudioUpdatePath(std::string path) { setPath(File::audioUpdate, std::move(path)); }
    const std::string& animationDataPath() const { return path(File::animationData); }
    void setAnimationDataPath(std::string path) { setPath(File::animationData, std::move(path)); }
    const std::string& animationDataMapPath() const { return path(File::animationDataMap); }
    void setAnimationDataMapPath(std::string path) { setPath(File::animationDataMap, std::move(path)); }
    const std::string& v1BinPath() const { return path(File::v1Bin); }
    void setV1BinPath(std::string path) { setPath(File::v1Bin, std::move(path)); }
    // A further first-generation image file (a path like the others), passed on as "v1binstring".
    const std::string& v1BinString() const { return path(File::v1BinString); }
    void setV1BinString(std::string path) { setPath(File::v1BinString, std::move(path)); }

private:
    // Where the job is. running is set from the start until the update has ended (or the job
    // was cancelled), and the job goes on until Bluetooth is back with the link core and the
    // robot is asked to connect again.
    enum class Stage {
        idle,
        puttingToyAway,  // waiting for the link core to report the robot disconnected
        creating,        // engine started, create sent, no number yet
        updating,        // created and started
        destroying,      // ended, destroy sent, waiting for destroyed
        endedUncreated,  // ended by Bluetooth off before the engine numbered the update
    };

    KDRFirmwareUpdater(std::string robotName, std::optional<std::string> macAddress, KDRFirmwareUpdaterType type);

    // Engine messages by name.
    void handleBluetoothState(const KDRMesk& mesk);
    void handleCreated(const KDRMesk& mesk);
    void handleEnd(const KDRMesk& mesk);
    void handleProgress(const KDRMesk& mesk);
    void handleDestroyed();

    // The create arguments besides the files: type word, name or address, pacing.
    KDRMesk::Arguments createArguments(KDRMesk::Arguments files) const;
    // The set paths in file order, for the log.
    std::string filesInUse() const;
    // Logs and returns false when a text the create would carry cannot travel in a message.
    bool messageTextsUsable(const KDRMesk::Arguments& files) const;
    // Ends the job while the link core still runs: the robot is connected again.
    void finishBeforeEngine();
    // Ends a job whose update the engine never numbered: there is nothing to destroy.
    void finishWithoutUpdate();
    // Stops the engine, starts the link core and connects the robot again.
    void restoreCoreBridge();
    void reconnectToy();
    void sendToEngine(const char* name, const KDRMesk::Arguments& arguments = {});
    // Each listener by its own main-queue task.
    void tellListeners(std::function<void(KDRFirmwareMessageReceived&)> call) const;
    static std::shared_ptr<KDRToyBox> toyBox();

    const std::string robotName_;
    const std::optional<std::string> macAddress_;
    const KDRFirmwareUpdaterType type_;
    void* nativeToy_ = nullptr;
    bool running_ = false;
    bool reconnect_ = true;
    std::optional<int32_t> nativeId_;
    Stage stage_ = Stage::idle;
    bool cancelWhenCreated_ = false;
    std::shared_ptr<KDRFirmwareUpdater> keptAlive_;
    std::array<std::string, fileCount> paths_;
    KDRWeakSet<KDRFirmwareMessageReceived> messageListeners_;
};
