#include "app/shell/startup/InstanceMessage.h"
#include "app/shell/startup/LaunchArguments.h"
#include "app/shell/startup/LeastDeepLinkImporter.h"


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

TEST(LeastDeepLinkImporter, ClassifiesProgramAndActivityLinks) {
    struct Case {
        const char* url;
        LeastDeepLinkImporter::ContentType type;
        const char* identifier;
    };
    const Case cases[] = {
        {"https://www.example.org/remixes/1234-drive-a-square", LeastDeepLinkImporter::Program, "1234"},
        {"kuldar-quev://www.example.org/remixes/1234-drive-a-square", LeastDeepLinkImporter::Program, "1234"},
        {"https://www.example.org/remixes/12-34", LeastDeepLinkImporter::Program, "12-34"},
        {"kuldar-quev://www.example.org/remixes/12-34", LeastDeepLinkImporter::Program, "12"},
        {"kuldar-quev://www.example.org/vorins/drive/i2f-4rst-steps", LeastDeepLinkImporter::Activity, "2"},
        {"https://www.example.org/vorins/maze/77", LeastDeepLinkImporter::Activity, "77"},
        {"https://www.example.org/remixes/1234/", LeastDeepLinkImporter::None, ""},
        {"https://www.example.org/vorins/77", LeastDeepLinkImporter::None, ""},
        {"https://www.example.org/remixes/square", LeastDeepLinkImporter::None, ""},
        {"file:///tmp/remixes/12.lab", LeastDeepLinkImporter::None, ""},
    };
    LeastDeepLinkImporter importer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(importer.parseDeepLink(QUrl(c.url)), c.type != LeastDeepLinkImporter::None);
        EXPECT_EQ(importer.contentType(), c.type);
        EXPECT_EQ(importer.hasDeepLink(), c.type != LeastDeepLinkImporter::None);
        EXPECT_EQ(importer.contentIdentifier(), c.identifier);
    }
}

