/*
 * Answers every lookup from one constant table indexed by robot type. rowOf picks the row, byPath
 * chooses between its main and secondary column, and text turns the pointer into an optional
 * string, so a null cell reaches the caller as none. The product does not depend on the path and
 * skips the middle step.
 */
#include "firmware/app/FirmwareRobotPaths.h"

#include <array>

namespace kuldar::firmware {

namespace {

// One row of the table; a null text is none.
struct Row {
    // The rows are filled by position, so reordering these fields would silently shift the texts
    // of the whole table.
    const char* product;
    const char* mainPack;
    const char* secondaryPack;
    const char* mainChip;
    const char* secondaryChip;
    const char* mainMetadata;
    const char* secondaryMetadata;
};

constexpr const char* v1 = "v1path";
// This key and the next must equal the ones FirmwareRobotModel looks up, or an entry with several
// files finds no match.
constexpr const char* nordic = "nordicimagepath";
constexpr const char* st = "stimagepath";
constexpr const char* firstGenerationPack = "mainapp_ota";
constexpr const char* nordicPack = "nordic_mainapp_ota";
constexpr const char* stPack = "st_mainapp_ota";

// By RobotType, from 0 (none) to 10 (the rover).
constexpr std::array<Row, 11> rows{{
    {nullptr, nullptr, nullptr, v1, nullptr, nullptr, nullptr},
    {"kuldar", firstGenerationPack, nullptr, v1, nullptr, nullptr, nullptr},
    {"ruxel", firstGenerationPack, nullptr, v1, nullptr, nullptr, nullptr},
    {"tx4", firstGenerationPack, nullptr, v1, nullptr, nullptr, nullptr},
    {"trovplus", firstGenerationPack, nullptr, v1, nullptr, nullptr, nullptr},
    {"tx5d", nordicPack, stPack, nordic, st, nullptr, nullptr},
    {"m4k4", nordicPack, stPack, nordic, st, nullptr, nullptr},
    {"m4p7", nordicPack, stPack, nordic, st, nullptr, nullptr},
    {"zuno", nordicPack, nullptr, nordic, nullptr, nullptr, nullptr},
    {"kest", nordicPack, stPack, nordic, st, nullptr, nullptr},
    {"qvx", nordicPack, stPack, nordic, st, "nordicmetadatapath", "stmetadatapath"},
}};

// Types beyond the table (11, the virtual robot, among them) have the first row's paths.
const Row& rowOf(int robotType) {
    // Type 10 gives the last row, while 11 and -1 both give row 0, where only the main chip path
    // is set.
    return robotType >= 0 && static_cast<std::size_t>(robotType) < rows.size() ? rows[static_cast<std::size_t>(robotType)]
                                                                                  : rows[0];
}

// Constructing a std::string from a null pointer is undefined, hence the test first.
std::optional<std::string> text(const char* value) {
    if (!value) return std::nullopt;
    return std::string(value);
}

// A path value other than the two known ones yields null, and so none.
const char* byPath(uint32_t path, const char* main, const char* secondary) {
    if (path == FirmwareUpdatePathMain) return main;
    if (path == FirmwareUpdatePathSecondary) return secondary;
    return nullptr;
}

}  // namespace

std::optional<std::string> FirmwareRobotPaths::productSlug(int robotType) { return text(rowOf(robotType).product); }

std::optional<std::string> FirmwareRobotPaths::contentPackSlug(int robotType, uint32_t path) {
    const Row& row = rowOf(robotType);
    return text(byPath(path, row.mainPack, row.secondaryPack));
}

// Type 8 has no secondary chip, so its secondary path gives none, where type 5 gives
// "stimagepath".
std::optional<std::string> FirmwareRobotPaths::chipPath(int robotType, uint32_t path) {
    const Row& row = rowOf(robotType);
    return text(byPath(path, row.mainChip, row.secondaryChip));
}

std::optional<std::string> FirmwareRobotPaths::metadataPath(int robotType, uint32_t path) {
    const Row& row = rowOf(robotType);
    return text(byPath(path, row.mainMetadata, row.secondaryMetadata));
}

}  // namespace kuldar::firmware
