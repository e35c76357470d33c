#include "app/shell/startup/SingleInstance.h"

#include "tests/support/SpinUntil.h"

#include "app/shell/startup/InstanceMessage.h"
#include "link/platform/ManualQueue.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <future>
#include <optional>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace kuldar;
using namespace std::chrono_literals;

namespace {

// A process of this user listening at `path` with no application behind it: it takes each
// connection, reads one line, then hangs up without a word (`answers` = 0), or answers "ok" once
// `answers` connections have been hung up on.
class BareHolder {
public:
    BareHolder(const QString& path, int hangUps) : descriptor_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path - 1);
        QFile::remove(path);
        EXPECT_EQ(::bind(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(descriptor_, 4), 0);
        thread_ = std::thread([this, hangUps] {
            for (int connection = 0;; ++connection) {
                const int peer = ::accept(descriptor_, nullptr, nullptr);
                if (peer < 0) return;
                char byte = 0;
                while (::read(peer, &byte, 1) == 1 && byte != '\n') {
                }
                if (hangUps >= 0 && connection >= hangUps) {
                    (void)!::write(peer, "ok\n", 3);
                    ::close(peer);
                    return;
                }
                ::close(peer);
            }
        });
    }
    ~BareHolder() {
        ::shutdown(descriptor_, SHUT_RDWR);
        ::close(descriptor_);
        thread_.join();
    }

    static constexpr int neverAnswers = -1;

private:
    int descriptor_;
    std::thread thread_;
};

// The runtime folder Qt gives the application while $XDG_RUNTIME_DIR names `folder`.
QString runtimeFolderQtGives(const QString& folder) {
    const std::optional<QByteArray> before =
        qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? std::optional(qgetenv("XDG_RUNTIME_DIR")) : std::nullopt;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    const QString given = InstancePlaces::defaultRuntimeFolder();
    if (before)
        qputenv("XDG_RUNTIME_DIR", *before);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    return given;
}

// The running instance over a data and a runtime folder of the test's own, and what it received.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainQueue::install(&queue);
        ASSERT_TRUE(QDir().mkpath(runtime));
        QObject::connect(&running, &SingleInstance::urlsReceived, [this](const QStringList& urls) { received.append(urls); });
    }
    void TearDown() override { MainQueue::install(nullptr); }

    // A later start of its own process, in a thread of its own while this one answers.
    SingleInstance::Role later(const QStringList& urls, const InstancePlaces& places, SingleInstance::Patience patience = {}) {
        std::atomic<bool> done = false;
        SingleInstance::Role role = SingleInstance::Role::Running;
        std::thread start([&] {
            SingleInstance instance(places, patience);
            role = instance.start(urls);
            done = true;
        });
        test::spinUntil([&] { return done.load(); });
        start.join();
        return role;
    }
    SingleInstance::Role later(const QStringList& urls) { return later(urls, places); }

    // Sends `bytes` as a peer would and answers what came back before the instance let go.
    QByteArray send(const QByteArray& bytes) {
        QLocalSocket peer;
        peer.connectToServer(places.socketPath());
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
    QString runtime = folder.filePath("run");
    InstancePlaces places{folder.filePath("data"), runtime};
    SingleInstance running{places};
    QList<QStringList> received;
};

}  // namespace

TEST_F(SingleInstanceTest, TheFirstStartRunsAndHearsTheUrlsOfLaterStarts) {
    ASSERT_EQ(running.start({}), SingleInstance::Role::Running);
    const QStringList urls{"file:///tmp/a.lab", "kuldar-quev://h/remixes/1"};
    EXPECT_EQ(later(urls), SingleInstance::Role::Forwarded);
    EXPECT_EQ(received, (QList<QStringList>{urls}));
}

// Files and links too many for one message go in parts, and open together, in their order.
TEST_F(SingleInstanceTest, AHandOverTooLongForOneMessageGoesInPartsAndOpensTogether) {
    ASSERT_EQ(running.start({}), SingleInstance::Role::Running);
    QStringList urls;
    for (int index = 0; index < 3000; ++index) urls.append(QString("file:///home/learner/programs/Square number %1.lab").arg(index));
    ASSERT_GT(InstanceMessage::encodeInParts(urls).size(), 2);
    EXPECT_EQ(later(urls), SingleInstance::Role::Forwarded);
    EXPECT_EQ(received, (QList<QStringList>{urls}));
}

// A broken or oversized message, or a hand-over in parts cut short, is ignored: no URLs, and the
// instance goes on.
TEST_F(SingleInstanceTest, MalformedMessagesAreIgnored) {
    ASSERT_EQ(running.start({}), SingleInstance::Role::Running);
    const QByteArray cutShort = InstanceMessage::encode({"file:///tmp/a.lab"}, true);
    for (const QByteArray& bytes : {QByteArray("not json\n"), QByteArray(R"({"open": [1]})" "\n"),
                                    QByteArray(R"({"open": [], "more": "yes"})" "\n"), QByteArray(InstanceMessage::maximumSize + 10, 'x')})
        EXPECT_EQ(send(bytes), "") << bytes.left(20).toStdString();
    send(cutShort + "not json\n");
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(send(InstanceMessage::encode({"file:///tmp/b.lab"})), "ok\n");
    EXPECT_EQ(received.size(), 1);
}

