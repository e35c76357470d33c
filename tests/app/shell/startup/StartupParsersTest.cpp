/*
 * Checks the two text formats a start reads: command-line arguments turned into URLs, and a
 * newline-ended JSON message that carries a list of URLs and a flag for more to come. Messages are
 * encoded and decoded again, and a long list is split into parts whose lists must join back in
 * order.
 */
#include "app/shell/startup/InstanceMessage.h"
#include "app/shell/startup/LaunchArguments.h"


#include <gtest/gtest.h>

using namespace kuldar;

TEST(LaunchArguments, UrlsStayFilesBecomeAbsoluteFileUrls) {
    // Six arguments go in and five URLs come out, as the empty one is dropped. A relative name is
    // resolved against the given folder, and `C:drive.lab` counts as such a name, not as a URL
    // with the scheme `C`.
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
    EXPECT_EQ(InstanceMessage::decode(line)->urls, urls);
    EXPECT_FALSE(InstanceMessage::decode(line)->more);
    EXPECT_TRUE(InstanceMessage::decode(InstanceMessage::encode(urls, true))->more);
    EXPECT_EQ(InstanceMessage::decode(R"({"open": []})")->urls, QStringList{});
    // The last entry is valid JSON after its leading spaces, so only the size limit can reject it.
    // One wrong element, or a `more` that is not a boolean, fails the whole message.
    const QByteArray malformed[] = {"", "not json", "[]", R"({"open": "file:///a.lab"})", R"({"open": ["a", 3]})",
                                    R"({"other": []})", R"({"open": [], "more": 1})",
                                    QByteArray(InstanceMessage::maximumSize + 1, ' ') + R"({"open": []})"};
    for (const QByteArray& message : malformed) EXPECT_FALSE(InstanceMessage::decode(message)) << message.left(40).toStdString();
}

// Parts never pass the limit, carry every URL that fits a line in order, and leave out only
// what cannot fit a line by itself.
TEST(InstanceMessage, PartsHoldEveryUrlThatFitsInOrder) {
    const QString huge = "kuldar-quev://h/" + QString(InstanceMessage::maximumSize, 'x');
    // The prefix has 8 characters, so this URL takes maximumSize - 32 bytes and leaves 32 for the
    // JSON around it and the newline.
    const QString nearlyWhole = "file:///" + QString(InstanceMessage::maximumSize - 40, 'y');
    QStringList urls{"file:///tmp/a.lab", huge, nearlyWhole};
    // JSON escapes each quote with a backslash, so these URLs grow when encoded; a split that
    // counted their plain length could pass the limit.
    for (int index = 0; index < 2000; ++index) urls.append(QString("file:///tmp/\"quoted\" %1.lab").arg(index));
    QStringList leftOut;
    const QList<QByteArray> parts = InstanceMessage::encodeInParts(urls, &leftOut);
    EXPECT_EQ(leftOut, QStringList{huge});
    QStringList carried;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        EXPECT_LE(parts[index].size(), InstanceMessage::maximumSize);
        const auto part = InstanceMessage::decode(parts[index]);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->more, index + 1 < parts.size());
        carried.append(part->urls);
    }
    urls.removeAll(huge);
    EXPECT_EQ(carried, urls);
    EXPECT_EQ(InstanceMessage::encodeInParts({}), QList<QByteArray>{InstanceMessage::encode({})});
}


