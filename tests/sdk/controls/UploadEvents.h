/*
 * Turns the three kinds of upload callback into lines of text in a single list, so that a test can
 * check results and their order across kinds with one comparison.
 */
#pragma once

// What an animation upload reports to its listeners, one line per event in the order heard.
#include "sdk/commands/io/KDRAnimationUploadQueue.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kdr::test {

class UploadEvents final : public KDRAnimationFrameSavedResponse,
                           public KDRAnimationSavedResponse,
                           public KDRAnimationSetSavedResponse {
public:
    void animationFrameSavedForIndex(uint16_t index, const std::optional<KDRError>& error) override
    {
        lines.push_back("frame " + std::to_string(index) + outcome(error));
    }
    void animationSavedForIndex(uint8_t index, const std::optional<KDRError>& error) override
    {
        lines.push_back("animation " + std::to_string(index) + outcome(error));
    }
    void animationSetSavedWithError(const std::optional<KDRError>& error) override
    {
        lines.push_back("set" + outcome(error));
    }

    // Leaves the list empty, so the next comparison sees only later events.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;

private:
    static std::string outcome(const std::optional<KDRError>& error)
    {
        // Error code 7 for frame 0 becomes "frame 0 failed 7"; without an error the line ends in
        // "saved".
        return error ? " failed " + std::to_string(error->code) : " saved";
    }
};

}  // namespace kdr::test
