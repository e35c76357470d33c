// The firmware manager's set-up and its firmware check.
#include "firmware/app/FirmwareManager.h"

#include "firmware/app/FirmwarePathDecision.h"
#include "firmware/app/FirmwareRobotPaths.h"
#include "firmware/app/FirmwareUpdatePath.h"
#include "link/platform/MainQueue.h"
#include "link/platform/SystemLog.h"

#include <system_error>

namespace kuldar::firmware {

namespace {

void logLine(const std::string& line) { SystemLog::write(SystemLog::Level::Info, "FirmwareManager: " + line); }

bool isOneOfThePaths(uint32_t path) { return path == FirmwareUpdatePathMain || path == FirmwareUpdatePathSecondary; }

// A hosted file's address (the preparation decides whether it can be fetched); anything else
// names a file of the bundle.
bool isAddress(const std::string& filename) { return filename.find("://") != std::string::npos; }

}  // namespace

// One call of checkForUpdates: the robot as it was when the check began, and what it found.
struct FirmwareManager::Check {
    // This check's value of checks_; once a later check has raised the counter, the two differ and
    // this check counts as overtaken.
    std::uint64_t number = 0;
    int type = 0;
    std::optional<CMSContentVersion> main;
    std::optional<CMSContentVersion> secondary;
    // The same object as firmwareUpdateInfo_ until another check begins, so the manager's copy
    // fills in while the check runs.
    std::shared_ptr<FirmwareUpdateInfo> info;
};

// workFolder_ is built from services_, because the parameter has been moved from by then;
// services_ must therefore stay declared before workFolder_ in the class.
FirmwareManager::FirmwareManager(Services services)
    : services_(std::move(services)), workFolder_(services_.workFolder),
      firmwareUpdateInfo_(std::make_shared<FirmwareUpdateInfo>()) {
    if (!services_.firmwareResources.empty())
        localManifest_ = FirmwareManifestModel::parseFile(services_.firmwareResources / manifestFileName);
    logLine("the local manifest knows " + std::to_string(localManifest_.robots().size()) + " robot models");
    workFolder_.removeLeftovers();
    // Only a warning: construction goes on, and bundled firmware can still be offered.
    if (!FirmwareWorkFolder::canTravelInMessages(workFolder_.base()))
        logLine("the work folder " + workFolder_.base().string() +
                " holds a character the update engine cannot take: downloaded firmware cannot be used");
}

// Destroying the manager releases alive_. Callbacks still waiting hold it weakly, find it expired
// and return before they touch the manager.
FirmwareManager::~FirmwareManager() = default;

// Forgets the robot but not a check under way, which works on its own copies of the type and
// versions and still answers.
void FirmwareManager::reset() {
    robotType_ = 0;
    robotMainFirmwareVersion_.reset();
    robotSecondaryFirmwareVersion_.reset();
}

// Asks about the main path, then the secondary one, then joins both results in finishCheck. The
// second question is put whatever the first result was, even -1.
void FirmwareManager::checkForUpdates(CheckAnswer answer) {
    // Raising checks_ here is what marks every earlier check as overtaken.
    auto check = std::make_shared<Check>(Check{++checks_, robotType_, robotMainFirmwareVersion_,
                                               robotSecondaryFirmwareVersion_, std::make_shared<FirmwareUpdateInfo>()});
    // A fresh object for each check: an earlier one that is still running goes on writing to its
    // own and cannot mix its findings into these.
    firmwareUpdateInfo_ = check->info;
    // Cleared first, since recordDecision only ever sets it to true; otherwise the finding for the
    // previous robot would remain.
    if (services_.setHasOptionalFirmwareUpdate) services_.setHasOptionalFirmwareUpdate(false);
    std::weak_ptr<int> alive = alive_;
    checkFirmwareVersionForUpdatePath(check, FirmwareUpdatePathMain, [this, alive, check, answer](int main) {
        if (alive.expired()) return;
        checkFirmwareVersionForUpdatePath(check, FirmwareUpdatePathSecondary,
                                          [this, alive, check, answer, main](int secondary) {
                                              if (alive.expired()) return;
                                              finishCheck(check, main, secondary, answer);
                                          });
    });
}

void FirmwareManager::checkFirmwareVersionForUpdatePath(const std::shared_ptr<Check>& check, uint32_t path,
                                                        CheckAnswer answer) {
    std::weak_ptr<int> alive = alive_;
    // The type comes from the check, not from robotType_, which may have changed since the check
    // began.
    newestFirmware(check->type, path, [this, alive, check, path, answer](FullFirmwareFileInfoModel newest) {
        if (alive.expired()) return;
        // An update the bundle cannot supply would run without the file, leave the robot on its
        // version and be found again after every return of the robot: offer none.
        if (!canSupply(newest)) {
            logLine("a file of the bundled firmware for path " + std::to_string(path) + " is missing: no update offered");
            newest = {};
        }
        // Also reached with an emptied model, so the answer is still given and the check moves on
        // to its next step.
        recordDecision(*check, path, newest, answer);
    });
}

// False only when a file named from the bundle is not there. An absent model, one without a
// filename and a hosted address all pass, as there is nothing in the bundle to look for.
bool FirmwareManager::canSupply(const FullFirmwareFileInfoModel& newest) const {
    auto supplied = [this](const std::optional<FirmwareFileInfoModel>& file) {
        if (!file || !file->filename || isAddress(*file->filename)) return true;
        return firmwarePathForFilename(file->filename).has_value();
    };
    // Missing metadata withholds the update just as a missing firmware file does.
    return supplied(newest.fileInfoModel) && supplied(newest.metadataInfoModel);
}

void FirmwareManager::recordDecision(Check& check, uint32_t path, const FullFirmwareFileInfoModel& newest,
                                     CheckAnswer answer) {
    // For an unknown path the answer is 1, which finishCheck counts as nothing to update.
    if (!isOneOfThePaths(path)) {
        answer(1);
        return;
    }
    const bool main = path == FirmwareUpdatePathMain;
    const std::optional<CMSContentVersion>& robot = main ? check.main : check.secondary;
    const FirmwarePathDecision decision = FirmwarePathDecision::decide(newest, robot);
    FirmwareUpdateInfo& info = *check.info;
    // The conditional yields the field itself, not a copy, so the assignment lands in info: the
    // Nordic field for the main path, the ST field for the secondary one.
    if (decision.compared) (main ? info.currentVersionNordic : info.currentVersionST) = robot;
    if (decision.reported) (main ? info.latestVersionNordic : info.latestVersionST) = decision.reported;
    // A check overtaken by a newer one no longer speaks for the robot.
    if (decision.optionalUpdate && check.number == checks_ && services_.setHasOptionalFirmwareUpdate)
        services_.setHasOptionalFirmwareUpdate(true);
    // Called directly, not posted: for the main path this starts the secondary question, for the
    // secondary path it runs finishCheck.
    answer(decision.result);
}

void FirmwareManager::finishCheck(const std::shared_ptr<Check>& check, int mainResult, int secondaryResult,
                                  CheckAnswer answer) {
    // A failure on either path wins, and 1 needs both paths to agree; anything else means an
    // update. Main 0 with secondary 1 gives 0, 1 with 1 gives 1, and 0 with -1 gives -1.
    int result = 0;
    if (mainResult == -1 || secondaryResult == -1) {
        result = -1;
    } else if (mainResult == 1 && secondaryResult == 1) {
        result = 1;
    }
    // Set before the answer is posted, so that the check's info is complete when the caller hears
    // of it. After a failure it is false, even if the other path found an update.
    check->info->hasUpdate = result == 0;
    logLine("firmware check of robot type " + std::to_string(check->type) + ": main " + std::to_string(mainResult) +
            ", secondary " + std::to_string(secondaryResult) + ", answer " + std::to_string(result));
    // Captures the answer and result but not the manager, so the posted call stays valid if the
    // manager is destroyed before it runs.
    MainQueue::shared().post([answer, result] { answer(result); });
}

// Works on the robot type at the time of the call and skips the canSupply test, so the model may
// name a bundled file that is not there.
void FirmwareManager::getFirmwareInfoModelForUpdatePath(uint32_t path,
                                                        std::function<void(FullFirmwareFileInfoModel)> answer) {
    newestFirmware(robotType_, path, std::move(answer));
}

// Picks the newer of the bundled and the hosted firmware. Cases settled without the content-pack
// service are posted to the main queue, where the service's answers arrive too, so callers meet
// one way of being answered.
void FirmwareManager::newestFirmware(int type, uint32_t path, std::function<void(FullFirmwareFileInfoModel)> answer) {
    if (!FirmwareRobotPaths::chipPath(type, path)) {
        MainQueue::shared().post([answer] { answer({}); });
        return;
    }
    FullFirmwareFileInfoModel local = localFirmware(type, path);
    const std::optional<std::string> product = FirmwareRobotPaths::productSlug(type);
    const std::optional<std::string> pack = FirmwareRobotPaths::contentPackSlug(type, path);
    // With no slug to ask for or no service to ask, the bundled firmware is the newest known.
    if (!product || !pack || !services_.contentPacks) {
        MainQueue::shared().post([answer, local] { answer(local); });
        return;
    }
    compareWithHosted(type, path, std::move(local), *product, *pack, std::move(answer));
}

// Asks for the hosted version and then for its file addresses. Each gap on the way falls back to
// the bundled model, so trouble with the service never turns into a failed check here.
void FirmwareManager::compareWithHosted(int type, uint32_t path, FullFirmwareFileInfoModel local, const std::string& product,
                                        const std::string& pack, std::function<void(FullFirmwareFileInfoModel)> answer) {
    std::weak_ptr<int> alive = alive_;
    // Capturing by value copies the strings behind product and pack; they belong to the caller and
    // are gone by the time the service answers.
    services_.contentPacks->getHostedVersion(product, pack, [=, this](std::optional<std::string> hosted) {
        if (alive.expired()) return;
        if (!hosted) {
            answer(local);
            return;
        }
        services_.contentPacks->getFileUrl(product, pack, *hosted, [=](std::optional<ContentPackClient::FileAddresses> addresses) {
            if (alive.expired()) return;
            const CMSContentVersion hostedVersion = CMSContentVersion::initWithString(*hosted);
            // None when the bundle has no file or gives no version for it; any hosted version with
            // a main file is then taken.
            const std::optional<CMSContentVersion> localVersion =
                local.fileInfoModel ? CMSContentVersion::fromText(local.fileInfoModel->version) : std::nullopt;
            if (!addresses) {
                answer(local);
            } else if (localVersion && !hostedVersion.isNewerThan(*localVersion)) {
                FullFirmwareFileInfoModel same = local;
                // Tells equal from older: with 3.2.0 in the bundle, a hosted 3.2.0 gives true and
                // a hosted 3.1.0 false, the bundled files being used both times.
                same.remoteVersionMatchesLocalVersion = hostedVersion == *localVersion;
                answer(same);
            } else if (const auto main = addresses->find("main"); main == addresses->end()) {
                // A file list without the file cannot update anything: as if nothing were hosted.
                answer(local);
            } else {
                // Looks up "main.sha256" for "main"; without an entry the model is still answered,
                // its digest left empty.
                const auto digestOf = [&](const std::string& key) -> std::optional<std::string> {
                    const auto found = addresses->find(key + ContentPackClient::digestSuffix);
                    if (found == addresses->end()) return std::nullopt;
                    return found->second;
                };
                FullFirmwareFileInfoModel remote;
                // The version is written out in full, a hosted "2.5" becoming "2.5.0". The address
                // takes the filename's place, which is how canSupply tells it from a bundled file.
                // The two empty fields are the optional-update and minimum versions, which the
                // service's answer does not carry.
                remote.fileInfoModel = FirmwareFileInfoModel{FirmwareRobotPaths::chipPath(type, path), hostedVersion.string(),
                                                             main->second, std::nullopt, std::nullopt, digestOf("main")};
                if (const auto metadata = addresses->find("metadata"); metadata != addresses->end())
                    remote.metadataInfoModel = FirmwareFileInfoModel{FirmwareRobotPaths::metadataPath(type, path),
                                                                     hostedVersion.string(), metadata->second,
                                                                     std::nullopt, std::nullopt, digestOf("metadata")};
                answer(remote);
            }
        });
    });
}

FullFirmwareFileInfoModel FirmwareManager::localFirmwareInfoForUpdatePath(uint32_t path) const {
    return localFirmware(robotType_, path);
}

// An empty model stands for both a robot the manifest does not know and a path that is neither
// main nor secondary.
FullFirmwareFileInfoModel FirmwareManager::localFirmware(int type, uint32_t path) const {
    FullFirmwareFileInfoModel model;
    const FirmwareRobotModel* entry = localRobotManifest(type);
    if (!entry) return model;
    if (path == FirmwareUpdatePathMain) {
        model.fileInfoModel = entry->mainFirmwareInfo();
        model.metadataInfoModel = entry->mainMetadataInfo();
    } else if (path == FirmwareUpdatePathSecondary) {
        model.fileInfoModel = entry->secondaryFirmwareInfo();
        model.metadataInfoModel = entry->secondaryMetadataInfo();
    }
    return model;
}

const FirmwareRobotModel* FirmwareManager::localRobotManifest() const { return localRobotManifest(robotType_); }

const FirmwareRobotModel* FirmwareManager::localRobotManifest(int type) const {
    // Calling an empty std::function would throw, so a manager set up without this service simply
    // knows no robot. Callers must expect null.
    if (!services_.typeStringForRobotType) return nullptr;
    const std::optional<std::string> typeString = services_.typeStringForRobotType(type);
    return typeString ? localManifest_.manifestForRobotType(*typeString) : nullptr;
}

std::optional<std::filesystem::path> FirmwareManager::firmwarePathForFilename(const std::optional<std::string>& filename) const {
    // Only a plain name of the bundle's firmware folder: never a path that leads elsewhere.
    if (!filename || filename->empty() || *filename == "." || *filename == ".." ||
        filename->find_first_of("/\\") != std::string::npos || services_.firmwareResources.empty())
        return std::nullopt;
    std::filesystem::path file = services_.firmwareResources / *filename;
    // With an error code the test returns false instead of throwing, so a file that cannot be
    // examined counts as missing and canSupply withholds its update.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

}  // namespace kuldar::firmware
