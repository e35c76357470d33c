/*
 * Decodes service replies into content, program and page records and checks the rules on the way:
 * limits on text, the exact date form, which picture address wins, which robots a record gets and
 * which replies are refused. Most tests pass a literal reply through parse() and fromJson().
 * ContentModel and ProgramModel are often given the same reply, because programs share the content
 * rules but choose their robots differently. A scalar of the wrong type mostly reads as none,
 * while a reply of the wrong shape raises the mapper's error.
 */
#include "app/content/records/ContentDateFormatter.h"
#include "app/content/records/ContentModel.h"
#include "app/content/records/ProgramContainerModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/SampleProgramContainerModel.h"
#include "app/platform/json/JsonMapper.h"
#include "app/content/robots/RobotType.h"
#include "tests/app/content/records/RecordsFixture.h"

#include <QJsonArray>
#include <QTimeZone>

namespace kuldar::test {
namespace {

// Text that is not valid JSON gives an empty object here and no error, so a slip in a literal
// reply looks like a reply without keys.
QJsonValue parse(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

// The identifiers of the robots.
QList<std::optional<qint64>> identifiers(const RobotModelList& robots) {
    QList<std::optional<qint64>> found;
    for (const auto& robot : robots) found.append(robot->identifier());
    return found;
}

// Expected identifiers are looked up in the robot table, so these tests hold when a row's number
// changes.
std::optional<qint64> rowIdentifier(int type, bool isVirtual = false) {
    return RobotModelRecord::modelForForRobotType(type, isVirtual)->identifier();
}

TEST(ContentDecoding, TitlesAreCutThenTrimmedAndDescriptionsMustBeText) {
    // 250 characters. Cut to 200 first, 3 spaces and 197 letters remain, and trimming leaves 197;
    // trimming first would have left 200.
    const QString title = QString(3, ' ') + QString(247, 'a');
    QJsonObject reply{{"id", "1"}, {"title", title}, {"description", QString(10005, 'd')}};
    auto content = ContentModel::fromJson(reply);
    EXPECT_EQ(content->title(), QString(197, 'a'));
    EXPECT_EQ(content->contentDescription(), QString(10000, 'd'));

    reply["title"] = "  Line one\n";
    // A description that is not text reads as none and does not fail the whole record.
    reply["description"] = 42;
    content = ContentModel::fromJson(reply);
    EXPECT_EQ(content->title(), "Line one");
    EXPECT_FALSE(content->contentDescription());

    // The same holds for a number as title; an object as title is refused, as a later test shows.
    reply["title"] = 7;
    reply["description"] = QJsonArray{"not", "text"};
    content = ContentModel::fromJson(reply);
    EXPECT_FALSE(content->title());
    EXPECT_FALSE(content->contentDescription());

    // A character made of two halves at the limit is left out whole.
    reply["title"] = QString(199, 'b') + QString::fromUtf8("\xF0\x9F\x98\x80") + "tail";
    // The emoji takes two UTF-16 units, the 200th and the 201st. A plain cut at 200 would keep its
    // first half, so the title ends after 199 letters.
    EXPECT_EQ(ContentModel::fromJson(reply)->title(), QString(199, 'b'));
}

// Each refused row differs from the accepted one in one respect: the number of fraction digits, a
// day that does not exist, a space for the T, or an offset in place of Z. QTime holds
// milliseconds, so .12345 is read as 123 ms.
TEST(ContentDecoding, DatesHaveExactlyFiveFractionDigits) {
    const struct {
        const char* text;
        std::optional<QDateTime> date;
    } cases[] = {
        {"2024-03-04T05:06:07.12345Z", QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7, 123), QTimeZone::utc())},
        {"2024-03-04T05:06:07.123Z", std::nullopt},
        {"2024-03-04T05:06:07.123456Z", std::nullopt},
        {"2024-03-04T05:06:07Z", std::nullopt},
        {"2024-02-30T05:06:07.12345Z", std::nullopt},
        {"2024-03-04 05:06:07.12345Z", std::nullopt},
        {"2024-03-04T05:06:07.12345+01:00", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto content = ContentModel::fromJson(QJsonObject{{"created_date", c.text}, {"modified_date", c.text}});
        EXPECT_EQ(content->createdDate(), c.date) << c.text;
        EXPECT_EQ(content->modifiedDate(), c.date) << c.text;
    }
    const QDateTime date(QDate(2023, 12, 31), QTime(23, 59, 58, 7), QTimeZone::utc());
    // 7 ms is written as .00700, padded to the five digits that reading demands, so a written date
    // can be read back.
    EXPECT_EQ(ContentDateFormatter::stringFromDate(date), "2023-12-31T23:59:58.00700Z");
    EXPECT_EQ(ContentDateFormatter::dateFromString(ContentDateFormatter::stringFromDate(date)), date);
}

// The image sets win over the plain thumbnail and fullImage keys. Those two fields keep the
// address as it was sent, while imageUrl(), thumbnailUrl() and fullSizeMediaUrl() give it with
// https in place of http.
TEST(ContentDecoding, TheFirstImageSetGivesBothPictures) {
    const auto content = ContentModel::fromJson(parse(R"({
        "thumbnail": "plain-thumbnail", "fullImage": "plain-full", "preview_url": "https://ignored.invalid/",
        "images": [{"large": {"url": "http://l.invalid/1.png", "width": 800}, "thumbnail": {"url": "http://t.invalid/1.png"}},
                   {"large": {"url": "https://l.invalid/2.png"}}]})"));
    EXPECT_EQ(content->fullImage(), "http://l.invalid/1.png");
    EXPECT_EQ(content->thumbnail(), "http://t.invalid/1.png");
    ASSERT_EQ(content->images().size(), 2);
    EXPECT_EQ(content->images()[0]->large()->imageUrl(), "https://l.invalid/1.png");
    EXPECT_EQ(content->images()[0]->large()->width(), 800);
    EXPECT_EQ(content->thumbnailUrl(), "https://t.invalid/1.png");
    EXPECT_EQ(content->fullSizeMediaUrl(), "https://l.invalid/1.png");

    // A service on this machine is reached as it says: no network lies between.
    const auto local = ContentModel::fromJson(parse(R"({"images": [{"large": {"url": "http://127.0.0.1:8000/m/1.png"}},
                                                                     {"large": {"url": "http://127.0.0.2.invalid/2.png"}}]})"));
    EXPECT_EQ(local->images()[0]->large()->imageUrl(), "http://127.0.0.1:8000/m/1.png");
    // This host is a name that merely begins like a loopback address, so it must get https; a test
    // on the start of the text would let it through.
    EXPECT_EQ(local->images()[1]->large()->imageUrl(), "https://127.0.0.2.invalid/2.png");