// A peer that connects and says nothing, or stops between parts, is let go after a while.
TEST_F(SingleInstanceTest, ASilentPeerIsLetGo) {
    ASSERT_EQ(running.start({}), SingleInstance::Role::Running);
    for (const QByteArray& said : {QByteArray(), InstanceMessage::encode({"file:///tmp/a.lab"}, true)}) {
        QLocalSocket peer;
        peer.connectToServer(places.socketPath());
        ASSERT_TRUE(peer.waitForConnected(3000));
        peer.write(said);
        const std::size_t waiting = queue.pendingCount() + (said.isEmpty() ? 1 : 2);
        test::spinUntil([&] { return queue.pendingCount() >= waiting; });
        queue.advance(3s);
        test::spinUntil([&] { return peer.state() == QLocalSocket::UnconnectedState; });
        EXPECT_EQ(peer.state(), QLocalSocket::UnconnectedState);
    }
    EXPECT_TRUE(received.isEmpty());
}

// While the running instance has not begun listening (it is still starting), a later start waits
// for it instead of opening a second window on the same stores.
TEST_F(SingleInstanceTest, ALaterStartWaitsForTheRunningOneToListen) {
    QLockFile held(places.lockPath());
    ASSERT_TRUE(QDir().mkpath(places.dataFolder()));
    ASSERT_TRUE(held.tryLock(0));
    std::atomic<bool> done = false;
    SingleInstance::Role role = SingleInstance::Role::Running;
    std::thread start([&] {
        SingleInstance instance(places);
        role = instance.start({"file:///tmp/a.lab"});
        done = true;
    });
    InstanceListener listener;
    QObject::connect(&listener, &InstanceListener::urlsReceived, [this](const QStringList& urls) { received.append(urls); });
    ASSERT_TRUE(listener.listen(places.socketPath()));
    ASSERT_TRUE(places.recordAddress(places.socketPath()));
    test::spinUntil([&] { return done.load(); });
    start.join();
    EXPECT_EQ(role, SingleInstance::Role::Forwarded);
    EXPECT_EQ(received, (QList<QStringList>{{"file:///tmp/a.lab"}}));
}

// An instance that runs but does not take the hand-over in time (busy, or broken off) keeps its
// socket and its stores to itself: the later start quits and says the application is running.
// One that lets a first try go unanswered is tried again.
TEST_F(SingleInstanceTest, ALaterStartNeverRunsBesideTheRunningOne) {
    QLockFile held(places.lockPath());
    ASSERT_TRUE(QDir().mkpath(places.dataFolder()));
    ASSERT_TRUE(held.tryLock(0));
    const SingleInstance::Patience brief{300ms, 20ms};
    EXPECT_EQ(later({"file:///tmp/a.lab"}, places, brief), SingleInstance::Role::AlreadyRunning) << "no address yet";
    const QString socket = places.socketPath();
    ASSERT_TRUE(places.recordAddress(socket));
    EXPECT_EQ(later({"file:///tmp/a.lab"}, places, brief), SingleInstance::Role::AlreadyRunning) << "nobody listening";
    {
        BareHolder holder(socket, BareHolder::neverAnswers);
        EXPECT_EQ(later({"file:///tmp/a.lab"}, places, brief), SingleInstance::Role::AlreadyRunning) << "never answers";
        QLocalSocket probe;
        probe.connectToServer(socket);
        EXPECT_TRUE(probe.waitForConnected(3000)) << "the holder's socket is still in place";
    }
    BareHolder slow(socket, 1);
    EXPECT_EQ(later({"file:///tmp/a.lab"}, places), SingleInstance::Role::Forwarded) << "answers the second try";
}

