#include "app/content/records/MessageModel.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kuldar;

TEST(MessageModelTest, ReadsTitleBodyAndLinkOfTheServicesRecord) {
    const auto message = MessageModel::fromJson(QJsonObject{
        {"id", 7}, {"title", "New sensors"}, {"body", "Record them."}, {"link", "https://news.example.org/7"}});
    EXPECT_EQ(message->title(), "New sensors");
    EXPECT_EQ(message->body(), "Record them.");
    EXPECT_EQ(message->url(), QUrl("https://news.example.org/7"));

    const auto bare = MessageModel::fromJson(QJsonObject{{"title", 3}, {"link", "http://bad host/ x"}});
    EXPECT_EQ(bare->title(), std::nullopt) << "a number is no title";
    EXPECT_EQ(bare->body(), std::nullopt);
    EXPECT_EQ(bare->url(), std::nullopt) << "an invalid address is no link";

    MessageModel made;
    made.setUrl(QUrl("https://news.example.org/8"));
    EXPECT_EQ(made.url(), QUrl("https://news.example.org/8"));
    made.setUrl(std::nullopt);
    EXPECT_EQ(made.url(), std::nullopt);
}
