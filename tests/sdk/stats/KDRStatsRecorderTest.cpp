/*
 * Follows the stats recorder from its questions to a robot through to the upload of the profile. A
 * test starts recordProfileForToy, feeds in canned answers, runs the queue and then inspects what
 * the recording HTTP client was given. Version 1 robots are posted under their Bluetooth address
 * with a signature header, version 2 robots as JSON to an ingress endpoint for their type. The
 * outcome of an upload is itself queued, so the queue has to run again before the log shows it.
 */
#include "sdk/stats/KDRStatsRecorder.h"
#include "sdk/stats/KDRStatsWebSyncV1.h"

#include "tests/sdk/core/ToyLoggingSwitch.h"
#include "tests/sdk/stats/StatsTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace kdr::test {
namespace {

// Builds the answer to the versions question. versions(3, 1, 47) is reported as model 3 and
// main_app 1.47, and the fixed byte 0x25 as bootloader 2.5, one digit from each half of the byte.
std::vector<uint8_t> versions(uint8_t model, uint8_t major, uint8_t minor)
{
    return {0x02, model, 0x00, major, minor, 0x25, 0x11, 0x12};
}

// The address starts at byte 16 of a 32-byte payload, and whatever it doesn't fill stays zero. It
// must not be longer than 16 characters, because the copy has no limit of its own.
std::vector<uint8_t> bluetoothInfo(const std::string& address)
{
    std::vector<uint8_t> payload(32, 0);
    std::copy(address.begin(), address.end(), payload.begin() + 16);
    payload[0] = 'K';
    return payload;
}

// Field names are compared with their exact case, which matters here: the version 1 request uses
// Content-Type and the version 2 request Content-type. The fallback text keeps a missing header
// distinct from an empty one.
std::string headerValue(const KDRHttpRequest& request, const std::string& name)
{
    for (const auto& [field, value] : request.headers) {
        if (field == name) return value;
    }
    return "(absent)";
}

class KDRStatsRecorderTest : public RecordingToyTest {
protected:
    // Makes a new recorder on each call, but all of them post through the fixture's one http
    // client, so its requests add up over a test.
    std::shared_ptr<KDRStatsRecorder> recorder(int32_t environment = 0)
    {
        return KDRStatsRecorder::initForEnvironment(environment, testStatsConfiguration(), http, fixedStatsSources());
    }

    // A template because both the full and the classic version 1 toy use it. It gives five answers
    // whatever was asked. The SKU bytes arrive back to front, C B A for ABC, and the numbers with
    // the high byte first, so 01 02 is chassis 0x0102.
    template <class Toy>
    void answerV1(Toy& toy, const std::string& address = "0123456789AB")
    {
        toy.respond(0x00, 2, versions(3, 1, 47));
        toy.respond(0x02, 7, {0x01, 0x02});
        toy.respond(0x02, 58, {'C', 'B', 'A'});
        toy.respond(0x00, 39, {0x12, 0x34, 0x56, 0x78});
        toy.respond(0x00, 17, bluetoothInfo(address));
    }

    // The version 2 answers also put the high byte first: 00 2A is chassis 42 and 01 00 is robot
    // id 256. Unlike in version 1, the SKU arrives in reading order.
    void answerV2(RecordingToy<V2StatsToy>& toy)
    {
        toy.respond(0x1F, 39, {0x00, 0x2A});
        toy.respond(0x11, 40, {'Z', 'U', 'N'});
        toy.respond(0x11, 19, {0x01, 0x00});
        toy.respond(0x11, 18, {0x09});
        toy.respond(0x11, 6, {'a', 'a', ':', 'b', 'b'});
    }

    void runQueue() { core.queue.runUntilIdle(); }

    // Looks for a whole line under the recorder's name, so the level prefix has to be part of the
    // argument.
    bool logged(const std::string& line) const
    {
        const auto lines = core.linesOf("KDRStatsRecorder");
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    const std::shared_ptr<RecordingHttpClient> http = std::make_shared<RecordingHttpClient>();
    ToyLoggingSwitch logging;
};

TEST_F(KDRStatsRecorderTest, AVersionOneRobotIsProfiledAndPostedOnceWhenEveryAnswerIsIn)
{
    const auto stats = recorder();
    const auto toy = makeRecordingToy<FullV1StatsToy>("TX-1234", KDRToyTypeTX4);
    stats->recordProfileForToy(toy);
    // The five questions go out together, before any answer has come in.
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{{0x00, 2, {}, 255},
                                                          {0x02, 7, {}, 255},
                                                          {0x02, 58, {}, 255},
                                                          {0x00, 39, {}, 255},
                                                          {0x00, 17, {}, 255}}));
    answerV1(*toy);
    // A late duplicate answer changes nothing: the robot is reported once.
    toy->respond(0x00, 2, versions(3, 1, 47));
    runQueue();
    ASSERT_EQ(http->requests.size(), 1u);
    const auto& request = http->requests.front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://app.example.test/api/v1/robots/0123456789AB");
    EXPECT_EQ(request.timeout, std::chrono::seconds(15));
    EXPECT_EQ(headerValue(request, "Content-Type"), "application/x-www-form-urlencoded");
    // The stats sources are fixed, so the token can be computed here: the MD5 covers the seconds
    // followed directly by the configured SDK token.
    EXPECT_EQ(headerValue(request, "X-YF-KULDAR-SDK-TOKEN"),
              "1797235757:" + KDRStatsWebSyncV1::generateMD5("1797235757token-of-the-tests"));

