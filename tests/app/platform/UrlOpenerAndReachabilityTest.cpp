#include "app/platform/NotificationCenter.h"
#include "app/platform/Reachability.h"
#include "app/platform/UrlOpener.h"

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
    UrlOpener::install(nullptr);
    EXPECT_EQ(recording.opened, QList<QUrl>({QUrl("https://example.org")}));
    EXPECT_NE(&UrlOpener::shared(), &recording);
}

TEST(Reachability, ChangesAreAnnouncedOnceEach) {
    Reachability& reachability = Reachability::shared();
    reachability.update(Reachability::State::Online);
    QList<bool> heard;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(Reachability::changedNotification, &context,
                                                    [&](const Notification& n) { heard << n.userInfo.value("reachable").toBool(); });
    reachability.update(Reachability::State::Disconnected);
    reachability.update(Reachability::State::Disconnected);
    EXPECT_FALSE(reachability.isReachable());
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
