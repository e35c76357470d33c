// The image files and the texts of the engine's create message.
#include "firmware/toy/KDRFirmwareUpdater.h"

#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRUtilities.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

const KDRLogger& log()
{
    return KDRLogger::loggerWithName("KDRFirmwareUpdater");
}

// The create argument of each file, in the order of KDRFirmwareUpdater::File.
constexpr std::array<const char*, KDRFirmwareUpdater::fileCount> fileKeys{
    "nordicbinpath", "nordicdatpath",     "nordicmetadatapath",   "stbinpath", "stmetadatapath",
    "audiopath",     "animationDataPath", "animationDataMapPath", "v1binpath", "v1binstring",
};

// The engine's message text has no escaping: these would end or split a value.
constexpr std::string_view messageSeparators = ",;()=";

// Throttle and delay the application has always updated robots with.
constexpr int throttle = 9;
constexpr int delaySeconds = 1;

std::string joined(const std::vector<std::string>& texts)
{
    std::string text;
    for (const auto& one : texts) {
        text += (text.empty() ? "" : ", ") + one;
    }
    return text;
}

}  // namespace

KDRMesk::Arguments KDRFirmwareUpdater::getValidFilesAsArgs() const
{
    KDRMesk::Arguments files;
    std::vector<std::string> missing;
    for (std::size_t file = 0; file < fileCount; ++file) {
        const std::string& path = paths_[file];
        if (path.empty()) {
            continue;
        }
        if (KDRUtilities::isValidFile(path)) {
            files.emplace(fileKeys[file], path);
        } else {
            missing.push_back(path);
        }
    }
    if (!missing.empty()) {
        log().logError("Files were not found: " + joined(missing));
        return {};
    }
    return files;
}

std::string KDRFirmwareUpdater::filesInUse() const
{
    std::vector<std::string> inUse;
    for (const std::string& path : paths_) {
        if (!path.empty()) {
            inUse.push_back(path);
        }
    }
    return joined(inUse);
}

// Robot names come over the radio, and paths from wherever the files were put.
bool KDRFirmwareUpdater::messageTextsUsable(const KDRMesk::Arguments& files) const
{
    std::vector<std::string> texts{type_ == KDRFirmwareUpdaterTypeClassic ? macAddress_.value_or("") : robotName_};
    for (const auto& [key, path] : files) {
        texts.push_back(path.text());
    }
    for (const std::string& text : texts) {
        if (text.find_first_of(messageSeparators) != std::string::npos) {
            log().logError("Cannot pass \"" + text + "\" to the firmware engine: it holds one of , ; ( ) =");
            return false;
        }
    }
    return true;
}

KDRMesk::Arguments KDRFirmwareUpdater::createArguments(KDRMesk::Arguments files) const
{
    files.emplace("type", meskValueForFirmwareUpdaterType(type_).value_or(""));
    if (type_ == KDRFirmwareUpdaterTypeClassic) {
        files.emplace("mac", macAddress_.value_or(""));
    } else {
        files.emplace("name", robotName_);
    }
    files.emplace("throttle", throttle);
    files.emplace("delay", delaySeconds);
    return files;
}
