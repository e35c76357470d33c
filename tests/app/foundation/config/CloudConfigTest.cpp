/*
 * Runs ConfigManager's download of the cloud configuration against real loopback sockets and
 * checks which document it ends up holding: the server's, the shipped cloud-copy.json or none. A
 * test writes the server's address into the shipped list, makes a manager, starts the download and
 * spins the event loop until the future finishes. Socket traffic runs in real time but the
 * client's time-out runs on the ManualQueue, so a request that gets no answer ends only when a
 * test advances that queue. The remaining tests feed documents straight to the manager or the
 * model to check defaults, version comparisons and the reading of ill-typed JSON.
 */
#include "tests/app/foundation/config/ConfigFixture.h"

#include "app/platform/Error.h"
#include "app/platform/HttpClient.h"
#include "app/foundation/config/ConfigManager.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/SpinUntil.h"

#include <QHttpServer>
#include <QJsonArray>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTcpSocket>

using namespace kuldar;
using namespace std::chrono_literals;
using kuldar::test::ConfigFixture;
using kuldar::test::entryFor;
using kuldar::test::spinUntil;
using kuldar::test::WarningCapture;

namespace {

// Its video_length of 2 against the server's 5 is what tells the two documents apart in the tests
// below.
const QByteArray shippedCopy = R"({"video_length": 2, "matrix_anim_frame_limit": 600, "platform": {"api_version": "2.0.0"}})";

// What became of one download: whether it failed, and the document kept.
struct Outcome {
    // Independent of `kept`: a download can succeed and keep nothing, as with an array reply, or
    // succeed by falling back on the shipped copy.
    bool failed = false;
    std::optional<CloudConfigModel> kept;
};

// A loopback configuration server (answers by path), a socket server that takes requests and
// never answers, and a manager whose active entry points at either.
class CloudConfigTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        // Installed before a manager exists, so that the time-outs of its downloads wait for
        // advance() and not for the wall clock.
        MainQueue::install(&queue);
        server.route("/object", [] {
            return QHttpServerResponse("application/json", R"({"video_length": 5, "matrix_anim_frame_limit": 0,
                "matrix_anim_total_frame_limit": 800, "version": {"ios": {"code": 42, "name": "4.2"}},
                "corvane": [{"id": "c1", "title": "Coding", "slug": "coding",
                             "subcategories": [{"id": "s1", "title": "Loops", "slug": "loops"}]}],
                "platform": {"api_version": "2.1"}, "unknown": true})");
        });
        // Valid JSON of the wrong shape, which the manager treats differently from the truncated
        // text of the next route: no document at all, where unparsable text brings the shipped
        // copy.
        server.route("/array", [] { return QHttpServerResponse("application/json", "[1, 2]"); });
        server.route("/broken", [] { return QHttpServerResponse("application/json", "{\"video_length\": "); });
        server.route("/failing", [] {
            return QHttpServerResponse("text/plain", "down", QHttpServerResponse::StatusCode::InternalServerError);
        });
        // No port is given, so the system picks a free one; listen() returns 0 on failure.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_GT(port, 0);
        ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
        QObject::connect(&silent, &QTcpServer::newConnection, &silent, [this] {
            QTcpSocket* socket = silent.nextPendingConnection();
            // readyRead may fire more than once for one request, so the counter is only good for
            // telling zero from some.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                ++silentRequests;
            });
        });
        // Borrows a free port from the system and gives it up when `probe` goes out of scope at
        // the end of SetUp, so connections to it are refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    void TearDown() override {
        // The queue is a member of this fixture and dies with it, so the global pointer to it must
        // be cleared first.
        MainQueue::install(nullptr);
        ConfigFixture::TearDown();
    }

    QString address(const QString& path) const { return QString("http://127.0.0.1:%1%2").arg(port).arg(path); }

    // Called before the ConfigManager is made in each test here; a manager that already exists is
    // redirected with setConfigModel instead.
    void pointAt(const QString& configServer) {
        writeShippedList({{"Production", entryFor("Production", "https://api.example.invalid/", configServer)}});
    }

    // Needs silentRequests to be 0 on entry: a count left from an earlier download would end the
    // first spin at once and expire the time-out before the reply could arrive.
    Outcome download(ConfigManager& config) {
        QFuture<void> future = config.downloadConfig();
        spinUntil([&] { return future.isFinished() || silentRequests > 0; });
        if (!future.isFinished()) {
            queue.advance(60s);  // the client's time-out
            spinUntil([&] { return future.isFinished(); });
        }
        Outcome outcome;
        try {
            // Does not block, as the future has finished; it is called because it rethrows the
            // Error a failed download stored.
            future.waitForFinished();
        } catch (const Error&) {
            outcome.failed = true;
        }
        outcome.kept = config.cloudConfigModel();
        return outcome;
    }

    ManualQueue queue;
    QHttpServer server;
    quint16 port = 0;
    QTcpServer silent;
    int silentRequests = 0;
    quint16 closedPort = 0;
};

