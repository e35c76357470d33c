/*
 * Turns the JSON text of the bundled firmware manifest into a map from robot type to that robot's
 * files, which manifestForRobotType then searches. parseFile checks the size, loads the text and
 * hands it to parse, which converts one array element at a time through robotFromJson,
 * fileFromJson and readText. These helpers report bad input by their return value, and the damage
 * stays local: a bad field drops its robot's entry and the others remain. A file that cannot be
 * read, or is not a JSON array, gives an empty model.
 */
#include "firmware/app/FirmwareManifestModel.h"

#include "link/platform/SystemLog.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace kuldar::firmware {

namespace {

// The manifest is a small file of our own: anything larger is not one.
constexpr std::uintmax_t largestManifest = 1024 * 1024;

void logLine(const std::string& line) { SystemLog::write(SystemLog::Level::Info, "FirmwareManifest: " + line); }

// An absent or null field is none; a text is the value; anything else does not map.
bool readText(const nlohmann::json& object, const char* key, std::optional<std::string>& into) {
    const auto found = object.find(key);
    // Still a success: the target stays unset, and the caller decides whether the field was
    // required.
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_string()) return false;
    into = found->get<std::string>();
    return true;
}

std::optional<FirmwareFileInfoModel> fileFromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    FirmwareFileInfoModel file;
    // All five fields may be absent, but a wrong type in one, such as a version written as the
    // number 3, rejects the file. Other keys are ignored.
    const bool mapped = readText(value, "path", file.path) && readText(value, "version", file.version) &&
                        readText(value, "filename", file.filename) &&
                        readText(value, "version_at_which_update_is_optional", file.versionAtWhichUpdateIsOptional) &&
                        readText(value, "min_version", file.minVersion);
    if (!mapped) return std::nullopt;
    return file;
}

std::optional<FirmwareRobotModel> robotFromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    std::optional<std::string> type;
    // The type is the map key, so unlike the file fields it must be present and not empty.
    if (!readText(value, "robot_type", type) || !type || type->empty()) return std::nullopt;
    FirmwareRobotModel robot{*type, {}};
    const auto files = value.find("files");
    // A robot without files is valid and is kept with an empty list.
    if (files == value.end() || files->is_null()) return robot;
    if (!files->is_array()) return std::nullopt;
    for (const nlohmann::json& element : *files) {
        std::optional<FirmwareFileInfoModel> file = fileFromJson(element);
        // One bad file rejects the whole robot, so a partial list is never taken for the full one.
        if (!file) return std::nullopt;
        robot.files.push_back(std::move(*file));
    }
    return robot;
}

}  // namespace

FirmwareManifestModel FirmwareManifestModel::initWithRobots(Robots robots) { return FirmwareManifestModel(std::move(robots)); }

FirmwareManifestModel FirmwareManifestModel::parse(std::string_view text) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an array and so ends in the branch below.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_array()) {
        logLine("the manifest is not a JSON array; no bundled firmware is known");
        return {};
    }
    Robots robots;
    std::size_t index = 0;
    for (const nlohmann::json& element : document) {
        std::optional<FirmwareRobotModel> robot = robotFromJson(element);
        if (robot) {
            // Copied, because the robot is moved in the same call and must keep its own type. If a
            // type appears twice, the later entry replaces the earlier.
            std::string type = robot->robotType;
            robots.insert_or_assign(std::move(type), std::move(*robot));
        } else {
            logLine("skipped entry " + std::to_string(index) + ", which does not describe a robot's files");
        }
        // Counts skipped entries too, so the logged number is the element's position in the array,
        // from 0.
        ++index;
    }
    return FirmwareManifestModel(std::move(robots));
}

FirmwareManifestModel FirmwareManifestModel::parseFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A missing file ends here through the error code. Exactly 1048576 bytes still pass; one more
    // does not.
    if (error || size > largestManifest) {
        logLine("no readable manifest at " + file.string());
        return {};
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // Catches a file that could not be opened. An empty file passes and is then turned down by
    // parse.
    if (!stream) {
        logLine("could not read " + file.string());
        return {};
    }
    return parse(text.str());
}

// Needs an exact match. The pointer leads into this model's map, so it must not outlive the model;
// an unknown type gives null.
const FirmwareRobotModel* FirmwareManifestModel::manifestForRobotType(std::string_view robotType) const {
    const auto found = robots_.find(robotType);
    return found == robots_.end() ? nullptr : &found->second;
}

}  // namespace kuldar::firmware
