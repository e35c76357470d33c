/*
 * Runs a firmware update check from the manager through the content-pack client and loader to the
 * fake service, and back through callbacks. The client turns the loader's lookups into the
 * callback interface the manager expects. Answers need both the event loop and the fixture's queue
 * to be run, so the tests pump the two until a result is there. The outcome rests on the running
 * version set on the manager, the bundled firmware and what the service hosts.
 */
#include "tests/app/content/cms/CmsFixture.h"

#include "app/content/cms/FirmwareContentPackClient.h"
#include "firmware/app/FirmwareManager.h"

namespace kuldar {
namespace {

using test::FakeReply;

// The firmware check of the application's own firmware folder, asking the content-pack service
// through the loader: a first-generation robot (type 1, the "kuldar" product's "mainapp_ota" pack)
// runs the bundled 1.0.0, and the fake hosts 1.1.0.
class FirmwareContentPackClientTest : public test::CmsFixture {
protected:
    static constexpr int robotType = 1;

    std::unique_ptr<firmware::FirmwareManager> manager() {
        // The client is given the fixture's loader, which lives until TearDown; a manager that is
        // local to a test is gone before that.
        firmware::FirmwareManager::Services services{
            std::make_unique<FirmwareContentPackClient>(*loader),
            nullptr,
            nullptr,
            std::filesystem::path(KQ_SOURCE_RESOURCES "/trov-resources.bundle/Firmware"),
            std::filesystem::path(work.path().toStdString()),
            [](int type) -> std::optional<std::string> {
                if (type == robotType) return "KULDAR";
                return std::nullopt;
            },
            {}};
        auto made = std::make_unique<firmware::FirmwareManager>(std::move(services));
        made->setRobotType(robotType);
        // Type and running version are set before a check, which compares against them.
        made->setRobotMainFirmwareVersion(firmware::CMSContentVersion(1, 0, 0));
        return made;
    }
    // Turns the callback into a return value. If no answer comes, the result is -99, which matches
    // neither of the expected codes 0 and 1.
    int check(firmware::FirmwareManager& manager) {
        std::optional<int> answer;
        manager.checkForUpdates([&](int result) { answer = result; });
        test::spinUntil([&] {
            // Work posted to the queue does not run by itself here, so it is drained on each turn
            // of the wait.
            queue.runUntilIdle();
            return answer.has_value();
        });
        return answer.value_or(-99);
    }

    QTemporaryDir work;
};

TEST_F(FirmwareContentPackClientTest, AHostedNewerFirmwareIsAnUpdate) {
    auto firmware = manager();
    // 0 stands for an update: 1.1.0 is hosted and 1.0.0 is running. Two requests lead there, the
    // tag document for the version and then that version's own document for its files.
    EXPECT_EQ(check(*firmware), 0);
    EXPECT_EQ(service.count("GET", documentPath("kuldar", "mainapp_ota", "tag")), 1);
    EXPECT_EQ(service.count("GET", documentPath("kuldar", "mainapp_ota", "1.1.0")), 1);
    EXPECT_EQ(firmware->firmwareUpdateInfo().latestVersionNordic, firmware::CMSContentVersion(1, 1, 0));
}

// The shipped configuration names no reachable service: every lookup fails, and the bundled
// firmware decides.
TEST_F(FirmwareContentPackClientTest, WithoutAServiceTheBundleDecides) {
    std::optional<ConfigModel> without = config->configModel();
    without->kuldarCMSURL.clear();
    config->setConfigModel(without);
    auto firmware = manager();
    // 1 is the answer when the bundled 1.0.0 equals the running version and nothing newer is
    // known.
    EXPECT_EQ(check(*firmware), 1);
    EXPECT_TRUE(service.requests().isEmpty());

    // Now an address is configured but the connection drops. The result must be the same as with
    // no address, and the existing manager picks the change up without being rebuilt.
    without->kuldarCMSURL = at("closed/");
    config->setConfigModel(without);
    service.script("GET", "/closed/api/v1/products/kuldar/content_packs/mainapp_ota/versions/tag", FakeReply::dropConnection());
    EXPECT_EQ(check(*firmware), 1);
}

TEST_F(FirmwareContentPackClientTest, NoAnswerReachesAClientThatIsGone) {
    auto client = std::make_unique<FirmwareContentPackClient>(*loader);
    bool answered = false;
    client->getHostedVersion("kuldar", "mainapp_ota", [&](std::optional<std::string>) { answered = true; });
    // The request has to be under way before the client is destroyed; otherwise there would be no
    // late answer to hold back.
    test::spinUntil([&] { return service.requests().size() == 1; });
    client.reset();
    // Waiting for something not to happen has no end condition, so a fixed number of turns gives a
    // late answer the chance to arrive.
    for (int turn = 0; turn < 50; ++turn) {
        QCoreApplication::processEvents();
        queue.runUntilIdle();
    }
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace kuldar
