/*
 * Creates, names and clears the folders that firmware files are put in. makeUpdateFolder and
 * removeLeftovers share updatePrefix, which is how old folders are recognised. removeLeftovers
 * also takes folders this object has handed out, so it belongs before the first makeUpdateFolder.
 */
#include "firmware/app/FirmwareWorkFolder.h"

#include "link/platform/SystemLog.h"

#include <system_error>
#include <vector>

namespace kuldar::firmware {

namespace {

constexpr std::string_view updatePrefix = "update-";
// Enough tries to step past the folders of another running copy of the application.
constexpr int attempts = 1000;

void logLine(const std::string& line) { SystemLog::write(SystemLog::Level::Info, "FirmwareManager: " + line); }

bool isPlainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

}  // namespace

void FirmwareWorkFolder::removeLeftovers() const {
    std::error_code error;
    // Paths are collected first because removing entries during the iteration may disturb it.
    std::vector<std::filesystem::path> leftovers;
    for (std::filesystem::directory_iterator entry(base_, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().filename().string().starts_with(updatePrefix)) leftovers.push_back(entry->path());
    }
    // remove_all takes a link away without following it.
    for (const std::filesystem::path& folder : leftovers) std::filesystem::remove_all(folder, error);
}

std::optional<std::filesystem::path> FirmwareWorkFolder::makeUpdateFolder() {
    std::error_code error;
    std::filesystem::create_directories(base_, error);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::filesystem::path folder = base_ / (std::string(updatePrefix) + std::to_string(++made_));
        // An existing folder gives false without an error, so with update-1 present the next try
        // is update-2; a real error ends the loop.
        if (std::filesystem::create_directory(folder, error)) return folder;
        if (error) break;
    }
    logLine("no folder for the firmware files could be made in " + base_.string());
    return std::nullopt;
}

std::string FirmwareWorkFolder::fileNameForAddress(std::string_view address) {
    // The query goes first, since it may itself contain a slash: "/a/main app.zip?p=x/y" becomes
    // "main_app.zip".
    address = address.substr(0, address.find_first_of("?#"));
    address = address.substr(address.find_last_of('/') == std::string_view::npos ? 0 : address.find_last_of('/') + 1);
    std::string name;
    for (char c : address) name += isPlainCharacter(c) ? c : '_';
    // Names of dots alone are replaced too, because "." and ".." would mean a folder, not a file.
    if (name.empty() || name.find_first_not_of('.') == std::string::npos) return "download";
    return name;
}

bool FirmwareWorkFolder::canTravelInMessages(const std::filesystem::path& path) {
    return path.string().find_first_of(",;()=") == std::string::npos;
}

}  // namespace kuldar::firmware