    const auto body = nlohmann::json::parse(text(request.body));
    const auto& profile = body["profile"][0];
    EXPECT_EQ(body["appClientId"], "abcd0123456789abcdef0123456789abcdef");
    EXPECT_EQ(body["user"], "");
    EXPECT_EQ(body["macAddress"], "0123456789AB");
    // The checksum bytes 12 34 56 78 are posted as one number at the top level of the document,
    // outside the profile.
    EXPECT_EQ(body["fcb_crc"], 0x12345678);
    EXPECT_EQ(profile["id"], "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(profile["name"], "TX-1234");
    EXPECT_EQ(profile["model"], 3);
    EXPECT_EQ(profile["main_app"], "1.47");
    EXPECT_EQ(profile["bootloader"], "2.5");
    EXPECT_EQ(profile["chassis_id"], 0x0102);
    EXPECT_EQ(profile["sku"], "ABC");
    EXPECT_EQ(profile["serial_number"], "0123456789AB");
    EXPECT_EQ(profile["radio_fw"], "");
    EXPECT_EQ(profile["time"], "2026-12-14T08:09:17.12345Z");
}

TEST_F(KDRStatsRecorderTest, TheClassicRobotIsAskedThreeQuestionsAndItsDocumentHasNoTopLevelCrc)
{
    const auto stats = recorder();
    const auto toy = makeRecordingToy<ClassicStatsToy>("Kuldar-ABC", KDRToyTypeKuldar);
    stats->recordProfileForToy(toy);
    EXPECT_EQ(toy->takeSent().size(), 3u);
    // Delivers two answers that this robot was never asked for, the SKU and the checksum. They
    // must not find their way into the document, so both profile fields stay empty.
    answerV1(*toy);
    runQueue();
    ASSERT_EQ(http->requests.size(), 1u);
    const auto body = nlohmann::json::parse(text(http->requests[0].body));
    EXPECT_FALSE(body.contains("fcb_crc"));
    EXPECT_EQ(body["profile"][0]["sku"], "");
    EXPECT_EQ(body["profile"][0]["fcb_crc"], "");
}

TEST_F(KDRStatsRecorderTest, NothingIsPostedAfterAnErrorAnswerOrForAnAddressThatIsNone)
{
    const auto stats = recorder();
    const auto failing = makeRecordingToy<ClassicStatsToy>("Kuldar-ABC", KDRToyTypeKuldar);
    stats->recordProfileForToy(failing);
    // The failed answer comes first and the two good ones follow. Completing the rest must not
    // bring the profile back.
    failing->fail(0x02, 7, 0x05);
    failing->respond(0x00, 2, versions(3, 1, 5));
    failing->respond(0x00, 17, bluetoothInfo("0123456789AB"));
    runQueue();
    EXPECT_TRUE(http->requests.empty());

    // The robot's address field holds 12 characters.
    for (const std::string address : {"../../admin?", "0123456789AG", "01:23:45:67:", ""}) {
        SCOPED_TRACE(address);
        const auto toy = makeRecordingToy<ClassicStatsToy>("Kuldar-ABC", KDRToyTypeKuldar);
        stats->recordProfileForToy(toy);
        toy->respond(0x00, 2, versions(3, 1, 5));
        toy->respond(0x02, 7, {0x01, 0x02});
        toy->respond(0x00, 17, bluetoothInfo(address));
        runQueue();
        EXPECT_TRUE(http->requests.empty());
    }
}

TEST_F(KDRStatsRecorderTest, AVersionTwoRobotPostsItsProfileAsJsonToItsIngressEndpoint)
{
    const auto stats = recorder();
    const auto toy = makeRecordingToy<V2StatsToy>("ZU-1234", KDRToyTypeZuno);
    stats->recordProfileForToy(toy);
    // The questions carry other device numbers than in version 1, and again none waits for the
    // answer to another.
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{{0x1F, 39, {}, 255},
                                                          {0x11, 40, {}, 255},
                                                          {0x11, 19, {}, 255},
                                                          {0x11, 18, {}, 255},
                                                          {0x11, 6, {}, 255}}));
    answerV2(*toy);
    runQueue();
    ASSERT_EQ(http->requests.size(), 1u);
    const auto& request = http->requests[0];
    EXPECT_EQ(request.url, "https://warehouse.example.test/api/v1/ingress/zuno");
    EXPECT_EQ(headerValue(request, "Accept"), "application/json");
    EXPECT_EQ(headerValue(request, "Content-type"), "application/json");
    const auto record = nlohmann::json::parse(text(request.body))["Connect"][0];
    EXPECT_EQ(record["Chassis"], 42);
    EXPECT_EQ(record["SKU"], "ZUN");
    EXPECT_EQ(record["BotID"], 256);
    EXPECT_EQ(record["Model"], 9);
    EXPECT_EQ(record["MACAddress"], "aa:bb");
    // No answer supplies these two values, and they are sent as empty strings instead of being
    // left out.
    EXPECT_EQ(record["FcbCrc"], "");
    EXPECT_EQ(record["SerialNumber"], "");
    EXPECT_EQ(record["Mode"], "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(record["Timestamp"], "2026-12-14T08:09:17.12345Z");
    // Even with fixed sources, the two ids within one record must differ.
    EXPECT_NE(record["ID"], record["Session"]);
}

