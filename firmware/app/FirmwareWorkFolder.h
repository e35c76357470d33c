#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kuldar::firmware {

// Where firmware preparations download and unpack: each gets a new, empty folder of its own
// ("update-N") below the base folder, so no file of an earlier update or of another archive is
// ever taken for this one. The names made here carry none of the characters the firmware
// engine's messages reserve (, ; ( ) =), since the paths travel in them.
class FirmwareWorkFolder {
public:
    explicit FirmwareWorkFolder(std::filesystem::path base) : base_(std::move(base)) {}

    const std::filesystem::path& base() const { return base_; }
    // Removes the update folders that earlier runs left; nothing else in the base folder.
    void removeLeftovers() const;
    // A new empty folder for one preparation; none when it cannot be made.
    std::optional<std::filesystem::path> makeUpdateFolder();

    // A file name for what an address names: its last path part (without query or fragment),
    // every character but letters, digits, ".", "-" and "_" replaced by "_"; "download" when
    // nothing usable is left.
    static std::string fileNameForAddress(std::string_view address);
    // Whether the path can travel in the firmware engine's messages.
    static bool canTravelInMessages(const std::filesystem::path& path);

private:
    std::filesystem::path base_;
    std::uint32_t made_ = 0;
};

}  // namespace kuldar::firmware
