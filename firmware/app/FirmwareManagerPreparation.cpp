// The firmware manager's file preparation: the newest file of each update path, fetched from the
// service or taken from the bundle, unpacked when it is an archive, and set on the update job.
#include "firmware/app/FirmwareManager.h"

#include "firmware/app/FirmwareUpdatePath.h"
#include "firmware/app/Sha256.h"
#include "firmware/toy/KDRFirmwareUpdater.h"
#include "link/platform/MainQueue.h"
#include "link/platform/SystemLog.h"
#include "sdk/core/KDRToy.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace kuldar::firmware {

namespace {

// For ordinary events, among them a failed download or an archive that will not unpack, since the
// bundled file then takes over.
void logLine(const std::string& line) { SystemLog::write(SystemLog::Level::Info, "FirmwareManager: " + line); }
// For a hosted file refused over its digest: none that is usable was published, or the download
// does not match it.
void logFailure(const std::string& line) { SystemLog::write(SystemLog::Level::Error, "FirmwareManager: " + line); }

// Whether the downloaded file is the one the service published: its SHA-256 is the one given.
bool matchesDigest(const std::filesystem::path& file, const std::string& expected) {
    const std::optional<std::string> found = Sha256::ofFile(file);
    // A file that cannot be hashed counts as a mismatch, so it is never handed on.
    if (!found) return false;
    // A digest published in capitals still has to match, so "AB12" is lowered to "ab12" first. The
    // text from ofFile is compared as it comes. Taking each character as unsigned char keeps
    // std::tolower from getting a negative value.
    std::string lower = expected;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return *found == lower;
}

// Decides between download and bundle: a filename with this exact prefix is fetched, and any other
// is looked up as the name of a bundled file.
bool isAddress(const std::optional<std::string>& filename) { return filename && filename->starts_with("https://"); }

// The extension without its dot: "image.bin" gives "bin", and a name without a dot gives an empty
// string. Case is kept, so "image.BIN" gives "BIN" and does not match the lower-case tests in
// imagesOf.
std::string extensionOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension.empty() ? extension : extension.substr(1);
}

std::string text(const std::optional<std::filesystem::path>& file) { return file ? file->string() : std::string(); }

// Deletes recursively, so pass it a folder that newFolder made, never one of the bundle's. Errors
// are dropped because a leftover folder must not stop the update.
void removeFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// A download that wrote nothing counts as failed.
bool hasContent(const std::filesystem::path& file) {
    std::error_code error;
    // file_size returns a huge value when it fails, which would pass the size test; the error
    // check at the end turns that into false.
    return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) > 0 && !error;
}

// The remote file when its version is newer than the local one's, else the local file.
const std::optional<FirmwareFileInfoModel>& newerOf(const std::optional<FirmwareFileInfoModel>& remote,
                                                    const std::optional<FirmwareFileInfoModel>& local) {
    // The result refers to one of the arguments, so both must outlive its use. Equal versions
    // choose the local file, which spares a download. A remote version that is missing or does not
    // parse also chooses the local file, even when that is none.
    const auto remoteVersion = remote ? CMSContentVersion::fromText(remote->version) : std::nullopt;
    const auto localVersion = local ? CMSContentVersion::fromText(local->version) : std::nullopt;
    if (remoteVersion && (!localVersion || remoteVersion->isNewerThan(*localVersion))) return remote;
    return local;
}

}  // namespace

// One call of setupFirmwareUpdaterForRobot: the job it prepares and the folder its downloads and
// archives go into, made when first needed.
struct FirmwareManager::Preparation {
    // Shared, so the job stays alive while callbacks still hold the preparation.
    std::shared_ptr<KDRFirmwareUpdater> updater;
    // The type when the call began; setRobotType or reset during a download does not mix two
    // robots' files.
    int type = 0;
    std::optional<std::filesystem::path> folder;
    // Counts the folders of both kinds together and never goes back. A hosted archive takes
    // "download-1" and unpacks into "archive-2"; a hosted metadata file after it gets
    // "download-3".
    std::uint32_t items = 0;

    // A new empty folder inside the preparation's folder.
    std::optional<std::filesystem::path> newFolder(FirmwareWorkFolder& work, const std::string& kind) {
        // Made on first use, so an update whose files are plain bundled ones creates no folder
        // here. After a failure the member stays empty and the next call tries again.
        if (!folder) folder = work.makeUpdateFolder();
        if (!folder) return std::nullopt;
        std::filesystem::path made = *folder / (kind + '-' + std::to_string(++items));
        std::error_code error;
        // create_directory also returns false for a folder that already exists, so a returned
        // folder is new and holds nothing else. The cleanup steps depend on that when they delete
        // a file's whole parent folder.
        if (!std::filesystem::create_directory(made, error)) return std::nullopt;
        return made;
    }
};

