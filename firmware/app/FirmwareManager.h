#pragma once

#include "firmware/app/CMSContentVersion.h"
#include "firmware/app/ContentPackClient.h"
#include "firmware/app/FileDownloader.h"
#include "firmware/app/FirmwareManifestModel.h"
#include "firmware/app/FirmwareUpdateInfo.h"
#include "firmware/app/FirmwareWorkFolder.h"
#include "firmware/app/FullFirmwareFileInfoModel.h"
#include "firmware/app/ZipExtractor.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KDRFirmwareUpdater;
class KDRToy;

namespace kuldar::firmware {

// The connected robot's firmware check and the preparation of its image files. For each
// processor (update path) it compares the robot's version with the newest firmware it can get:
// the files bundled with the application, which the local manifest describes, and those the
// content-pack service hosts. A newer hosted file is downloaded, an archive unpacked, and the
// files' paths are set on the robot's update job.
//
// Main queue only. Every answer comes later, once, as a main-queue task; a manager destroyed
// before answering answers nothing.
class FirmwareManager {
public:
    struct Services {
        std::unique_ptr<ContentPackClient> contentPacks;
        std::unique_ptr<FileDownloader> downloader;
        std::unique_ptr<ZipExtractor> extractor;
        // The bundle's firmware folder, holding "firmware_manifest.json" and the bundled files;
        // empty when the application has no bundle.
        std::filesystem::path firmwareResources;
        // Downloads and unpacked archives go into a folder of their own below this one.
        std::filesystem::path workFolder;
        // The robot model table's type string of a RobotType (the local manifest's key).
        std::function<std::optional<std::string>(int robotType)> typeStringForRobotType;
        // The robot manager's flag: an update exists that the robot may skip.
        std::function<void(bool)> setHasOptionalFirmwareUpdate;
    };
    using CheckAnswer = std::function<void(int result)>;
    using Done = std::function<void()>;

    static inline const std::string manifestFileName = "firmware_manifest.json";

    // Reads the local manifest and clears what earlier runs left in the work folder.
    explicit FirmwareManager(Services services);
    ~FirmwareManager();
    FirmwareManager(const FirmwareManager&) = delete;
    FirmwareManager& operator=(const FirmwareManager&) = delete;

    const FirmwareManifestModel& localManifest() const { return localManifest_; }
    // The connected robot, as its validation found it.
    int robotType() const { return robotType_; }
    void setRobotType(int robotType) { robotType_ = robotType; }
    const std::optional<CMSContentVersion>& robotMainFirmwareVersion() const { return robotMainFirmwareVersion_; }
    void setRobotMainFirmwareVersion(std::optional<CMSContentVersion> version) { robotMainFirmwareVersion_ = version; }
    const std::optional<CMSContentVersion>& robotSecondaryFirmwareVersion() const { return robotSecondaryFirmwareVersion_; }
    void setRobotSecondaryFirmwareVersion(std::optional<CMSContentVersion> version) {
        robotSecondaryFirmwareVersion_ = version;
    }
    // The robot went away: type 0, no versions.
    void reset();
    // What the last check found; a new check starts from an empty one.
    const FirmwareUpdateInfo& firmwareUpdateInfo() const { return *firmwareUpdateInfo_; }

    // Checks the main processor, then the secondary one, and answers -1 when either reports the
    // robot too old for its firmware, 1 when neither has an update, else 0 (an update is due).
    // Never fails: whatever cannot be asked or fetched leaves the bundled firmware to decide.
    void checkForUpdates(CheckAnswer answer);
    // Fetches and unpacks the newest files of both processors and sets their paths (an unset
    // path empty) on the update job; `done` once both are set. Each call prepares into a new
    // folder of its own.
    void setupFirmwareUpdaterForRobot(const std::shared_ptr<KDRFirmwareUpdater>& updater, Done done);
    // The robot's own update job; a robot without one only answers.
    void setupFirmwareUpdaterForRobot(const KDRToy& robot, Done done);

