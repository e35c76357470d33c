/*
 * Checks how JSON from the service becomes steps, answers, standards, tags and durations, without
 * a store or a network. Each test parses a literal, maps it with a model's fromJson() and compares
 * the getters, including values the models derive, such as the hero image or the flattened
 * standards. A common thread is how bad input is treated: a plain field of the wrong kind is read
 * as none or zero, while a nested object or list of the wrong kind raises the mapper's error.
 */
#include "app/content/records/ActivityTextSectionModel.h"
#include "app/content/records/DurationModel.h"
#include "app/content/records/StandardSetModel.h"
#include "app/content/records/StepModel.h"
#include "app/content/records/TagModel.h"
#include "app/content/records/TagModelV2.h"
#include "app/platform/json/JsonMapper.h"
#include "tests/app/content/records/RecordsFixture.h"

namespace kuldar::test {
namespace {

// A literal with a syntax error becomes an empty object here, so it would show up as missing
// fields and not as a parse error.
QJsonObject parse(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

// Undefined stands for "leave the key out", because null is itself a value that a reply can carry
// and that a test may want to pass.
std::shared_ptr<StepAnswerModel> answerOf(const QJsonValue& code, const QJsonValue& question = QJsonValue::Undefined) {
    QJsonObject reply{{"answer_type", code}};
    if (!question.isUndefined()) reply.insert("question", question);
    return StepAnswerModel::fromJson(reply);
}

TEST(StepRecords, AnswerCodesAndTheirTexts) {
    // The codes must match exactly: a lower-case "m", a doubled "MM", the number 4 and null all
    // give the invalid type, whose two texts are both "unexpected".
    const struct {
        QJsonValue code;
        StepAnswerType type;
        const char* header;
        const char* description;
    } cases[] = {
        {"P", StepAnswerTypePhoto, "Show Your Progress", "Upload a photo of your progress."},
        {"M", StepAnswerTypeMultipleChoice, "Multiple Choice Question", "Which of the following is the best answer for the question above?"},
        {"C", StepAnswerTypeComplete, "Mark as Complete", "When you're done, mark this step as completed."},
        {"T", StepAnswerTypeText, "Question", "Using the information you have so far, use the field below to answer the question."},
        {"X", StepAnswerTypeInvalid, "unexpected", "unexpected"},
        {"m", StepAnswerTypeInvalid, "unexpected", "unexpected"},
        {"MM", StepAnswerTypeInvalid, "unexpected", "unexpected"},
        {4, StepAnswerTypeInvalid, "unexpected", "unexpected"},
        {QJsonValue::Null, StepAnswerTypeInvalid, "unexpected", "unexpected"},
    };
    for (const auto& c : cases) {
        const auto answer = answerOf(c.code);
        EXPECT_EQ(answer->stepAnswerType(), c.type) << c.header;
        EXPECT_EQ(answer->answerHeader(), c.header);
        EXPECT_EQ(answer->answerDescription(), c.description);
    }
    // The question takes the place of the stock text for text and multiple choice answers, but a
    // photo answer keeps its own.
    EXPECT_EQ(answerOf("T", "Why does it roll?")->answerDescription(), "Why does it roll?");
    EXPECT_EQ(answerOf("M", "Which wheel?")->answerDescription(), "Which wheel?");
    EXPECT_EQ(answerOf("P", "ignored")->answerDescription(), "Upload a photo of your progress.");
}

TEST(StepRecords, StepsNestVideosImagesAndTheirAnswer) {
    // The plain "images" entry must not end up in images(), which is filled from
    // "images_add_sizes". The four entries there differ in the sizes they carry, and the hero and
    // step images are chosen by that.
    const auto step = StepModel::fromJson(parse(R"({
        "id": "s1", "title": "Roll", "order": 3, "images": ["not read"],
        "videos": [{"youtube_id": "abc", "preview": "http://img.invalid/a.jpg?next=http://x.invalid", "currentPlaybackTime": 2.5}],
        "images_add_sizes": [
            {"regular": {"url": "http://i.invalid/hero.png", "width": 640, "height": 480}},
            {"regular": {"url": "https://i.invalid/1.png"}, "small": {"url": "http://i.invalid/1s.png"}},
            {"thumbnail": {"url": "https://i.invalid/2t.png"}},
            {"regular": {"url": "https://i.invalid/3.png"}}],
        "answer": {"answer_type": "M", "choices": ["left", "right"], "correct_answer": "left", "question": "Which?"}})"));
    EXPECT_EQ(step->identifier(), "s1");
    EXPECT_EQ(step->order(), 3);
    ASSERT_EQ(step->videos().size(), 1);
    EXPECT_EQ(step->videos()[0]->youtubeId(), "abc");
    // Every http in the address is replaced, including the one inside the query, and not just the
    // scheme at the front.
    EXPECT_EQ(step->videos()[0]->preview(), "https://img.invalid/a.jpg?next=https://x.invalid");
    EXPECT_EQ(step->videos()[0]->currentPlaybackTime(), 2.5);
    EXPECT_EQ(step->images().size(), 4);
    EXPECT_EQ(step->heroImage()->regular()->imageUrl(), "https://i.invalid/hero.png");
    EXPECT_EQ(step->heroImage()->regular()->height(), 480);
    // Of the four images the first serves as hero, the third has only a thumbnail and is passed
    // over, and the second and fourth remain.
    ASSERT_EQ(step->stepImages().size(), 2);
    EXPECT_EQ(step->stepImages()[0]->small()->imageUrl(), "https://i.invalid/1s.png");
    EXPECT_EQ(step->stepImages()[1]->regular()->imageUrl(), "https://i.invalid/3.png");
    const auto answer = step->stepAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->stepAnswerType(), StepAnswerTypeMultipleChoice);
    EXPECT_EQ(answer->choices(), QStringList({"left", "right"}));
    EXPECT_EQ(answer->correctAnswer(), "left");
    EXPECT_FALSE(answer->challengeAnswer());

    const auto bare = StepModel::fromJson(parse(R"({"images_add_sizes": [{"small": {}}, {"regular": {"url": "https://a.invalid"}}]})"));
    // The hero is the first image with a regular size, not simply the first one: entry 0 has only
    // a small size, so entry 1 is taken.
    EXPECT_EQ(bare->heroImage(), bare->images()[1]);
    EXPECT_EQ(bare->stepImages().size(), 1);
    // A single image is the hero and leaves no step images.
    EXPECT_FALSE(StepModel::fromJson(parse(R"({"images_add_sizes": [{"regular": {"url": "https://a.invalid"}}]})"))->stepImages().size());
}

TEST(StepRecords, StandardsLoseBlanksAndFlattenAcrossSets) {
    // The "standards" text at the top level is there to be passed over; the standards come from
    // the lists inside "standard_sets", joined in the order of the sets.
    const auto set = StandardSetModel::fromJson(parse(R"({"id": "set", "abbreviation": "NGSS", "standards": "not read",
        "standard_sets": [
            {"standards": [{"id": "1", "statement_notation": "K-PS2 -1", "description": "Push"},
                           {"id": "2", "statement_notation": "K\t-PS2-2\nb"}]},
            {"standards": [{"id": "3"}, {"id": "4", "statement_notation": 7}]}]})"));
    EXPECT_EQ(set->identifier(), "set");
    EXPECT_EQ(set->abbreviation(), "NGSS");
    const auto standards = set->standards();
    ASSERT_EQ(standards.size(), 4);
    QStringList order;
    for (const auto& standard : standards) order.append(standard->identifier().value_or("?"));
    EXPECT_EQ(order, QStringList({"1", "2", "3", "4"}));
    // Blanks and tabs are removed from a notation, wherever they stand, but a line break is kept:
    // "K-PS2 -1" becomes "K-PS2-1", and the second one loses its tab only.
    EXPECT_EQ(standards[0]->notation(), "K-PS2-1");
    EXPECT_EQ(standards[0]->standardDescription(), "Push");
    EXPECT_EQ(standards[1]->notation(), "K-PS2-2\nb");
    // The notation was the number 7, which is not converted to text.
    EXPECT_FALSE(standards[3]->notation());

    // Missing sets, a null list and a set without a list all count as empty. The loop below has
    // the contrasting cases, where something is present but of the wrong kind.
    EXPECT_TRUE(StandardSetModel::fromJson(parse(R"({"id": "none"})"))->standards().isEmpty());
    EXPECT_TRUE(StandardSetModel::fromJson(parse(R"({"standard_sets": [{"standards": null}, {}]})"))->standards().isEmpty());
    for (const char* broken : {R"({"standard_sets": {"standards": []}})", R"({"standard_sets": [3]})",
                               R"({"standard_sets": [{"standards": {"id": "1"}}]})", R"({"standard_sets": [{"standards": ["1"]}]})"})
        EXPECT_ERROR_DOMAIN(StandardSetModel::fromJson(parse(broken)), JsonMapper::errorDomain);
}

TEST(StepRecords, TagsDurationsAndTextSections) {
    const auto tag = TagModel::fromJson(parse(R"({"id": "t", "title": "Maths", "url": "https://t.invalid/m"})"));
    EXPECT_EQ(tag->identifier(), "t");
    EXPECT_EQ(tag->title(), "Maths");
    EXPECT_EQ(tag->url(), "https://t.invalid/m");
    const auto tagV2 = TagModelV2::fromJson(parse(R"({"id": "t2", "name": "Coding", "slug": "coding"})"));
    EXPECT_EQ(tagV2->identifier(), "t2");
    EXPECT_EQ(tagV2->name(), "Coding");
    EXPECT_EQ(tagV2->slug(), "coding");
    EXPECT_EQ(DurationModel::fromJson(parse(R"({"name": "30 minutes"})"))->name(), "30 minutes");
    // The subheader is optional, and leaving it out must stay distinguishable from an empty text.
    const ActivityTextSectionModel section("Header", std::nullopt, "Text");
    EXPECT_EQ(section.headerText, "Header");
    EXPECT_FALSE(section.subHeaderText);
    EXPECT_EQ(section.descriptionText, "Text");
}

TEST(StepRecords, WrongKindsGiveNoneOrTheMappersError) {
    const auto step = StepModel::fromJson(parse(R"({"order": "3", "title": 5, "answer": null, "videos": null})"));
    // The text "3" is not converted to a number, so the order falls back to 0. Null for the answer
    // or the videos is the same as leaving them out.
    EXPECT_EQ(step->order(), 0);
    EXPECT_FALSE(step->title());
    EXPECT_FALSE(step->stepAnswer());
    EXPECT_TRUE(step->videos().isEmpty());
    // Each literal puts a wrong kind where an object or a list is expected, some of them one level
    // down, to show that the error also comes out of nested models.
    for (const char* broken : {R"({"answer": "M"})", R"({"videos": {"youtube_id": "a"}})", R"({"images_add_sizes": [{"regular": 3}]})",
                               R"({"answer": {"choices": "left"}})", R"({"answer": {"challengeAnswer": []}})"})
        EXPECT_ERROR_DOMAIN(StepModel::fromJson(parse(broken)), JsonMapper::errorDomain);
}

}  // namespace
}  // namespace kuldar::test
