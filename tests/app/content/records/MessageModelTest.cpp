/*
 * Checks how announcements are read from JSON and turned into text for sharing. A single record is
 * read leniently: a field of the wrong kind is left empty and the others are kept. A list is
 * stricter, since an element that is no object fails the whole reading. Dates are plain days, held
 * as the start of that day in local time.
 */
#include "app/content/records/MessageModel.h"
#include "app/platform/json/JsonMapper.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// Builds the expected value in the machine's own time zone, so the tests do not depend on where
// they run. startOfDay also copes with days on which a clock change skips midnight.
QDateTime localMidnight(int year, int month, int day) { return QDate(year, month, day).startOfDay(Qt::LocalTime); }

}  // namespace

// The full record gives its id as a number and expects text. The bare one shows that each unusable
// field becomes nullopt by itself without spoiling the record.
TEST(MessageModelTest, ReadsEveryFieldOfTheServicesRecord) {
    const auto message = MessageModel::fromJson(QJsonObject{{"id", 7},
                                                            {"title", "New sensors"},
                                                            {"body", "Record them."},
                                                            {"link", "https://news.example.org/7"},
                                                            {"date", "2021-03-04"},
                                                            {"is_viewed", false}});
    EXPECT_EQ(message->id(), "7");
    EXPECT_EQ(message->title(), "New sensors");
    EXPECT_EQ(message->body(), "Record them.");
    EXPECT_EQ(message->url(), QUrl("https://news.example.org/7"));
    ASSERT_TRUE(message->date());
    EXPECT_EQ(*message->date(), localMidnight(2021, 3, 4));
    EXPECT_EQ(message->date()->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(MessageModel::stringFromDate(*message->date()), "2021-03-04");
    EXPECT_TRUE(message->isNew());

    const auto bare = MessageModel::fromJson(QJsonObject{{"title", 3}, {"link", "http://bad host/ x"}});
    EXPECT_EQ(bare->id(), std::nullopt);
    EXPECT_EQ(bare->title(), std::nullopt) << "a number is no title";
    EXPECT_EQ(bare->body(), std::nullopt);
    EXPECT_EQ(bare->url(), std::nullopt) << "an invalid address is no link";
    EXPECT_EQ(bare->date(), std::nullopt);
    EXPECT_FALSE(bare->isNew()) << "without is_viewed an announcement is not new";
}

// Both tables pin down the loose typing that is accepted. A record is new only when the viewed
// flag is present and reads as false.
TEST(MessageModelTest, IdsAreTextsAndTheViewedFlagIsNegated) {
    // Whole numbers become text without a decimal part, 7.5 keeps its fraction, and a very large
    // number takes exponent form. A boolean or null gives no id.
    const struct {
        QJsonValue id;
        std::optional<QString> expected;
    } ids[] = {{7, "7"}, {"7", "7"}, {"abc", "abc"}, {7.5, "7.5"}, {-3, "-3"}, {1e20, "1e+20"}, {true, std::nullopt},
               {QJsonValue::Null, std::nullopt}};
    for (const auto& [id, expected] : ids)
        EXPECT_EQ(MessageModel::fromJson(QJsonObject{{"id", id}})->id(), expected) << id.toVariant().toString().toStdString();

    // The numbers 0 and 1 work as flags. The text "false" does not: it is treated like a missing
    // flag, so the message is not new.
    const struct {
        QJsonValue viewed;
        bool isNew;
    } flags[] = {{false, true}, {true, false}, {0, true}, {1, false}, {"false", false}, {QJsonValue::Null, false}};
    for (const auto& [viewed, isNew] : flags)
        EXPECT_EQ(MessageModel::fromJson(QJsonObject{{"is_viewed", viewed}})->isNew(), isNew) << viewed.toVariant().toString().toStdString();
}

// The form is strict: four, two and two digits, and a day that exists. Times, unpadded parts, 30
// February and a number are refused. "+021-03-04" has the right length, so counting characters
// would not be enough to reject it.
TEST(MessageModelTest, OnlyAPlainDayIsADateAndTheRecordIsKeptWithoutOne) {
    for (const QJsonValue& date : {QJsonValue("2021-03-04T10:00:00Z"), QJsonValue("2021-03-04 10:00"), QJsonValue("2021-3-4"),
                                  QJsonValue("2021-02-30"), QJsonValue("+021-03-04"), QJsonValue(""), QJsonValue(20210304)}) {
        const auto message = MessageModel::fromJson(QJsonObject{{"id", 9}, {"title", "T"}, {"date", date}});
        EXPECT_EQ(message->date(), std::nullopt) << date.toVariant().toString().toStdString();
        EXPECT_EQ(message->title(), "T");
    }
    // 2020 is a leap year, so 29 February is accepted.
    EXPECT_EQ(MessageModel::dateFromString("2020-02-29"), localMidnight(2020, 2, 29));
}

// Three outcomes are kept apart: nullopt when the reply is no array, an empty list for an empty
// array, and an exception for a bad element. Text that merely looks like an array is no array.
TEST(MessageModelTest, ARepliesArrayBecomesRecordsAndAnythingElseIsNoList) {
    EXPECT_FALSE(MessageModel::arrayOfModelsFromJson(QJsonObject{{"results", QJsonArray()}}));
    EXPECT_FALSE(MessageModel::arrayOfModelsFromJson(QJsonValue("[]")));
    ASSERT_TRUE(MessageModel::arrayOfModelsFromJson(QJsonArray()));
    EXPECT_TRUE(MessageModel::arrayOfModelsFromJson(QJsonArray())->isEmpty());

    const std::optional<MessageList> two =
        MessageModel::arrayOfModelsFromJson(QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", "two"}}});
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2);
    EXPECT_EQ(two->at(0)->id(), "1");
    EXPECT_EQ(two->at(1)->id(), "two");

    // The first element is good, yet no partial list is returned; the 3 after it makes the call
    // throw.
    try {
        MessageModel::arrayOfModelsFromJson(QJsonArray{QJsonObject{{"id", 1}}, 3});
        FAIL() << "an element that is no object";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), JsonMapper::errorDomain);
    }
}