void FirmwareManager::setupFirmwareUpdaterForRobot(const KDRToy& robot, Done done) {
    setupFirmwareUpdaterForRobot(robot.firmwareUpdater(), std::move(done));
}

void FirmwareManager::setupFirmwareUpdaterForRobot(const std::shared_ptr<KDRFirmwareUpdater>& updater, Done done) {
    if (!updater) {
        logLine("the robot has no update job: no firmware files are set");
        // Posted rather than called, so the caller gets its answer after this function has
        // returned, as it does when there is a job.
        MainQueue::shared().post(std::move(done));
        return;
    }
    auto preparation = std::make_shared<Preparation>();
    preparation->updater = updater;
    preparation->type = robotType_;
    std::weak_ptr<int> alive = alive_;
    // The secondary path starts when the main one is done, so the two never use the preparation's
    // folder and counter at the same time.
    setupFirmwareVersionForUpdatePath(preparation, FirmwareUpdatePathMain, [this, alive, preparation, done] {
        if (alive.expired()) return;
        setupFirmwareVersionForUpdatePath(preparation, FirmwareUpdatePathSecondary,
                                          [done] { MainQueue::shared().post(done); });
    });
}

void FirmwareManager::setupFirmwareVersionForUpdatePath(const std::shared_ptr<Preparation>& preparation, uint32_t path,
                                                        Done done) {
    std::weak_ptr<int> alive = alive_;
    newestFirmware(preparation->type, path, [this, alive, preparation, path, done](FullFirmwareFileInfoModel newest) {
        if (alive.expired()) return;
        // Without a file or its path name there is no telling which setter applies, so this update
        // path ends here and the sequence goes on.
        if (!newest.fileInfoModel || !newest.fileInfoModel->path) {
            done();
            return;
        }
        // Looked up even when the newest firmware is hosted: it is the fallback if the download
        // fails or its archive cannot be unpacked.
        const FullFirmwareFileInfoModel local = localFirmware(preparation->type, path);
        filePathForRemoteInfo(preparation, newest.fileInfoModel, local.fileInfoModel,
                              [this, alive, preparation, newest, local, done](FetchedFile image) {
                                  if (alive.expired()) return;
                                  setImages(*preparation, *newest.fileInfoModel, image, local.fileInfoModel);
                                  setMetadata(preparation, newest, local, done);
                              });
    });
}

void FirmwareManager::setImages(Preparation& preparation, const FirmwareFileInfoModel& newest, const FetchedFile& fetched,
                                const std::optional<FirmwareFileInfoModel>& local) {
    std::optional<Images> images = imagesOf(preparation, fetched.file);
    // None means no file or an unusable archive. The downloaded flag limits the retry to hosted
    // files and also protects the bundle: for a bundled file, the parent folder removed below
    // would be the firmware resources themselves.
    if (!images && fetched.downloaded) {
        logLine("the downloaded file " + text(fetched.file) + " is unusable: the bundled file stands in");
        // Nothing of it is kept: its folder held only it.
        removeFolder(fetched.file->parent_path());
        // When the bundled file is an archive too, it is unpacked into a fresh numbered folder,
        // not the one the failed attempt used.
        images = imagesOf(preparation, firmwarePathForFilename(local ? local->filename : std::nullopt));
    }
    // With no usable file at all, the setters below receive empty strings, which replace a path
    // set earlier.
    const Images chosen = images.value_or(Images{});
    KDRFirmwareUpdater& updater = *preparation.updater;
    // The path name from the newest firmware picks the setter, even when the file itself is the
    // bundled one. The first two images have no init packet; any other name takes the last branch,
    // which sets both.
    if (newest.path == "stimagepath") {
        updater.setStBinPath(text(chosen.image));
        logLine("stBinPath: " + updater.stBinPath());
    } else if (newest.path == "v1path") {
        updater.setV1BinPath(text(chosen.image));
        logLine("v1BinPath: " + updater.v1BinPath());
    } else {
        updater.setNordicBinPath(text(chosen.image));
        updater.setNordicDatPath(text(chosen.initPacket));
        logLine("nordicBinPath: " + updater.nordicBinPath() + ", nordicDatPath: " + updater.nordicDatPath());
    }
}

void FirmwareManager::setMetadata(const std::shared_ptr<Preparation>& preparation, const FullFirmwareFileInfoModel& newest,
                                  const FullFirmwareFileInfoModel& local, Done done) {
    std::weak_ptr<int> alive = alive_;
    // Metadata goes through the same choice, digest check and fallback as the image, but is set as
    // it is, without unpacking.
    filePathForRemoteInfo(preparation, newest.metadataInfoModel, local.metadataInfoModel,
                          [alive, preparation, newest, done](FetchedFile metadata) {
                              if (alive.expired()) return;
                              KDRFirmwareUpdater& updater = *preparation->updater;
                              if (newest.metadataInfoModel && newest.metadataInfoModel->path == "stmetadatapath") {
                                  updater.setStMetadataPath(text(metadata.file));
                                  logLine("stMetadataPath: " + updater.stMetadataPath());
                              } else {
                                  updater.setNordicMetadataPath(text(metadata.file));
                                  logLine("nordicMetadataPath: " + updater.nordicMetadataPath());
                              }
                              done();
                          });
}