    // The steps, one update path at a time.
    // The newest firmware of the path: the bundled one, unless the service hosts a newer version.
    void getFirmwareInfoModelForUpdatePath(uint32_t path, std::function<void(FullFirmwareFileInfoModel)> answer);
    // The bundled firmware of the path; empty for a path other than the two.
    FullFirmwareFileInfoModel localFirmwareInfoForUpdatePath(uint32_t path) const;
    // The local manifest's entry of the robot's type.
    const FirmwareRobotModel* localRobotManifest() const;
    // The bundled file of that name, when there is one.
    std::optional<std::filesystem::path> firmwarePathForFilename(const std::optional<std::string>& filename) const;

private:
    struct Check;
    struct Preparation;
    // A file chosen for a path and whether it came from the service.
    struct FetchedFile {
        std::optional<std::filesystem::path> file;
        bool downloaded = false;
    };
    struct Images {
        std::optional<std::filesystem::path> image;
        std::optional<std::filesystem::path> initPacket;
    };

    void checkFirmwareVersionForUpdatePath(const std::shared_ptr<Check>& check, uint32_t path, CheckAnswer answer);
    void recordDecision(Check& check, uint32_t path, const FullFirmwareFileInfoModel& newest, CheckAnswer answer);
    // Hosted files are fetched when the update is prepared; bundled ones must be in the bundle.
    // False when a bundled file the firmware on offer names is missing.
    bool canSupply(const FullFirmwareFileInfoModel& newest) const;
    void finishCheck(const std::shared_ptr<Check>& check, int mainResult, int secondaryResult, CheckAnswer answer);

    // The steps for a robot type given: a check or preparation keeps the type it began with.
    void newestFirmware(int type, uint32_t path, std::function<void(FullFirmwareFileInfoModel)> answer);
    void compareWithHosted(int type, uint32_t path, FullFirmwareFileInfoModel local, const std::string& product,
                           const std::string& pack, std::function<void(FullFirmwareFileInfoModel)> answer);
    FullFirmwareFileInfoModel localFirmware(int type, uint32_t path) const;
    const FirmwareRobotModel* localRobotManifest(int type) const;

    void setupFirmwareVersionForUpdatePath(const std::shared_ptr<Preparation>& preparation, uint32_t path, Done done);
    // Sets the path's image and init packet; a download that proves unusable gives way to the
    // bundled file of the path.
    void setImages(Preparation& preparation, const FirmwareFileInfoModel& newest, const FetchedFile& fetched,
                   const std::optional<FirmwareFileInfoModel>& local);
    void setMetadata(const std::shared_ptr<Preparation>& preparation, const FullFirmwareFileInfoModel& newest,
                     const FullFirmwareFileInfoModel& local, Done done);
    // The newer of the two files: downloaded when it is hosted (the bundled file of the path when
    // the download fails), else the bundled file.
    void filePathForRemoteInfo(const std::shared_ptr<Preparation>& preparation,
                               const std::optional<FirmwareFileInfoModel>& remote,
                               const std::optional<FirmwareFileInfoModel>& local, std::function<void(FetchedFile)> answer);
    // The image and init packet of a file: an archive's last ".bin" and ".dat", or the file by
    // its extension. None when there is no file or the archive is unusable.
    std::optional<Images> imagesOf(Preparation& preparation, const std::optional<std::filesystem::path>& file);
    std::optional<std::vector<std::filesystem::path>> unzipFile(Preparation& preparation, const std::filesystem::path& archive);

    Services services_;
    FirmwareManifestModel localManifest_;
    FirmwareWorkFolder workFolder_;
    int robotType_ = 0;
    std::optional<CMSContentVersion> robotMainFirmwareVersion_;
    std::optional<CMSContentVersion> robotSecondaryFirmwareVersion_;
    std::shared_ptr<FirmwareUpdateInfo> firmwareUpdateInfo_;
    std::uint64_t checks_ = 0;
    // Callbacks that outlive the manager find it expired and do nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace kuldar::firmware
