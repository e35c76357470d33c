/*
 * Covers which links may be handed to the desktop, how a failed hand-over is reported, and how the
 * network state is announced and bypassed for local hosts. The opener, its failure handler and the
 * reachability object are shared by the whole process, so the tests here put them into a known
 * state first or take their own replacements out again.
 */
#include "app/platform/DesktopOpenProcess.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/Reachability.h"
#include "app/platform/UrlOpener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace kuldar;

TEST(UrlOpener, OnlyWebAndMailLinksLeaveTheApplication) {
    EXPECT_TRUE(SystemUrlOpener::isAllowed(QUrl("https://example.org/terms")));
    EXPECT_TRUE(SystemUrlOpener::isAllowed(QUrl("mailto:help@example.org")));
    EXPECT_FALSE(SystemUrlOpener::isAllowed(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(SystemUrlOpener::isAllowed(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(SystemUrlOpener().open(QUrl("file:///tmp")));
}

TEST(UrlOpener, TestsReplaceTheSystemsOpener) {
    struct Recording : UrlOpener {
        QList<QUrl> opened;
        bool open(const QUrl& url) override {
            opened.append(url);
            return true;
        }
    } recording;
    UrlOpener::install(&recording);
    EXPECT_TRUE(UrlOpener::shared().open(QUrl("https://example.org")));
    // The recording opener lives on this test's stack, so it is taken out before it goes;
    // installing null brings back another opener, as the last check shows.
    UrlOpener::install(nullptr);
    EXPECT_EQ(recording.opened, QList<QUrl>({QUrl("https://example.org")}));
    EXPECT_NE(&UrlOpener::shared(), &recording);
}

// The desktop's opener tells that it found no browser only by how it ends: a failing opener is
// heard, after the open has already answered. One that cannot start at all answers at once.
TEST(UrlOpener, AnOpenerThatEndsInFailureIsHeardLater) {
    QList<QUrl> failed;
    UrlOpener::onFailure([&](const QUrl& url) { failed.append(url); });
    // The standard "false" command starts normally and exits with a failure, whatever its
    // arguments: just the case of an opener that runs but cannot open.
    const QString failing = QStandardPaths::findExecutable(QStringLiteral("false"));
    ASSERT_FALSE(failing.isEmpty());
    EXPECT_TRUE(DesktopOpenProcess::start(failing, QUrl("https://example.org/help")));
    EXPECT_TRUE(failed.isEmpty()) << "told only as it ends";
    // The end of the process is noticed through the event loop, so the loop must turn here. It
    // waits in slices of up to 50 ms and gives up after 30 seconds.
    for (QDeadlineTimer deadline(30000); failed.isEmpty() && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(failed, QList<QUrl>({QUrl("https://example.org/help")}));

    EXPECT_FALSE(DesktopOpenProcess::start(QStringLiteral("/nonexistent/opener"), QUrl("https://example.org")));
    // The handler refers to this test's local list and must not outlive it.
    UrlOpener::onFailure({});
}

TEST(Reachability, ChangesAreAnnouncedOnceEach) {
    Reachability& reachability = Reachability::shared();
    // The object is shared, so a known state is set before observing; whatever was left there
    // earlier cannot add to the list.
    reachability.update(Reachability::State::Online);
    QList<bool> heard;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(Reachability::changedNotification, &context,
                                                    [&](const Notification& n) { heard << n.userInfo.value("reachable").toBool(); });
    reachability.update(Reachability::State::Disconnected);
    reachability.update(Reachability::State::Disconnected);
    EXPECT_FALSE(reachability.isReachable());
    // Unknown counts as reachable. From Online, the updates Disconnected, Disconnected, Unknown
    // give false, nothing, true.
    reachability.update(Reachability::State::Unknown);
    EXPECT_TRUE(reachability.isReachable());
    EXPECT_EQ(heard, QList<bool>({false, true}));
}

// A service on this machine or its own link answers without a network connection.
TEST(Reachability, LoopbackAndLinkLocalHostsAreLocal) {
    for (const char* local : {"127.0.0.1", "127.8.9.10", "::1", "localhost", "LocalHost", "school.localhost", "169.254.3.4", "fe80::1"})
        EXPECT_TRUE(Reachability::isLocalHost(local)) << local;
    for (const char* remote : {"api.kuldar.example", "10.0.0.5", "192.168.1.2", "8.8.8.8", "2001:db8::1", "localhost.example", ""})
        EXPECT_FALSE(Reachability::isLocalHost(remote)) << remote;
}
