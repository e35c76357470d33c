#include "app/shell/startup/SingleInstance.h"

#include "tests/support/SpinUntil.h"

#include "app/shell/startup/InstanceMessage.h"
#include "link/platform/ManualQueue.h"

#include <QLocalSocket>
#include <QTemporaryDir>

#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// A running instance on a socket in a folder of the test's own, and what it received.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainQueue::install(&queue);
        QObject::connect(&running, &SingleInstance::urlsReceived, [this](const QStringList& urls) { received.append(urls); });
    }
    void TearDown() override { MainQueue::install(nullptr); }

    // Sends `bytes` as a peer would and answers what came back before the instance let go.
    QByteArray send(const QByteArray& bytes) {
        QLocalSocket peer;
        peer.connectToServer(running.serverPath());
        EXPECT_TRUE(peer.waitForConnected(3000));
        peer.write(bytes);
        QByteArray answer;
        test::spinUntil([&] {
            answer += peer.readAll();
            return peer.state() == QLocalSocket::UnconnectedState;
        });
        return answer + peer.readAll();
    }

    ManualQueue queue;
    QTemporaryDir folder;
    SingleInstance running{folder.filePath("kuldar-quev.socket")};
    QList<QStringList> received;
};

}  // namespace

TEST_F(SingleInstanceTest, TheFirstStartRunsAndHearsTheUrlsOfLaterStarts) {
    ASSERT_EQ(running.start({}), SingleInstance::Role::Running);
    const QStringList urls{"file:///tmp/a.lab", "kuldar-quev://h/remixes/1"};
    EXPECT_EQ(send(InstanceMessage::encode(urls)), "ok\n");
    EXPECT_EQ(received, (QList<QStringList>{urls}));
}

// A broken or oversized message is ignored: no URLs, no confirmation, and the instance goes on.
TEST_F(SingleInstanceTest, MalformedMessagesAreIgnored) {
    ASSERT_TRUE(running.listen());
    for (const QByteArray& bytes : {QByteArray("not json\n"), QByteArray(R"({"open": [1]})" "\n"),
                                    QByteArray(InstanceMessage::maximumSize + 10, 'x')})
        EXPECT_EQ(send(bytes), "") << bytes.left(20).toStdString();
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(send(InstanceMessage::encode({"file:///tmp/b.lab"})), "ok\n");
    EXPECT_EQ(received.size(), 1);
}

// A peer that connects and says nothing is let go after a while.
TEST_F(SingleInstanceTest, ASilentPeerIsLetGo) {
    ASSERT_TRUE(running.listen());
    QLocalSocket peer;
    peer.connectToServer(running.serverPath());
    ASSERT_TRUE(peer.waitForConnected(3000));
    test::spinUntil([&] { return queue.pendingCount() > 0; });
    queue.advance(std::chrono::seconds(3));
    test::spinUntil([&] { return peer.state() == QLocalSocket::UnconnectedState; });
    EXPECT_EQ(peer.state(), QLocalSocket::UnconnectedState);
}

// An instance that crashed left its socket file behind; nobody answers on it, so the next start
// takes its place.
TEST_F(SingleInstanceTest, ASocketLeftByACrashedInstanceIsReplaced) {
    const QByteArray path = running.serverPath().toUtf8();
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    ASSERT_TRUE(QFile::exists(running.serverPath()));
    EXPECT_EQ(running.start({"file:///tmp/a.lab"}), SingleInstance::Role::Running);
    EXPECT_EQ(send(InstanceMessage::encode({})), "ok\n");
}

// Something that holds the socket but lets the message go unanswered (an instance that broke off)
// keeps its socket: the new start runs on its own instead of taking it.
TEST_F(SingleInstanceTest, AnUnansweringHolderKeepsItsSocket) {
    const QByteArray path = running.serverPath().toUtf8();
    const int holder = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    std::thread hangUp([holder] {
        const int peer = ::accept(holder, nullptr, nullptr);
        char byte = 0;
        while (::read(peer, &byte, 1) == 1 && byte != '\n') {
        }
        ::close(peer);
    });
    EXPECT_EQ(running.start({"file:///tmp/a.lab"}), SingleInstance::Role::Unavailable);
    hangUp.join();
    QLocalSocket probe;
    probe.connectToServer(running.serverPath());
    EXPECT_TRUE(probe.waitForConnected(3000)) << "the holder's socket is still in place";
    ::close(holder);
}