    const auto withoutSizes = ContentModel::fromJson(parse(R"({"thumbnail": "t", "images": [{"regular": {"url": "r"}}]})"));
    // An image set without a thumbnail still overrides the plain key, so "t" is not used. With an
    // empty list there is no first set, and the plain key counts again.
    EXPECT_FALSE(withoutSizes->thumbnail()) << "the first set has no thumbnail";
    EXPECT_FALSE(withoutSizes->thumbnailUrl());
    EXPECT_EQ(ContentModel::fromJson(parse(R"({"thumbnail": "t", "images": []})"))->thumbnailUrl(), "t");
}

// Text that is blank after trimming counts as none, like a number or null.
TEST(ContentDecoding, VideoIdsAreTrimmedText) {
    const struct {
        QJsonValue value;
        std::optional<QString> youtubeId;
    } cases[] = {{"   ", std::nullopt}, {" abc\n", "abc"}, {5, std::nullopt}, {QJsonValue::Null, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ContentModel::fromJson(QJsonObject{{"youtube_id", c.value}})->youtubeId(), c.youtubeId) << c.value.toString().toStdString();
}

// Plain content keeps the identifiers as sent and falls back to the Kuldar row when robots are
// missing or null. A program looks each one up in the table, where 9 is Kest and 18 is QVX, and
// takes the virtual row when virtual_env is set; with no robots listed that is the virtual Zuno.
// An identifier that is unknown, or sent as text, becomes 0 and keeps its place in the list.
TEST(ContentDecoding, RobotsFollowTheTableAndTheVirtualFlag) {
    const struct {
        const char* reply;
        // Chooses the class that reads the reply, ProgramModel or ContentModel.
        bool program;
        QList<std::optional<qint64>> robots;
    } cases[] = {
        {R"({})", false, {rowIdentifier(RobotTypeKuldar)}},
        {R"({"robots": null})", false, {rowIdentifier(RobotTypeKuldar)}},
        {R"({"robots": [{"id": 9, "name": "service's name"}]})", false, {9}},
        {R"({})", true, {rowIdentifier(RobotTypeKuldar)}},
        {R"({"virtual_env": true})", true, {rowIdentifier(RobotTypeZuno, true)}},
        {R"({"robots": [{"id": 9}, {"id": 18}]})", true, {rowIdentifier(RobotTypeKest), rowIdentifier(RobotTypeQVX)}},
        {R"({"virtual_env": true, "robots": [{"id": 9}]})", true, {rowIdentifier(RobotTypeKest, true)}},
        {R"({"robots": [{"id": 99}, {"id": "9"}]})", true, {0, 0}},
    };
    for (const auto& c : cases) {
        const QJsonValue reply = parse(c.reply);
        const ContentModelPtr content = c.program ? ProgramModel::fromJson(reply) : ContentModel::fromJson(reply);
        EXPECT_EQ(identifiers(content->robots()), c.robots) << c.reply;
    }
    const auto virtualKest = ProgramModel::fromJson(parse(R"({"virtual_env": true, "robots": [{"id": 9}]})"))->robots().value(0);
    // The reply says 9, and the virtual flag leads to the row with 109, whose name the robot takes
    // as well.
    EXPECT_EQ(virtualKest->identifier(), 109);
    EXPECT_EQ(virtualKest->name(), RobotModel::modelForForRobotType(RobotTypeKest, true).name);
}

// The last four keys of the reply carry values on purpose: databaseStatus, contentType, localId
// and challengeId belong to the device, so they must keep their defaults even when a service sends
// them.
TEST(ContentDecoding, ProgramsReadTheirOwnKeysAndStatusStaysTheDevicesOwn) {
    const auto program = ProgramModel::fromJson(parse(R"({
        "id": "7", "program": "https://files.invalid/7.lab", "shared_with_teacher": true, "shared_with_classmates": false,
        "virtual_env": false, "like_count": 4, "public": true, "vorin_approved": true, "is_liked": true, "by_partner": true,
        "featured": true, "kid_or_parent": "Kim", "creator_name": "Kim's parent", "parent_image_url": "https://p.invalid/k.png",
        "status": "public", "media_content_type": "video/mp4", "media": "https://m.invalid/v.mp4", "program_type": "draw",
        "databaseStatus": 2, "contentType": 3, "localId": "not-read", "challengeId": "not-read"})"));
    EXPECT_EQ(program->identifier(), "7");
    EXPECT_EQ(program->program(), "https://files.invalid/7.lab");
    EXPECT_TRUE(program->sharedWithTeacher());
    EXPECT_FALSE(program->sharedWithClassmates());
    EXPECT_EQ(program->favoriteCount(), 4);
    EXPECT_TRUE(program->isPublic() && program->vorinApproved() && program->favorited() && program->byPartner() && program->featured());
    EXPECT_EQ(program->displayName(), "Kim");
    // Both names come from kid_or_parent; creator_name is read into creator() alone.
    EXPECT_EQ(program->ownerName(), "Kim");
    EXPECT_EQ(program->creator(), "Kim's parent");
    EXPECT_EQ(program->creatorImageUrl(), "https://p.invalid/k.png");
    EXPECT_EQ(program->programTypeValue(), 1);
    EXPECT_TRUE(program->isVideo());
    // For a video the full-size address is the media itself.
    EXPECT_EQ(program->fullSizeMediaUrl(), "https://m.invalid/v.mp4");
    EXPECT_EQ(program->databaseStatus(), 0);
    EXPECT_EQ(program->contentType(), 0);
    EXPECT_FALSE(program->localId());
    EXPECT_FALSE(program->challengeId());
}

// These replies have the wrong shape, such as text where a list belongs or a number where an
// object does. They raise the mapper's error in both classes, unlike the scalars above that read
// as none.
TEST(ContentDecoding, RepliesThatDoNotFitAreTheMappersError) {
    const char* cases[] = {
        R"({"robots": "Kest"})",          R"({"robots": [9]})",      R"({"images": {"large": {}}})",
        R"({"images": [{"large": "x"}]})", R"({"images": ["x"]})",    R"({"title": {"text": "x"}})",
    };
    for (const char* reply : cases) {
        EXPECT_ERROR_DOMAIN(ContentModel::fromJson(parse(reply)), JsonMapper::errorDomain);
        EXPECT_ERROR_DOMAIN(ProgramModel::fromJson(parse(reply)), JsonMapper::errorDomain);
    }
    // The reply itself has to be an object; a list or null is refused as well.
    EXPECT_ERROR_DOMAIN(ContentModel::fromJson(QJsonArray{}), JsonMapper::errorDomain);
    EXPECT_ERROR_DOMAIN(ProgramModel::fromJson(QJsonValue::Null), JsonMapper::errorDomain);
}

// One page goes through both containers, to show that they share the page format and differ in the
// class of their results. The items follow the usual program rules: " One " is trimmed, and
// virtual_env without robots gives the virtual Zuno.
TEST(ContentDecoding, PagesOfProgramsAndSamples) {
    const QByteArray page = R"({"count": 3, "next": "https://s.invalid/api/v1/programs/?page=2", "previous": null,
        "results": [{"id": "1", "title": " One ", "virtual_env": true}, {"id": "2", "robots": [{"id": 9}]}]})";
    const auto programs = ProgramContainerModel::fromJson(parse(page));
    EXPECT_EQ(programs->count(), 3);
    EXPECT_EQ(programs->next(), "https://s.invalid/api/v1/programs/?page=2");
    EXPECT_FALSE(programs->previous());
    ASSERT_EQ(programs->results().size(), 2);
    EXPECT_EQ(programs->results()[0]->title(), "One");
    EXPECT_EQ(identifiers(programs->results()[0]->robots()), QList<std::optional<qint64>>{rowIdentifier(RobotTypeZuno, true)});
    const auto samples = SampleProgramContainerModel::fromJson(parse(page));
    ASSERT_EQ(samples->results().size(), 2);
    EXPECT_EQ(samples->results()[1]->objectSchema().className, "SampleProgramModel");
    // One result that does not fit fails the whole page; it is not left out silently.
    EXPECT_ERROR_DOMAIN(ProgramContainerModel::fromJson(parse(R"({"results": [{"robots": 1}]})")), JsonMapper::errorDomain);
    EXPECT_ERROR_DOMAIN(ProgramContainerModel::fromJson(parse(R"({"results": {}})")), JsonMapper::errorDomain);
}

}  // namespace
}  // namespace kuldar::test