// Every way a download can end, with and without the shipped copy to fall back on.
TEST_F(CloudConfigTest, EachReplyKeepsItsDocumentOrTheShippedCopy) {
    const std::optional<CloudConfigModel> copy = CloudConfigModel::fromJson(QJsonDocument::fromJson(shippedCopy).object());
    // The served frame limit of 0 and the unknown key are not set here: the first equals the
    // field's initial value, the second has no field.
    CloudConfigModel fromServer;
    fromServer.videoLength = 5;
    fromServer.matrixAnimTotalFrameLimit = 800;
    fromServer.version = VersionModel{AppVersionModel{42, "4.2"}};
    fromServer.categories = {CorvaneCategoryModel{"c1", "Coding", "coding", {CorvaneSubcategoryModel{"s1", "Loops", "loops"}}}};
    fromServer.platform = PlatformModel{"2.1"};

    struct Row {
        const char* what;
        QString configServer;
        bool withCopy;
        bool failed;
        std::optional<CloudConfigModel> kept;
    };
    // Failure is reported only where neither a usable reply nor a copy exists. The array row is
    // the odd one: it succeeds, yet holds nothing although the copy is there.
    const Row rows[] = {
        {"an object", address("/object"), true, false, fromServer},
        {"an array", address("/array"), true, false, std::nullopt},
        {"not JSON", address("/broken"), true, false, copy},
        {"status 500", address("/failing"), true, false, copy},
        {"a closed port", QString("http://127.0.0.1:%1/").arg(closedPort), true, false, copy},
        {"no reply in time", QString("http://127.0.0.1:%1/").arg(silent.serverPort()), true, false, copy},
        {"status 500 without a copy", address("/failing"), false, true, std::nullopt},
        {"an object without a copy", address("/object"), false, false, fromServer},
        {"no address without a copy", "", false, true, std::nullopt},
    };
    for (const Row& row : rows) {
        silentRequests = 0;
        pointAt(row.configServer);
        if (row.withCopy)
            writeBundleFile("cloud-copy.json", shippedCopy);
        else
            removeBundleFile("cloud-copy.json");
        // A new manager for each row, made after the files are in place, so no document carries
        // over from the row before.
        ConfigManager config;
        const WarningCapture warnings;
        const Outcome outcome = download(config);
        EXPECT_EQ(outcome.failed, row.failed) << row.what;
        EXPECT_EQ(outcome.kept, row.kept) << row.what;
    }
}

// A failed download after a good one replaces the good document with the shipped copy; a
// download started later wins over one that ends after it.
TEST_F(CloudConfigTest, TheLatestDownloadDecidesTheDocument) {
    writeBundleFile("cloud-copy.json", shippedCopy);
    pointAt(address("/object"));
    ConfigManager config;
    ASSERT_FALSE(download(config).failed);
    EXPECT_EQ(config.cloudConfigModel()->videoLength, 5u);
    // Redirects the same manager, which still holds the document with 5; reading 2 afterwards
    // shows that the fallback replaced it.
    config.setConfigModel(ConfigModel::fromJson(entryFor("Production", "https://api.example.invalid/", address("/failing"))));
    ASSERT_FALSE(download(config).failed);
    EXPECT_EQ(config.cloudConfigModel()->videoLength, 2u);

    config.setConfigModel(ConfigModel::fromJson(entryFor("Production", "x", QString("http://127.0.0.1:%1/").arg(silent.serverPort()))));
    QFuture<void> slow = config.downloadConfig();
    // Waits until the slow request has reached the silent server, so that the change of address
    // below cannot affect it.
    spinUntil([&] { return silentRequests > 0; });
    config.setConfigModel(ConfigModel::fromJson(entryFor("Production", "x", address("/object"))));
    QFuture<void> quick = config.downloadConfig();
    spinUntil([&] { return quick.isFinished(); });
    // Expires the slow download after the quick one has stored its document. Had its fallback been
    // kept, videoLength would be 2 again.
    queue.advance(60s);
    spinUntil([&] { return slow.isFinished(); });
    EXPECT_EQ(config.cloudConfigModel()->videoLength, 5u);
}

