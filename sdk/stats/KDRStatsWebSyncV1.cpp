/*
 * Builds the POST request and its token header from the caller's time, so equal inputs give an
 * equal request. The header is first made as one line of text and then split into name and value
 * for the request.
 */
#include "sdk/stats/KDRStatsWebSyncV1.h"

#include "sdk/stats/KDRMd5.h"

KDRHttpRequest KDRStatsWebSyncV1::requestWithURL(const std::string& url, const std::vector<uint8_t>& stats,
                                                 const std::string& sdkToken,
                                                 std::chrono::system_clock::time_point now)
{
    KDRHttpRequest request;
    request.method = "POST";
    request.url = url;
    const std::string header = generateHeader(sdkToken, now);
    // The split is at the first colon followed by a space; the colon between seconds and digest
    // has no space after it and stays in the value.
    if (const auto colon = header.find(": "); colon != std::string::npos) {
        request.headers.emplace_back(header.substr(0, colon), header.substr(colon + 2));
    }
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.body = stats;
    return request;
}

std::string KDRStatsWebSyncV1::generateHeader(const std::string& sdkToken, std::chrono::system_clock::time_point now)
{
    // The same seconds text is sent and hashed: 1000 seconds and the token "ab" hash "1000ab",
    // with no separator.
    const auto seconds =
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
    return std::string(tokenHeaderName) + ": " + seconds + ":" + generateMD5(seconds + sdkToken);
}

std::string KDRStatsWebSyncV1::generateMD5(std::string_view text)
{
    return KDRMd5::hexDigest(text);
}