// The shared text is title, body and link with a blank line between them. Missing parts are empty
// but their separators stay, which leaves four line breaks for an empty message. "mail" and "copy"
// get the same layout.
TEST(MessageModelTest, SharesSubjectAndTextWithEmptyPartsForWhatIsMissing) {
    MessageModel message;
    EXPECT_EQ(message.activityViewControllerPlaceholderItem(), "");
    EXPECT_EQ(message.activityViewControllerSubjectForActivityType("mail"), "");
    EXPECT_EQ(message.activityViewControllerItemForActivityType("mail"), "\n\n\n\n");

    message.setTitle("T");
    message.setBody("B");
    EXPECT_EQ(message.activityViewControllerPlaceholderItem(), "T");
    EXPECT_EQ(message.activityViewControllerSubjectForActivityType("copy"), "T");
    EXPECT_EQ(message.activityViewControllerItemForActivityType("copy"), "T\n\nB\n\n");
    // The link is written in encoded form, so the space becomes %20 and the address stays in one
    // piece.
    message.setUrl(QUrl("https://news.example.org/a b"));
    EXPECT_EQ(message.activityViewControllerItemForActivityType("copy"), "T\n\nB\n\nhttps://news.example.org/a%20b");

    // Setting nullopt removes a link that was there, which is different from an empty address.
    message.setUrl(std::nullopt);
    EXPECT_EQ(message.url(), std::nullopt);
    message.setDate(localMidnight(2022, 1, 2));
    message.setIsNew(true);
    EXPECT_EQ(message.date(), localMidnight(2022, 1, 2));
    EXPECT_TRUE(message.isNew());
}
