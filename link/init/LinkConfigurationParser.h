#pragma once

#include "link/init/LinkConfiguration.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuldar {

// Reads the link configuration's text:
//
//   # comment
//   first-generation-unlock-code = 01 02 03 04 05
//   newer-family-unlock-code     = 0102030405060708090A0B0C0D0E0F1011 12
//   vtr-unlock-code              = 01-02-...
//   scramble-mask                = 5A
//   firmware-binding-secret      = 01 02 03 04   (1 to 64 bytes)
//
// Values are hexadecimal byte pairs, separated by blanks or "-" or not at all. Blank lines and
// lines starting with "#" are skipped. A key that is left out keeps its default. Any other line,
// an unknown or repeated key, a value that is not hexadecimal bytes or has the wrong number of
// bytes is an error naming the line; the value itself is never repeated in the message.
class LinkConfigurationParser {
public:
    static constexpr const char* kFirstGenerationKey = "first-generation-unlock-code";
    static constexpr const char* kNewerFamilyKey = "newer-family-unlock-code";
    static constexpr const char* kVtrKey = "vtr-unlock-code";
    static constexpr const char* kScrambleMaskKey = "scramble-mask";
    static constexpr const char* kFirmwareBindingSecretKey = "firmware-binding-secret";

    // Throws LinkConfigurationError.
    static LinkConfiguration parse(std::string_view text);

private:
    struct Entry {
        std::string key;
        std::vector<uint8_t> bytes;
    };

    // Nothing for a blank or comment line.
    static std::optional<Entry> parseLine(std::string_view line, std::size_t number);
    static std::optional<std::vector<uint8_t>> parseHexBytes(std::string_view text);
    static void apply(LinkConfiguration& configuration, const Entry& entry, std::size_t number);
    [[noreturn]] static void fail(std::size_t number, const std::string& what);
};

}  // namespace kuldar
