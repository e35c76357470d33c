/*
 * Turns configuration text into a LinkConfiguration, one line at a time. parse() cuts out each
 * line, parseLine() splits it into a key and its bytes, and apply() checks the byte count and
 * stores the value. Every error goes through fail(), which adds the line number and throws, so a
 * caller gets either a complete configuration or none.
 */
#include "link/init/LinkConfigurationParser.h"

#include "link/init/LinkConfigurationError.h"

#include <set>

namespace kuldar {

namespace {

std::string_view trimmed(std::string_view text)
{
    // A carriage return counts as blank, so lines ending in CR LF parse like those ending in LF.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Negative marks a character that is no digit, since 0 is a valid digit value.
    return -1;
}

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '-'; }

}  // namespace

LinkConfiguration LinkConfigurationParser::parse(std::string_view text)
{
    LinkConfiguration configuration;
    std::set<std::string> seen;
    for (std::size_t number = 1;; ++number) {
        const auto end = text.find('\n');
        // Without a further line feed, end is npos and substr takes the whole rest, so a last line
        // needs no line end.
        const auto entry = parseLine(text.substr(0, end), number);
        if (entry) {
            // Checked before apply(), so a repeated key is an error even when both values agree.
            if (!seen.insert(entry->key).second) fail(number, "\"" + entry->key + "\" is given twice");
            apply(configuration, *entry, number);
        }
        // Must come before the removal below, since npos + 1 wraps round to 0 and the loop would
        // never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return configuration;
}

std::optional<LinkConfigurationParser::Entry> LinkConfigurationParser::parseLine(std::string_view line,
                                                                                 std::size_t number)
{
    line = trimmed(line);
    // Only a "#" at the start of the trimmed line makes a comment; after a value it fails as a
    // non-hexadecimal character.
    if (line.empty() || line.front() == '#') return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) fail(number, "expected \"key = hex bytes\"");
    const std::string key(trimmed(line.substr(0, equals)));
    if (key.empty()) fail(number, "expected \"key = hex bytes\"");
    auto bytes = parseHexBytes(trimmed(line.substr(equals + 1)));
    if (!bytes) fail(number, "the value of \"" + key + "\" is not hexadecimal bytes");
    return Entry{key, std::move(*bytes)};
}

// Pairs of hexadecimal digits; separators may stand between pairs, never inside one.
std::optional<std::vector<uint8_t>> LinkConfigurationParser::parseHexBytes(std::string_view text)
{
    std::vector<uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSeparator(text[i])) {
            ++i;
            continue;
        }
        // A digit is left without a partner, as in "01 2".
        if (i + 1 >= text.size()) return std::nullopt;
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "5A", high is 5 and low is 10, which gives 0x50 | 0x0A = 0x5A.
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
        i += 2;
    }
    // An empty value, or one of separators only, is refused, so each entry handed on has at least
    // one byte.
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

void LinkConfigurationParser::apply(LinkConfiguration& configuration, const Entry& entry, std::size_t number)
{
    using Code = LinkConfiguration::UnlockCode;
    if (entry.key == kScrambleMaskKey) {
        if (entry.bytes.size() != 1) fail(number, "\"" + entry.key + "\" needs 1 byte");
        configuration.setScrambleMask(entry.bytes.front());
        return;
    }
    if (entry.key == kFirmwareBindingSecretKey) {
        // Only the upper limit needs a check here, because parseHexBytes() has refused an empty
        // value.
        if (entry.bytes.size() > LinkConfiguration::kLongestFirmwareBindingSecret)
            fail(number, "\"" + entry.key + "\" needs 1 to " +
                             std::to_string(LinkConfiguration::kLongestFirmwareBindingSecret) + " bytes");
        configuration.setFirmwareBindingSecret(entry.bytes);
        return;
    }
    // Left unset safely for the compiler and reader alike: the final else calls fail(), which does
    // not return.
    Code code;
    if (entry.key == kFirstGenerationKey) code = Code::FirstGeneration;
    else if (entry.key == kNewerFamilyKey) code = Code::NewerFamily;
    else if (entry.key == kVtrKey) code = Code::Vtr;
    else fail(number, "unknown key \"" + entry.key + "\"");
    const std::size_t length = LinkConfiguration::codeLength(code);
    // Tested here although setUnlockCode() tests it too, so that the error is a
    // LinkConfigurationError naming the line.
    if (entry.bytes.size() != length) {
        fail(number, "\"" + entry.key + "\" needs " + std::to_string(length) + " bytes, not " +
                         std::to_string(entry.bytes.size()));
    }
    configuration.setUnlockCode(code, entry.bytes);
}

void LinkConfigurationParser::fail(std::size_t number, const std::string& what)
{
    throw LinkConfigurationError("link configuration, line " + std::to_string(number) + ": " + what);
}

}  // namespace kuldar