// Calls the loader directly, without a download. The empty entry stands for a missing file, and
// each turn captures warnings afresh, so exactly one is expected per load.
TEST_F(CloudConfigTest, MissingOrMalformedShippedCopyGivesNoDocumentAndOneLogLine) {
    pointAt(address("/failing"));
    const ConfigManager config;
    for (const QByteArray& content : {QByteArray(), QByteArray("[\"not an object\"]"), QByteArray("{broken")}) {
        if (content.isEmpty())
            removeBundleFile("cloud-copy.json");
        else
            writeBundleFile("cloud-copy.json", content);
        const WarningCapture warnings;
        EXPECT_EQ(config.loadEmbeddedConfigFile(), std::nullopt) << content.constData();
        EXPECT_EQ(warnings.warnings().size(), 1) << content.constData();
    }
}

// The values derived from the document, with and without one.
TEST_F(CloudConfigTest, LimitsAndVersionTestsReadTheDocumentOrTheirDefaults) {
    pointAt(address("/object"));
    ConfigManager config;
    // No download has run, so these are the values used without a document; any version code then
    // counts as the latest.
    EXPECT_EQ(config.maxFramesPerAnimation(), 600u);
    EXPECT_EQ(config.maxTotalFrames(), 1000u);
    EXPECT_TRUE(config.hasLatestVersion(0));
    EXPECT_FALSE(config.isEqualOrGreaterThanRequiredVersion());

    CloudConfigModel document;
    // A limit of 0 in a document is taken as it is and does not bring back the default of 600.
    document.matrixAnimFrameLimit = 0;
    document.matrixAnimTotalFrameLimit = 20;
    document.version = VersionModel{AppVersionModel{42, "4.2"}};
    config.setCloudConfigModel(document);
    EXPECT_EQ(config.maxFramesPerAnimation(), 0u);
    EXPECT_EQ(config.maxTotalFrames(), 20u);
    EXPECT_FALSE(config.hasLatestVersion(41));
    EXPECT_TRUE(config.hasLatestVersion(42));
    EXPECT_TRUE(config.hasLatestVersion(43));

    // Parts compare as numbers, since as text "10.1" would sort below "2.0.0". A missing part
    // counts as lower, so "2.0" falls short where "2.0.0" passes.
    const std::pair<std::optional<QString>, bool> versions[] = {
        {"2.0.0", true}, {"10.1", true}, {"2.0.1", true}, {"2.0", false}, {"1.9.9", false}, {"", false}, {std::nullopt, false}};
    for (const auto& [version, atLeast] : versions) {
        document.platform = version ? std::optional(PlatformModel{*version}) : std::nullopt;
        config.setCloudConfigModel(document);
        EXPECT_EQ(config.isEqualOrGreaterThanRequiredVersion(), atLeast) << version.value_or("(no platform)").toStdString();
    }
}

// Numbers must be whole and non-negative to be read: "5", -3 and 2.5 all give 0. The list entry
// that is no object is dropped, while the one with a numeric id stays with an empty identifier.
TEST(CloudConfigModel, WrongTypesReadAsZeroOrEmptyAndOnlyObjectsMap) {
    const auto model = CloudConfigModel::fromJson(QJsonDocument::fromJson(R"({"video_length": "5", "matrix_anim_frame_limit": -3,
        "matrix_anim_total_frame_limit": 2.5, "version": [], "corvane": [{"id": 7, "title": "T"}, "x"],
        "platform": {"api_version": 2}})").object());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->videoLength, 0u);
    EXPECT_EQ(model->matrixAnimFrameLimit, 0u);
    EXPECT_EQ(model->matrixAnimTotalFrameLimit, 0u);
    EXPECT_FALSE(model->version);
    ASSERT_EQ(model->categories.size(), 1);
    EXPECT_EQ(model->categories[0].identifier, "");
    EXPECT_EQ(model->categories[0].title, "T");
    EXPECT_EQ(model->platform->apiVersion, "");
    EXPECT_FALSE(CloudConfigModel::fromJson(QJsonValue(QJsonArray{1})));
    EXPECT_FALSE(CloudConfigModel::fromJson(QJsonValue("text")));
    // Unlike video_length, the version code also accepts a number written as text.
    EXPECT_EQ(AppVersionModel::fromJson(QJsonObject{{"code", "17"}}).code, 17);
}

}  // namespace