TEST_F(KDRStatsRecorderTest, TheUploadDoesNotWaitAndItsOutcomeIsLoggedWhenItComes)
{
    struct Case {
        int status;
        std::string line;
    };
    // 201 and 202 count as success. A plain 200 is logged as a failure.
    for (const auto& [status, line] : std::vector<Case>{
             {201, "INFO >> Web request succeeded for V2 toy"},
             {202, "INFO >> Web request succeeded for V2 toy"},
             {200, "ERROR >> Web request failed for V2 toy, HTTP Error: 200"}}) {
        SCOPED_TRACE(status);
        const auto stats = recorder();
        const auto toy = makeRecordingToy<V2StatsToy>("ZU-1234", KDRToyTypeZuno);
        stats->recordProfileForToy(toy);
        answerV2(*toy);
        runQueue();
        // The client is shared by the three rounds, so finding exactly one pending request also
        // relies on answerAll having removed the one before.
        ASSERT_EQ(http->pending.size(), 1u);
        // Clears what profiling itself has logged, so that the next check sees only what the HTTP
        // answer causes.
        core.log.clear();
        http->answerAll(status, "{}");
        // The answer has arrived, yet nothing is logged until the queue runs, which shows that the
        // outcome is handled there and not inside the client's call.
        EXPECT_TRUE(core.log.infos().empty());
        runQueue();
        EXPECT_TRUE(logged(line));
    }
}

TEST_F(KDRStatsRecorderTest, EndpointsFollowTheEnvironmentAndTheToyType)
{
    const auto stats = recorder();
    EXPECT_EQ(stats->getStatsBaseUrlForToyType(13), "https://warehouse.example.test/api/v1/ingress/kest");
    EXPECT_EQ(stats->getStatsBaseUrlForToyType(8), "https://warehouse.example.test/api/v1/ingress/nebrith");
    // A type without an endpoint gives no value rather than an empty URL.
    EXPECT_EQ(stats->getStatsBaseUrlForToyType(16), std::nullopt);
    stats->changeEnvironment(1);
    EXPECT_EQ(stats->getStatsBaseUrlForToyType(15), "https://staging.example.test/api/v1/ingress/qvx");
    // Type 4 takes the version 1 route: it stays on the application host even in environment 1,
    // and the robot's address is not yet part of the URL.
    EXPECT_EQ(stats->getStatsBaseUrlForToyType(4), "https://app.example.test/api/v1/robots");
}

TEST_F(KDRStatsRecorderTest, ASecondRobotOfTheSameVersionAbandonsTheFirstProfile)
{
    const auto stats = recorder();
    const auto first = makeRecordingToy<V2StatsToy>("ZU-0001", KDRToyTypeZuno);
    const auto second = makeRecordingToy<V2StatsToy>("ZU-0002", KDRToyTypeZuno);
    stats->recordProfileForToy(first);
    stats->recordProfileForToy(second);
    // The first robot answers in full, but starting the second has already replaced its profile,
    // so nothing may be posted. The second robot's own answers then lead to the single request.
    answerV2(*first);
    runQueue();
    EXPECT_TRUE(http->requests.empty());
    answerV2(*second);
    runQueue();
    EXPECT_EQ(http->requests.size(), 1u);
}

TEST_F(KDRStatsRecorderTest, ARobotWithoutEndpointIsProfiledButNotPosted)
{
    const auto stats = recorder();
    const auto toy = makeRecordingToy<V2StatsToy>("LR-0001", KDRToyTypeLirk);
    stats->recordProfileForToy(toy);
    // The robot is questioned and answered as usual. The missing endpoint shows up only when the
    // finished profile is to be uploaded, and it ends in a log line with the robot's name and type
    // instead of a request.
    answerV2(*toy);
    runQueue();
    EXPECT_TRUE(http->requests.empty());
    EXPECT_TRUE(logged("ERROR >> No url found for toy 'LR-0001', toy type '16'"));
}

}  // namespace
}  // namespace kdr::test