void FirmwareManager::filePathForRemoteInfo(const std::shared_ptr<Preparation>& preparation,
                                            const std::optional<FirmwareFileInfoModel>& remote,
                                            const std::optional<FirmwareFileInfoModel>& local,
                                            std::function<void(FetchedFile)> answer) {
    // A reference into the caller's models, valid during this call; the download callback
    // therefore captures copies of what it needs.
    const std::optional<FirmwareFileInfoModel>& chosen = newerOf(remote, local);
    const std::optional<std::string> localName = local ? local->filename : std::nullopt;
    if (!chosen || !isAddress(chosen->filename)) {
        // Bundled files are answered before this function returns, downloads later from the
        // callback, so callers must cope with both.
        answer({firmwarePathForFilename(chosen ? chosen->filename : std::nullopt), false});
        return;
    }
    // A hosted file goes to a robot only when the service vouches for its content.
    if (!chosen->sha256 || !Sha256::isHexDigest(*chosen->sha256)) {
        logFailure("the hosted file " + *chosen->filename + " has no published SHA-256: the bundled file stands in");
        answer({firmwarePathForFilename(localName), false});
        return;
    }
    const std::optional<std::filesystem::path> folder = preparation->newFolder(workFolder_, "download");
    if (!folder || !services_.downloader) {
        answer({firmwarePathForFilename(localName), false});
        return;
    }
    // The folder is new for this one file, so equal file names of two downloads cannot collide.
    const std::filesystem::path destination = *folder / FirmwareWorkFolder::fileNameForAddress(*chosen->filename);
    std::weak_ptr<int> alive = alive_;
    services_.downloader->download(*chosen->filename, destination,
                                   [this, alive, destination, localName, answer, digest = *chosen->sha256,
                                    address = *chosen->filename](bool downloaded) {
                                       if (alive.expired()) return;
                                       // Checked before hashing, so a missing or empty file is
                                       // logged as a failed download and not as a digest mismatch.
                                       if (!downloaded || !hasContent(destination)) {
                                           logLine("a firmware download failed: the bundled file stands in");
                                       } else if (!matchesDigest(destination, digest)) {
                                           logFailure("the download of " + address +
                                                      " does not match its published SHA-256: the bundled file stands in");
                                       } else {
                                           // Leaves before the cleanup below, which both failures
                                           // share.
                                           answer({destination, true});
                                           return;
                                       }
                                       // Nothing of a download that is not used is kept.
                                       removeFolder(destination.parent_path());
                                       // The bundled file is used although its version is older
                                       // than the hosted one; without one the answer holds no
                                       // file.
                                       answer({firmwarePathForFilename(localName), false});
                                   });
}

std::optional<FirmwareManager::Images> FirmwareManager::imagesOf(Preparation& preparation,
                                                                 const std::optional<std::filesystem::path>& file) {
    if (!file) return std::nullopt;
    Images images;
    if (extensionOf(*file) != "zip") {
        if (extensionOf(*file) == "bin") images.image = file;
        if (extensionOf(*file) == "dat") images.initPacket = file;
        // A lone file fills at most one of the two; another extension leaves both empty.
        return images;
    }
    const std::optional<std::vector<std::filesystem::path>> unpacked = unzipFile(preparation, *file);
    if (!unpacked || unpacked->empty()) {
        logLine("the archive " + file->string() + " could not be unpacked");
        return std::nullopt;
    }
    // Goes by extension alone, in the order the extractor lists the files: after "a.bin" and
    // "b.bin" the image is "b.bin".
    for (const std::filesystem::path& one : *unpacked) {
        if (extensionOf(one) == "bin") images.image = one;
        if (extensionOf(one) == "dat") images.initPacket = one;
    }
    return images;
}

std::optional<std::vector<std::filesystem::path>> FirmwareManager::unzipFile(Preparation& preparation,
                                                                             const std::filesystem::path& archive) {
    // A folder of its own keeps the files of different archives apart and lets a failed one be
    // removed whole.
    const std::optional<std::filesystem::path> folder = preparation.newFolder(workFolder_, "archive");
    if (!folder || !services_.extractor) return std::nullopt;
    std::optional<std::vector<std::filesystem::path>> unpacked = services_.extractor->extract(archive, *folder);
    // A refused archive, or one of folders only, leaves nothing: not even the folders it made.
    if (!unpacked || unpacked->empty()) removeFolder(*folder);
    return unpacked;
}

}  // namespace kuldar::firmware
