#include "app/shell/startup/InstanceMessage.h"
#include "app/shell/startup/LaunchArguments.h"


#include <gtest/gtest.h>

using namespace kuldar;

TEST(LaunchArguments, UrlsStayFilesBecomeAbsoluteFileUrls) {
    EXPECT_EQ(LaunchArguments::urlsFromArguments({"kuldar-quev://h/remixes/1", "https://h/vorins/a/2", "square.lab",
                                                  "/tmp/Drive Square.lab", "", "C:drive.lab"},
                                                 "/home/learner"),
              (QStringList{"kuldar-quev://h/remixes/1", "https://h/vorins/a/2", "file:///home/learner/square.lab",
                           "file:///tmp/Drive Square.lab", "file:///home/learner/C:drive.lab"}));
    EXPECT_TRUE(LaunchArguments::isWebBrowsingActivity(QUrl("https://h/remixes/1")));
    EXPECT_FALSE(LaunchArguments::isWebBrowsingActivity(QUrl("http://h/remixes/1")));
    EXPECT_FALSE(LaunchArguments::isWebBrowsingActivity(QUrl("kuldar-quev://h/remixes/1")));
}

TEST(InstanceMessage, ReadsBackWhatItWritesAndNothingElse) {
    const QStringList urls{"file:///tmp/a.lab", "kuldar-quev://h/remixes/1", "ünïcode \"quoted\""};
    const QByteArray line = InstanceMessage::encode(urls);
    EXPECT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(line.count('\n'), 1);
    EXPECT_EQ(InstanceMessage::decode(line), urls);
    EXPECT_EQ(InstanceMessage::decode(R"({"open": []})"), QStringList{});
    const QByteArray malformed[] = {"", "not json", "[]", R"({"open": "file:///a.lab"})", R"({"open": ["a", 3]})",
                                    R"({"other": []})", QByteArray(InstanceMessage::maximumSize + 1, ' ') + R"({"open": []})"};
    for (const QByteArray& message : malformed) EXPECT_FALSE(InstanceMessage::decode(message)) << message.left(40).toStdString();
}


