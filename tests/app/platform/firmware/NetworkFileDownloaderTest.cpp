/*
 * Downloads from real servers on the loopback address and checks the answer, the written file and
 * that a failure leaves no file in the folder. One server answers with a body, an error or a
 * redirect; the other accepts connections and stays silent. Network traffic moves with the Qt
 * event loop, while the stall time runs on a manual queue installed as the main queue, so a test
 * has to drive both.
 */
#include "app/platform/firmware/NetworkFileDownloader.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/SpinUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace kuldar;
using namespace std::chrono_literals;
using kuldar::test::spinUntil;

namespace {

// A loopback file server, and a socket server that takes requests and never answers.
class NetworkFileDownloaderTest : public testing::Test {
protected:
    void SetUp() override {
        MainQueue::install(&queue);
        server.route("/firmware.zip", [this] { return QHttpServerResponse("application/zip", body); });
        server.route("/missing", [] { return QHttpServerResponse("text/plain", "gone", QHttpServerResponse::StatusCode::NotFound); });
        server.route("/moved", [this] {
            QHttpServerResponse response(QHttpServerResponse::StatusCode::Found);
            // The address is built when the request comes in, as the port is not known until the
            // server listens below.
            response.setHeader("Location", url("/firmware.zip").toEncoded());
            return response;
        });
        // No port is asked for, so the system picks a free one; 0 would mean that listening
        // failed.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_GT(port, 0);
        ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    }
    // Clears the shared pointer while the queue it points to still exists.
    void TearDown() override { MainQueue::install(nullptr); }

    QUrl url(const QString& path) const { return QUrl(QString("http://127.0.0.1:%1%2").arg(port).arg(path)); }
    std::filesystem::path destination() const { return (folder.path() + "/download-1/firmware.zip").toStdString(); }

    // The downloader's answer, waited for on the event loop and the main queue.
    std::optional<bool> fetch(NetworkFileDownloader& downloader, const std::string& address) {
        // The destination's folder is made first; the downloader is handed a path whose parent
        // exists.
        QDir().mkpath(folder.path() + "/download-1");
        std::optional<bool> answer;
        downloader.download(address, destination(), [&answer](bool downloaded) { answer = downloaded; });
        spinUntil([&] {
            // The manual queue runs nothing by itself, so each turn of the wait also works off
            // what is due on it.
            queue.runUntilIdle();
            return answer.has_value();
        });
        return answer;
    }
    // Hidden files are listed too, so a partial download under a dotted name would be noticed.
    QStringList leftInFolder() const { return QDir(folder.path() + "/download-1").entryList(QDir::Files | QDir::Hidden); }

    ManualQueue queue;
    QHttpServer server;
    quint16 port = 0;
    QTcpServer silent;
    QTemporaryDir folder;
    // 300 * 1024 + 3 = 307203 bytes, far beyond the limit of 1024 that the failure test sets.
    QByteArray body = QByteArray(300 * 1024, 'f') + "end";
};

TEST_F(NetworkFileDownloaderTest, WritesTheWholeBodyToTheDestination) {
    NetworkFileDownloader downloader;
    EXPECT_EQ(fetch(downloader, url("/firmware.zip").toString().toStdString()), true);
    QFile file(QString::fromStdString(destination().string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);
    // A redirect to an address as safe is followed.
    EXPECT_EQ(fetch(downloader, url("/moved").toString().toStdString()), true);
}

TEST_F(NetworkFileDownloaderTest, AFailedDownloadLeavesNothingBehind) {
    NetworkFileDownloader small(1024);
    const std::string addresses[] = {
        url("/missing").toString().toStdString(),
        url("/firmware.zip").toString().toStdString(),  // beyond the largest file
        "http://127.0.0.1:1/closed",
        "file:///etc/hostname",
        "ftp://127.0.0.1/firmware.zip",
        "not an address",
    };
    // The same downloader serves every address in turn, so one failure must not keep the next
    // download from answering.
    for (const std::string& address : addresses) {
        EXPECT_EQ(fetch(small, address), false) << address;
        EXPECT_EQ(leftInFolder(), QStringList()) << address;
    }
}

TEST_F(NetworkFileDownloaderTest, AServerThatStallsFailsAfterTheStallTime) {
    NetworkFileDownloader downloader(NetworkFileDownloader::defaultLargestFile, 30s);
    QDir().mkpath(folder.path() + "/download-1");
    std::optional<bool> answer;
    downloader.download(QString("http://127.0.0.1:%1/firmware.zip").arg(silent.serverPort()).toStdString(), destination(),
                        [&answer](bool downloaded) { answer = downloaded; });
    // The stall time is not moved on until the connection has arrived, so the request is under way
    // by then.
    spinUntil([&] { return silent.hasPendingConnections(); });
    queue.advance(29s);
    // Gives an answer that came too early the chance to arrive before the check. At 29 of 30
    // seconds there must be none; the next second completes the time.
    QCoreApplication::processEvents();
    EXPECT_FALSE(answer);
    queue.advance(1s);
    spinUntil([&] { return answer.has_value(); });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(leftInFolder(), QStringList());
}

TEST_F(NetworkFileDownloaderTest, ADestroyedDownloaderAnswersNothingAndLeavesNothing) {
    // Declared outside the block, so that a late callback would still write to a living variable
    // and be seen.
    bool answered = false;
    {
        NetworkFileDownloader downloader;
        QDir().mkpath(folder.path() + "/download-1");
        downloader.download(QString("http://127.0.0.1:%1/firmware.zip").arg(silent.serverPort()).toStdString(), destination(),
                            [&answered](bool) { answered = true; });
        spinUntil([&] { return silent.hasPendingConnections(); });
    }
    // The downloader was destroyed in the middle of its request. Moving the queue on by ten
    // minutes would run a delayed task it had left there for that time.
    queue.advance(10min);
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
    EXPECT_EQ(leftInFolder(), QStringList());
}

}  // namespace
