/*
 * Checks program files by themselves: reading and writing their JSON form, the canvas words with
 * their numbers and analytics labels, and equality. Reading adjusts some values, such as image
 * addresses and robot names, so the round trip starts from JSON that is already in its final form.
 * No object store is used here.
 */
#include "app/analytics/Analytics.h"
#include "app/platform/json/JsonMapper.h"
#include "app/content/robots/RobotType.h"
#include "tests/app/content/records/RecordsFixture.h"

namespace kuldar::test {
namespace {

// Malformed text gives an empty object and no error, so a typing slip in a test shows up as
// missing fields.
QJsonObject parse(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

// Some names differ between JSON and record: "summary" fills the description and
// "media_content_type" the media type. A "localId" in the JSON is ignored, and unknown fields such
// as "extra" do no harm.
TEST(ProgramFileModel, ReadsTheLabForm) {
    const auto file = ProgramFileModel::fromJson(parse(R"({"identifier": "p1", "name": "Spin", "summary": "Turns",
        "data": "", "program_type": "sketch", "challengeId": "c1", "media": "https://m.invalid/a.png",
        "media_content_type": "image/png", "localId": "not read", "extra": 1,
        "images": [{"large": {"url": "http://l.invalid/a.png"}}], "robots": [{"id": 9, "name": "x"}, {"id": 0}]})"));
    EXPECT_EQ(file->identifier(), "p1");
    EXPECT_EQ(file->name(), "Spin");
    EXPECT_EQ(file->programDescription(), "Turns");
    EXPECT_EQ(file->data(), "");
    EXPECT_EQ(file->programType(), "sketch") << "the word stays as read";
    // An unknown word is kept as text but counts as canvas 0.
    EXPECT_EQ(file->programTypeValue(), 0);
    EXPECT_EQ(file->challengeId(), "c1");
    EXPECT_EQ(file->media(), "https://m.invalid/a.png");
    EXPECT_EQ(file->mediaType(), "image/png");
    EXPECT_FALSE(file->localId());
    ASSERT_EQ(file->images().size(), 1);
    // The address came in as http and is read as https.
    EXPECT_EQ(file->images()[0]->large()->imageUrl(), "https://l.invalid/a.png");
    ASSERT_EQ(file->robots().size(), 2);
    EXPECT_EQ(file->robots()[0]->name(), RobotModel::modelForForRobotType(RobotTypeKest).name) << "completed from the table";
    // Robot 0 is kept when reading.
    EXPECT_EQ(file->robots()[1]->identifier(), 0);

    const auto bare = ProgramFileModel::fromJson(parse(R"({"identifier": "p2"})"));
    EXPECT_FALSE(bare->data()) << "a file without data is told apart from an empty one";
    EXPECT_FALSE(bare->programType());
    EXPECT_ERROR_DOMAIN(ProgramFileModel::fromJson(parse(R"({"robots": {"id": 9}})")), JsonMapper::errorDomain);
}

// A new file starts as "block" with empty data. Setting 3 clears the word, after which the number
// reads 0 again, so 3 is not remembered.
TEST(ProgramFileModel, CanvasWordsAndNumbers) {
    EXPECT_EQ(ProgramFileModel::init()->programType(), "block");
    EXPECT_EQ(ProgramFileModel::init()->data(), "");
    const auto file = ProgramFileModel::initWithType(1);
    EXPECT_EQ(file->programType(), "draw");
    EXPECT_EQ(file->programTypeValue(), 1);
    file->setProgramTypeValue(2);
    EXPECT_EQ(file->programType(), "text");
    file->setProgramTypeValue(3);
    EXPECT_FALSE(file->programType());
    EXPECT_EQ(file->programTypeValue(), 0);
    EXPECT_FALSE(ProgramFileModel::stringValueForProgramType(-1));
}

TEST(ProgramFileModel, AnalyticsValuesOfTheCanvases) {
    // The labels are keyed by canvas word, so a number outside 0 to 2 has no word and therefore no
    // label. The instance is shared, which is why it is removed at the end.
    Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(
        {{"propertyValue", QVariantMap{{"block", "Block"}, {"draw", "Draw"}, {"text", "Text"}}}})));
    const std::pair<int, std::optional<QString>> rows[] = {{0, "Block"}, {1, "Draw"}, {2, "Text"}, {3, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [type, value] : rows) EXPECT_EQ(ProgramFileModel::analyticsValueForProgramType(type), value) << type;
    Analytics::setShared(nullptr);
}

// The input already has an https address and the robot's full name. With other values reading
// would change them, and the output would not equal the input.
TEST(ProgramFileModel, WritesWhatItReads) {
    const QJsonObject lab = parse(R"({"identifier": "p1", "name": "Spin", "summary": "Turns", "data": "{\"blocks\": []}",
        "program_type": "text", "challengeId": "c1", "media": "https://m.invalid/a.png", "media_content_type": "image/png",
        "images": [{"large": {"url": "https://l.invalid/a.png", "width": 2, "height": 1}}], "robots": [{"id": 9, "name": "Kuldar KEST"}]})");
    const auto file = ProgramFileModel::fromJson(lab);
    // Set on purpose to show that the local id stays out of the written form.
    file->setLocalId("local");
    const QJsonObject written = file->toJson();
    EXPECT_FALSE(written.contains("localId"));
    EXPECT_EQ(written, lab);
    EXPECT_EQ(ProgramFileModel::fromJson(written)->toJson(), written);
    // A field without a value is left out of the output, not written as null.
    EXPECT_FALSE(ProgramFileModel::init()->toJson().contains("name"));
}

// Name and canvas differ while the local id is the same, and the files are still equal with equal
// hashes.
TEST(ProgramFileModel, EqualByLocalIdWithinTheClass) {
    auto a = ProgramFileModel::init();
    a->setLocalId("same");
    a->setName("one");
    auto b = ProgramFileModel::initWithType(2);
    b->setLocalId("same");
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_EQ(a->hash(), b->hash());
    b->setLocalId("other");
    EXPECT_FALSE(a->isEqual(*b));
    // Two freshly made files are not equal, so having the same contents is not enough.
    EXPECT_FALSE(ProgramFileModel::init()->isEqual(*ProgramFileModel::init()));
}

}  // namespace
}  // namespace kuldar::test
