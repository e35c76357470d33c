/*
 * Reads the upload settings line by line into a structure. load puts the file's text into memory
 * and passes it to parse, which trims each line, splits it at the first "=" and uses fieldNamed to
 * find the member to fill. The first bad line ends the parse with an exception, so no partly
 * filled configuration is returned.
 */
#include "sdk/stats/KDRStatsConfiguration.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string_view trimmed(std::string_view text)
{
    // The carriage return is included so that files with Windows line ends read the same.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The pointer refers into the given configuration and is valid only as long as that is. An unknown
// key gives null; matching is case-sensitive.
std::string* fieldNamed(KDRStatsConfiguration& configuration, std::string_view key)
{
    if (key == "app-client-id") return &configuration.appClientId;
    if (key == "sdk-token") return &configuration.sdkToken;
    if (key == "application-host") return &configuration.applicationHost;
    if (key == "production-warehouse-host") return &configuration.productionWarehouseHost;
    if (key == "staging-warehouse-host") return &configuration.stagingWarehouseHost;
    return nullptr;
}

}  // namespace

KDRStatsConfiguration KDRStatsConfiguration::parse(std::string_view text)
{
    KDRStatsConfiguration configuration;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = trimmed(text.substr(0, end));
        // A last line without a line break leaves nothing to read, which ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the file.
        ++lineNumber;
        // A "#" counts only at the start of a line; after a value it is part of that value.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Splitting at the first "=" lets a value contain more of them: "sdk-token = ab=c" gives
        // "ab=c". A repeated key keeps its last value.
        const auto equals = line.find('=');
        std::string* field = equals == std::string_view::npos ? nullptr : fieldNamed(configuration, trimmed(line.substr(0, equals)));
        if (!field) {
            // The line itself may hold a secret, so only its number is told.
            throw std::invalid_argument("statistics configuration: line " + std::to_string(lineNumber) +
                                        " is not a known \"key = value\"");
        }
        *field = std::string(trimmed(line.substr(equals + 1)));
    }
    return configuration;
}

KDRStatsConfiguration KDRStatsConfiguration::load(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        throw std::invalid_argument("statistics configuration: cannot read " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The temporary string lives until parse returns, and parse copies what it keeps, so no view
    // outlives the text.
    return parse(text.str());
}
