/*
 * Supplies what tests of the statistics code need to run without a robot, a network or a moving
 * clock. The three toy classes differ in the list of queries they are built from, so a test picks
 * one by the set it wants to be offered. The recording client answers nothing by itself: a test
 * lets the code send, looks at the stored requests, then calls answerAll to run the waiting
 * completions. Configuration, time and ids come out the same on each run, so expected output can
 * be written out in full.
 */
#pragma once

// Robots with the statistics queries, an HTTP client that records requests, and fixed sources.
#include "sdk/commands/system/KDRFactoryTestCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "sdk/commands/v1/KDRCoreCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/stats/KDRHttpClient.h"
#include "sdk/stats/KDRStatsConfiguration.h"
#include "sdk/stats/KDRStatsSources.h"
#include "sdk/toys/core/KDRToyModel.h"
#include "tests/sdk/support/RecordingToy.h"

#include <chrono>
#include <string>
#include <vector>

namespace kdr::test {

#define KDR_STATS_V1_FULL_COMMANDS(X)                                                             \
    X(Default, Core, GetVersions, getVersions, Response, getVersions)                              \
    X(Default, Core, GetBluetoothInfo, getBluetoothInfo, Response, getBluetoothInfo)               \
    X(Default, Core, GetFactoryConfigBlockCrc, getFactoryConfigBlockCrc, Response, getFactoryConfigBlockCrc) \
    X(Default, Kuldar, GetChassisId, getChassisId, Response, getChassisId)                         \
    X(Default, Kuldar, GetSku, getSku, Response, getSku)

// Lacks the factory configuration CRC and the SKU of the full list, so the code under test meets a
// robot with three of the five queries.
#define KDR_STATS_V1_CLASSIC_COMMANDS(X)                                                          \
    X(Default, Core, GetVersions, getVersions, Response, getVersions)                              \
    X(Default, Core, GetBluetoothInfo, getBluetoothInfo, Response, getBluetoothInfo)               \
    X(Default, Kuldar, GetChassisId, getChassisId, Response, getChassisId)

// The chassis id belongs to FactoryTest here but to Kuldar in the version 1 lists, although the
// method name is the same.
#define KDR_STATS_V2_COMMANDS(X)                                                                   \
    X(Default, SystemInfo, GetMacAddress, getMacAddress, Response, getMacAddress)                  \
    X(Default, SystemInfo, GetModelNumber, getModelNumber, Response, getModelNumber)               \
    X(Default, SystemInfo, GetStatsId, getStatsId, Response, getStatsId)                           \
    X(Default, SystemInfo, GetThreeCharacterSku, getThreeCharacterSku, Response, getThreeCharacterSku) \
    X(Default, FactoryTest, GetChassisId, getChassisId, Response, getChassisId)

// The statistics queries of the version 1 robots that offer all five, and of the classic robot.
class FullV1StatsToy : public KDRToy {
public:
    using KDRToy::KDRToy;
    KDR_TOY_MODEL_COMMANDS(KDR_STATS_V1_FULL_COMMANDS)
protected:
    void initInternal() override { createCommands(); }
};

class ClassicStatsToy : public KDRToy {
public:
    using KDRToy::KDRToy;
    KDR_TOY_MODEL_COMMANDS(KDR_STATS_V1_CLASSIC_COMMANDS)
protected:
    void initInternal() override { createCommands(); }
};

class V2StatsToy : public KDRToy {
public:
    using KDRToy::KDRToy;
    KDR_TOY_MODEL_COMMANDS(KDR_STATS_V2_COMMANDS)
protected:
    void initInternal() override { createCommands(); }
};

class RecordingHttpClient : public KDRHttpClient {
public:
    void send(const KDRHttpRequest& request, Completion completion) override
    {
        // Both lists grow together, so until the first answerAll entry i of one belongs to entry i
        // of the other. After that pending has been emptied while requests keeps the full record.
        requests.push_back(request);
        pending.push_back(std::move(completion));
    }

    // Answers every waiting request with the status.
    void answerAll(int status, const std::string& body = "")
    {
        // The list is emptied before the first completion runs. A completion that sends again
        // appends to the new list, not the one being walked, and its request waits for the next
        // answerAll.
        for (auto& completion : std::exchange(pending, {})) {
            completion({std::nullopt, status, std::vector<uint8_t>(body.begin(), body.end())});
        }
    }

    std::vector<KDRHttpRequest> requests;
    std::vector<Completion> pending;
};

inline KDRStatsConfiguration testStatsConfiguration()
{
    KDRStatsConfiguration configuration;
    configuration.appClientId = "abcd0123456789abcdef0123456789abcdef";
    configuration.sdkToken = "token-of-the-tests";
    configuration.applicationHost = "app.example.test";
    configuration.productionWarehouseHost = "warehouse.example.test";
    configuration.stagingWarehouseHost = "staging.example.test";
    return configuration;
}

// 2026-12-14 08:09:17.123456 UTC, and UUIDs counting up.
inline KDRStatsSources fixedStatsSources()
{
    const auto time = std::chrono::system_clock::time_point(std::chrono::seconds(1797235757)) +
                      std::chrono::microseconds(123456);
    // Shared, so copies of the id source go on with one count; each call of fixedStatsSources
    // starts again at 0.
    auto counter = std::make_shared<int>(0);
    // One digit completes the last group of twelve, so the first ten ids, ending in 0 to 9, have
    // the usual 36 characters.
    return {[time] { return time; },
            [counter] { return "00000000-0000-4000-8000-00000000000" + std::to_string((*counter)++); }};
}

inline std::string text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace kdr::test