// The lock and the address live in the data folder: starts given other runtime folders (one
// that Qt refused because others may enter it, so that it gave its own, or none at all) find the
// running instance all the same.
TEST_F(SingleInstanceTest, StartsWithOtherRuntimeFoldersFindTheRunningOneThroughTheDataFolder) {
    const QString other = folder.filePath("other-run");
    ASSERT_TRUE(QDir().mkpath(other));
    const QString open = folder.filePath("open-run");
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_TRUE(QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString given = runtimeFolderQtGives(runtime);
    const QString refused = runtimeFolderQtGives(open);
    ASSERT_EQ(given, runtime);
    ASSERT_NE(refused, open) << "Qt takes no runtime folder of mode 0755";
    const std::pair<QString, QString> runtimes[] = {{runtime, other}, {given, refused}, {refused, given}, {runtime, ""}, {"", runtime}};
    for (const auto& [first, second] : runtimes) {
        SCOPED_TRACE(QString("%1 then %2").arg(first, second).toStdString());
        QList<QStringList> heard;
        {
            SingleInstance instance(InstancePlaces(places.dataFolder(), first));
            QObject::connect(&instance, &SingleInstance::urlsReceived, [&](const QStringList& urls) { heard.append(urls); });
            ASSERT_EQ(instance.start({}), SingleInstance::Role::Running);
            EXPECT_EQ(later({"file:///tmp/a.lab"}, InstancePlaces(places.dataFolder(), second)), SingleInstance::Role::Forwarded);
        }
        EXPECT_EQ(heard, (QList<QStringList>{{"file:///tmp/a.lab"}}));
    }
}

// A data folder that takes no file (a read-only disk; procfs takes none, whoever asks) still keeps
// one application: the lock and the address go to the runtime folder, and a later start is handed
// over, or told the application runs when the one holding the lock does not answer.
TEST_F(SingleInstanceTest, AReadOnlyDataFolderStillKeepsOneApplication) {
    const InstancePlaces readOnly(QStringLiteral("/proc/self"), runtime);
    const QString runtimeLock = readOnly.inRuntimeFolder()->lockPath();
    ASSERT_TRUE(runtimeLock.startsWith(runtime));
    {
        QList<QStringList> heard;
        SingleInstance first(readOnly);
        QObject::connect(&first, &SingleInstance::urlsReceived, [&](const QStringList& urls) { heard.append(urls); });
        ASSERT_EQ(first.start({}), SingleInstance::Role::Running);
        EXPECT_EQ(first.places().lockPath(), runtimeLock);
        EXPECT_TRUE(QFile::exists(runtimeLock));
        EXPECT_EQ(later({"file:///tmp/a.lab"}, readOnly), SingleInstance::Role::Forwarded);
        EXPECT_EQ(heard, (QList<QStringList>{{"file:///tmp/a.lab"}}));
    }
    QLockFile held(runtimeLock);
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_EQ(later({"file:///tmp/a.lab"}, readOnly, {300ms, 20ms}), SingleInstance::Role::AlreadyRunning);
    EXPECT_FALSE(InstancePlaces(readOnly.dataFolder(), "").inRuntimeFolder()) << "without a runtime folder there is nowhere else";
}

// An instance that died left its lock, its address and its socket behind: the next start takes
// their place. An instance of another data folder is left alone.
TEST_F(SingleInstanceTest, WhatADeadInstanceLeftIsTakenOverAndOtherDataFoldersKeepTheirOwn) {
    QProcess gone;
    gone.start("true");
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    ASSERT_TRUE(QDir().mkpath(places.dataFolder()));
    QFile lock(places.lockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(deadPid) + "\nkuldar-quev\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    ASSERT_TRUE(places.recordAddress(places.socketPath()));
    BareHolder* leftOver = new BareHolder(places.socketPath(), BareHolder::neverAnswers);
    delete leftOver;  // its socket file stays, with nobody behind it
    ASSERT_TRUE(QFile::exists(places.socketPath()));

    ASSERT_EQ(running.start({}), SingleInstance::Role::Running);
    EXPECT_EQ(send(InstanceMessage::encode({"file:///tmp/a.lab"})), "ok\n");

    SingleInstance elsewhere(InstancePlaces(folder.filePath("other-data"), runtime));
    EXPECT_EQ(elsewhere.start({}), SingleInstance::Role::Running);
    EXPECT_NE(elsewhere.places().socketPath(), places.socketPath());
    EXPECT_EQ(send(InstanceMessage::encode({"file:///tmp/b.lab"})), "ok\n");
    EXPECT_EQ(received.size(), 2);
}

// The application may quit with later starts still connected, one in the middle of its hand-over
// and one whose hand-over is done but not yet let go: the listener ends without touching what it
// has already freed, and each peer sees its connection end.
TEST_F(SingleInstanceTest, AListenerEndsWithPeersStillConnected) {
    const QString path = QDir(runtime).filePath("ending.socket");
    QLocalSocket midway;
    QLocalSocket done;
    {
        InstanceListener listener;
        QObject::connect(&listener, &InstanceListener::urlsReceived, [this](const QStringList& urls) { received.append(urls); });
        ASSERT_TRUE(listener.listen(path));
        for (QLocalSocket* peer : {&midway, &done}) {
            peer->connectToServer(path);
            ASSERT_TRUE(peer->waitForConnected(3000));
        }
        midway.write(InstanceMessage::encode({"file:///tmp/a.lab"}, true));
        done.write(InstanceMessage::encode({"file:///tmp/b.lab"}));
        test::spinUntil([&] { return midway.bytesAvailable() >= 3 && !received.isEmpty(); });
        ASSERT_EQ(received, (QList<QStringList>{{"file:///tmp/b.lab"}}));
    }
    test::spinUntil([&] { return midway.state() == QLocalSocket::UnconnectedState && done.state() == QLocalSocket::UnconnectedState; });
    EXPECT_EQ(midway.state(), QLocalSocket::UnconnectedState);
    EXPECT_EQ(done.state(), QLocalSocket::UnconnectedState);
}
