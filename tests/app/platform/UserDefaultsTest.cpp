/*
 * Stores typed settings in a file within a temporary folder and reads them back, through the same
 * object and through others opened on the same path. Also checks the fallbacks for values that are
 * absent or do not convert, and the two ways in which a write is announced.
 */
#include "app/platform/NotificationCenter.h"
#include "app/platform/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using kuldar::Notification;
using kuldar::NotificationCenter;
using kuldar::UserDefaults;

TEST(UserDefaults, TypedValuesReachTheFileAtOnce) {
    QTemporaryDir folder;
    const QString path = folder.filePath("defaults.conf");
    {
        UserDefaults defaults(path);
        defaults.setBool("HasAcceptedLegalDocs", true);
        defaults.setInteger("appLaunchCount", 7);
        defaults.setDouble("volume", 0.25);
        defaults.setString("voice", "en-GB");
        defaults.setObject("list", QStringList{"a", "b"});
        // A second reader of the same file sees the values before the writer is gone.
        UserDefaults reader(path);
        EXPECT_TRUE(reader.boolValue("HasAcceptedLegalDocs"));
        EXPECT_EQ(reader.integer("appLaunchCount"), 7);
    }
    // The writer was destroyed at the end of the block above, so these values can come from
    // nowhere but the file.
    UserDefaults reopened(path);
    EXPECT_TRUE(reopened.boolValue("HasAcceptedLegalDocs"));
    EXPECT_EQ(reopened.integer("appLaunchCount"), 7);
    EXPECT_DOUBLE_EQ(reopened.doubleValue("volume"), 0.25);
    EXPECT_EQ(reopened.string("voice"), "en-GB");
    EXPECT_EQ(reopened.object("list").toStringList(), QStringList({"a", "b"}));
    reopened.remove("voice");
    // A fresh object reads the file, which shows that a removal is written out as promptly as a
    // value.
    EXPECT_FALSE(UserDefaults(path).contains("voice"));
}

TEST(UserDefaults, MissingOrForeignValuesGiveTheFallback) {
    QTemporaryDir folder;
    UserDefaults defaults(folder.filePath("defaults.conf"));
    defaults.setString("text", "not a number");
    // The key is there, but its text is not a number; the fallback is given rather than the 0 of a
    // failed conversion.
    EXPECT_EQ(defaults.integer("text", 3), 3);
    EXPECT_TRUE(defaults.boolValue("text", true));
    EXPECT_EQ(defaults.integer("absent", -1), -1);
    EXPECT_EQ(defaults.string("absent", "none"), "none");
}

TEST(UserDefaults, EveryWriteIsAnnounced) {
    QTemporaryDir folder;
    UserDefaults defaults(folder.filePath("defaults.conf"));
    int changed = 0;
    QObject::connect(&defaults, &UserDefaults::changed, [&] { ++changed; });
    QStringList keys;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(UserDefaults::didChangeNotification, &context,
                                                    [&](const Notification& n) { keys << n.userInfo.value("key").toString(); },
                                                    &defaults);
    defaults.setBool("a", true);
    defaults.remove("a");
    // One write and one removal make two announcements by signal and two by notification. No event
    // loop runs in between, so both arrive during the call.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(keys, QStringList({"a", "a"}));
}
