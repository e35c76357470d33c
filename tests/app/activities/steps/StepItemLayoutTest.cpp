// Which items a step's card shows, in which order, and how high each is.
#include "app/activities/steps/StepAnswerImageUploadCell.h"
#include "app/activities/steps/StepItemLayout.h"
#include "app/activities/steps/StepItemSizes.h"
#include "app/activities/steps/StepTextMeasurer.h"
#include "app/ui/kit/base/AdjustableFontShared.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QFontMetricsF>
#include "tests/app/activities/steps/StepTestSteps.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

using K = StepItemKind;

// Reduces a layout to its kinds, so that one list comparison checks the number of items and their
// order together.
QList<K> kindsOf(const StepItemLayout& layout) {
    QList<K> kinds;
    for (const StepItem& item : layout.items()) kinds.append(item.kind);
    return kinds;
}

// The class on the pre element is what makes this a snippet item; the plain paragraphs in the
// tests become text items.
const QString snippet = R"(<pre class="code-snippet">roll(0, 50, 1);</pre>)";

// The order is header, read-aloud, description, hints, media, files, answer, and a part with
// nothing to show leaves no item behind. Each row fills in just the fields it is about.
TEST(StepItemLayout, ItemsInTheirOrderForEveryKindOfStep) {
    const QJsonArray twoFiles{"https://files.invalid/a/guide.pdf", "https://files.invalid/b/map.png"};
    // The first image is the step's hero and is not listed among the items, so three images give
    // two Image items.
    const QJsonArray threeImages{imageJson("https://i.invalid/hero.png", 400, 300), imageJson("https://i.invalid/1.png", 1, 1),
                                 imageJson("https://i.invalid/2.png", 1, 1)};
    struct Case {
        const char* name;
        QJsonObject json;
        // As the rows show, the three flags are in order folded, read-aloud and hints shown.
        StepItemLayout::Options options;
        QList<K> kinds;
    };
    // An answer kind other than "C" gets a heading, even with an unknown kind or with no choices
    // to list under it. Without an answer definition there is no answer item at all. In the last
    // row all three flags are set and folding wins: only the header is left.
    const QList<Case> cases = {
        {"mark as complete", {{"answer", answerJson("C")}}, {}, {K::Header, K::AnswerCheckBox}},
        {"with read-aloud", {{"answer", answerJson("C")}}, {false, true, false}, {K::Header, K::TextToSpeech, K::AnswerCheckBox}},
        {"four choices", {{"answer", answerJson("M", {"a", "b", "c", "d"})}}, {},
         {K::Header, K::AnswerHeading, K::Choice, K::Choice, K::Choice, K::Choice}},
        {"one choice", {{"answer", answerJson("M", {"a"})}}, {}, {K::Header, K::AnswerHeading, K::Choice}},
        {"choices missing", {{"answer", answerJson("M")}}, {}, {K::Header, K::AnswerHeading}},
        {"unknown kind", {{"answer", answerJson("X", {"a", "b"})}}, {}, {K::Header, K::AnswerHeading}},
        {"no answer definition", {{"description", "<p>Just read</p>"}}, {}, {K::Header, K::DescriptionText}},
        {"text answer", {{"answer", answerJson("T")}}, {}, {K::Header, K::AnswerHeading, K::TextEntry}},
        {"photo answer", {{"answer", answerJson("P")}}, {}, {K::Header, K::AnswerHeading, K::PhotoUpload}},
        {"two files", {{"others", twoFiles}, {"answer", answerJson("C")}}, {},
         {K::Header, K::FilesHeading, K::File, K::File, K::AnswerCheckBox}},
        {"hints hidden", {{"description", "<p>Do</p>" + snippet}, {"hint", "<p>Tip</p>"}}, {}, {K::Header, K::DescriptionText, K::DescriptionSnippet}},
        {"hints shown after the description",
         {{"description", "<p>Do</p>"}, {"hint", snippet + "<p>Then this</p>"}, {"answer", answerJson("C")}},
         {false, false, true},
         {K::Header, K::DescriptionText, K::HintSnippet, K::HintText, K::AnswerCheckBox}},
        {"media after text, the first image is the hero",
         {{"description", "<p>Watch</p>"}, {"videos", QJsonArray{QJsonObject{{"youtube_id", "v"}}}}, {"images_add_sizes", threeImages}},
         {},
         {K::Header, K::DescriptionText, K::Video, K::Image, K::Image}},
        {"folded", {{"description", "<p>Do</p>"}, {"answer", answerJson("C")}}, {true, true, true}, {K::Header}},
    };
    for (const Case& c : cases) {
        const auto step = stepFrom(c.json);
        EXPECT_EQ(kindsOf(StepItemLayout(*step, c.options)), c.kinds) << c.name;
    }

    const auto photo = stepFrom({{"answer", answerJson("P")}});
    // Item 0 is the header, 1 the answer heading and 2 the photo. Storing an answer changes the
    // kind of item 2 from PhotoUpload to PhotoUploaded; the number of items before it stays the
    // same.
    bindAnswer(*photo, QString("https://photos.invalid/1.jpg"));
    EXPECT_EQ(StepItemLayout(*photo, {}).itemAt(2).kind, K::PhotoUploaded);
}

// The edges close the card at its top and bottom. The items between must show neither, or the card
// would look cut into pieces.
TEST(StepItemLayout, OnlyTheFirstItemHasTheTopEdgeAndOnlyTheLastOfAnOpenCardTheBottom) {
    const auto step = stepFrom({{"description", "<p>Do</p>"}, {"answer", answerJson("C")}});
    const StepItemLayout open(*step, {});
    // Header, description and check box, so item 1 is a middle item and item 2 the last.
    ASSERT_EQ(open.count(), 3);
    EXPECT_TRUE(open.showsTopEdge(0));
    EXPECT_FALSE(open.showsTopEdge(1));
    EXPECT_FALSE(open.showsBottomEdge(1));
    EXPECT_TRUE(open.showsBottomEdge(2));
    // The folded header is both first and last, yet it reports only the top edge; a rule of "last
    // item has the bottom" alone would fail here.
    const StepItemLayout folded(*step, {true, false, false});
    EXPECT_TRUE(folded.showsTopEdge(0));
    EXPECT_FALSE(folded.showsBottomEdge(0));
}

// Three conditions must hold together: a profile, which is not a learner's, and a step that has a
// hint. Each false case breaks just one of them.
TEST(StepItemLayout, HintsOnlyForASignedInEducatorAndAStepWithAHint) {
    const auto withHint = stepFrom({{"hint", "<p>Tip</p>"}});
    const auto without = stepFrom({});
    const TestProfile learner(true);
    const TestProfile educator(false);
    // A null profile means that nobody is signed in; it has to be accepted and give no hints.
    EXPECT_FALSE(StepItemLayout::showsHints(*withHint, nullptr));
    EXPECT_FALSE(StepItemLayout::showsHints(*withHint, &learner));
    EXPECT_TRUE(StepItemLayout::showsHints(*withHint, &educator));
    EXPECT_FALSE(StepItemLayout::showsHints(*without, &educator));
}

// Except for choices, any stored text that is not empty completes a step. A choice has to match
// the right one as well: with "b" as the right one, a stored "a" leaves the step open.
TEST(StepItemLayout, AStepIsDoneWithAStoredNonEmptyAnswerAndTheRightChoice) {
    struct Case {
        const char* name;
        QJsonObject answer;
        std::optional<QString> stored;  // none: no stored answer at all
        bool completed;
    };
    const QList<Case> cases = {
        {"checked", answerJson("C"), QString("on"), true},
        {"unchecked", answerJson("C"), QString(""), false},
        {"nothing stored", answerJson("T"), std::nullopt, false},
        {"text", answerJson("T"), QString("Because"), true},
        {"right choice", answerJson("M", {"a", "b"}, "b"), QString("b"), true},
        {"wrong choice", answerJson("M", {"a", "b"}, "b"), QString("a"), false},
    };
    for (const Case& c : cases) {
        const auto step = stepFrom({{"answer", c.answer}});
        // Nothing is bound for a row without a stored value, which keeps "no answer" apart from
        // the stored but empty answer of the unchecked row.
        if (c.stored) bindAnswer(*step, c.stored);
        EXPECT_EQ(StepItemLayout::isCompleted(*step), c.completed) << c.name;
    }
    // A step with no answer definition has nothing to complete and counts as not done.
    EXPECT_FALSE(StepItemLayout::isCompleted(*stepFrom({})));
}

// Heights are checked against a measurer with round numbers instead of real fonts. The expected
// values below follow from 10 points for a character and 20 for a line.
class StepItemSizesTest : public testing::Test {
protected:
    // Builds a new StepItemSizes for each call, so no height is carried over from an earlier one.
    // The measurer is shared and remembers the widths it was asked for, which the tests read
    // afterwards.
    double height(const StepModel& step, const StepItemLayout& layout, int item, double width = 400,
                  CanvasActivityDisplayMode mode = CanvasActivityDisplayMode::Split) {
        return StepItemSizes(step, layout, mode, measurer).heightOfItem(item, width);
    }
    LineMeasurer measurer;
};

TEST_F(StepItemSizesTest, AMarkAsCompleteStepEndsWithTheCheckBoxAndItsExtraRoom) {
    const auto step = stepFrom({{"answer", answerJson("C")}});
    const StepItemLayout layout(*step, {false, true, false});
    EXPECT_EQ(height(*step, layout, 0), StepItemSizes::headerHeight);
    EXPECT_EQ(height(*step, layout, 1), StepItemSizes::textToSpeechHeight);
    // "Mark as Complete" in one line and its room, a point more than the cell's own 72.
    EXPECT_EQ(height(*step, layout, 2), 20 + 53 + StepItemSizes::lastItemExtra);
    // The label is measured at 334 points. Its 16 characters take 160, hence the single line
    // above.
    EXPECT_EQ(measurer.widths.last(), 400 - 66);
    // Folded, the header alone has no extra room.
    EXPECT_EQ(height(*step, StepItemLayout(*step, {true, false, false}), 0), StepItemSizes::headerHeight);
}

// The answer is a text entry, so two more items follow the files and the extra room of the last
// item stays out of the sum: 30 for the heading and 56 for each file, 142 in all.
TEST_F(StepItemSizesTest, FilesHeadingAndRowsHaveFixedHeights) {
    const auto step = stepFrom({{"others", QJsonArray{"https://f.invalid/a.pdf", "https://f.invalid/b.pdf"}}, {"answer", answerJson("T")}});
    const StepItemLayout layout(*step, {});
    EXPECT_EQ(height(*step, layout, 1) + height(*step, layout, 2) + height(*step, layout, 3), 30 + 2 * 56);
}

TEST_F(StepItemSizesTest, TextBlocksAreMeasuredInsideTheCardAndTheFirstHintHasRoomForItsTitle) {
    const auto step = stepFrom({{"description", "<p>" + QString(50, 'x') + "</p>"},
                                {"hint", "<p>" + QString(50, 'y') + "</p><p>" + QString(50, 'z') + "</p>" + snippet}});
    const StepItemLayout layout(*step, {false, false, true});
    // Header, description, hint text and hint snippet: the two paragraphs of the hint are joined
    // into one text item.
    ASSERT_EQ(layout.count(), 4);
    // 500 points of text in 352-point lines (the card's shadow and margins aside): two lines.
    EXPECT_EQ(height(*step, layout, 1), 40 + 20);
    EXPECT_EQ(measurer.widths.last(), 400 - 48);
    // The hint has 100 letters, about 1000 points. In lines of 352 points that makes three lines,
    // 60 points, and the title's room brings it to 100.
    EXPECT_EQ(height(*step, layout, 2), 3 * 20 + 40) << "the first hint: its title's room";
    // One line on the editor page: 1.5 lines of 16 and half a line above and below.
    EXPECT_EQ(height(*step, layout, 3), 40 + 55 + StepItemSizes::lastItemExtra) << "a later snippet hint";
}

// A first hint keeps room for its title whether it is text or a snippet: 65 points around the
// snippet where other snippets have 55. The answer after it keeps the last-item extra out of the
// result.
TEST_F(StepItemSizesTest, ASnippetFirstHintKeepsTheFirstHintRoom) {
    const auto step = stepFrom({{"hint", snippet}, {"answer", answerJson("T")}});
    const StepItemLayout layout(*step, {false, false, true});
    ASSERT_EQ(layout.itemAt(1).kind, StepItemKind::HintSnippet);
    EXPECT_EQ(height(*step, layout, 1), 40 + 65);
    EXPECT_EQ(measurer.fonts.last().pointSizeF(), AdjustableFontShared::adjustedScaleFactorFontSizeFor(CanvasActivityDisplayMode::Split, 15));
    // A snippet is measured at the whole item width, unlike a text block, which loses 48 points
    // first.
    EXPECT_EQ(measurer.widths.last(), 400);
}

// The hero is 400 by 300, so every image gets the ratio 0.75. The images' own sizes, 10 by 90 and
// 90 by 10, would give very different heights and so show that they are not used. At width 500 the
// result is 225 in steps-only mode and 337.5 in split mode.
TEST_F(StepItemSizesTest, ImagesTakeTheHeroProportionsAndAShareOfTheWidthByMode) {
    const QJsonArray images{imageJson("https://i.invalid/hero.png", 400, 300), imageJson("https://i.invalid/1.png", 10, 90),
                            imageJson("https://i.invalid/2.png", 90, 10)};
    const auto step = stepFrom({{"images_add_sizes", images}, {"answer", answerJson("T")}});
    const StepItemLayout layout(*step, {});
    ASSERT_EQ(layout.itemAt(2).kind, StepItemKind::Image);
    for (int item : {1, 2}) {
        EXPECT_DOUBLE_EQ(height(*step, layout, item, 500, CanvasActivityDisplayMode::StepsOnly), 500 * 0.6 * 0.75);
        EXPECT_DOUBLE_EQ(height(*step, layout, item, 500, CanvasActivityDisplayMode::Split), 500 * 0.9 * 0.75);
    }
    // A hero width of 0 cannot be divided by, so the default ratio takes over. The image is the
    // last item of this step, which adds the 12.
    const auto flat = stepFrom({{"images_add_sizes", QJsonArray{imageJson("https://i.invalid/h.png", 0, 300), imageJson("https://i.invalid/1.png", 1, 1)}}});
    EXPECT_DOUBLE_EQ(height(*flat, StepItemLayout(*flat, {}), 1, 500), 500 * 0.9 * StepItemSizes::defaultMediaRatio + 12)
        << "a hero without a width";
}

TEST_F(StepItemSizesTest, AVideoTakesItsPreviewProportionsOnceLoaded) {
    const auto step = stepFrom({{"videos", QJsonArray{QJsonObject{{"youtube_id", "v"}}}}, {"answer", answerJson("T")}});
    const StepItemLayout layout(*step, {});
    EXPECT_DOUBLE_EQ(height(*step, layout, 1), 400 * 0.9 * StepItemSizes::defaultMediaRatio);
    // The same layout is used before and after: the height is worked out from the step at each
    // call. A preview of 200 by 100 gives the ratio 0.5 and a height of 180.
    step->videos().first()->setPreviewImage(QImage(200, 100, QImage::Format_RGB32));
    EXPECT_DOUBLE_EQ(height(*step, layout, 1), 400 * 0.9 * 0.5);
}

TEST_F(StepItemSizesTest, AnswerItemsAreMeasuredAtTheirWidths) {
    const auto quiz = stepFrom({{"answer", answerJson("M", {QString(60, 'a'), "b"})}});
    const StepItemLayout layout(*quiz, {});
    // Called for the widths it leaves in the measurer; the height itself is not looked at.
    height(*quiz, layout, 1);
    EXPECT_EQ(measurer.widths.mid(measurer.widths.size() - 2), QList<double>({400 - 24, 400 - 24}));
    // 60 letters take 600 points and a line has 310, so there are two lines, 40 points, and 10
    // more.
    EXPECT_EQ(height(*quiz, layout, 2), 2 * 20 + 10) << "a long choice: two lines at W - 90";
    // One line and its room would be 30, less than the cell's own 42, so the larger value wins.
    // The 12 is for the last item.
    EXPECT_EQ(height(*quiz, layout, 3), 42 + 12) << "a short choice: the cell's own height";

    const auto photo = stepFrom({{"answer", answerJson("P")}});
    const StepItemLayout photoLayout(*photo, {});
    EXPECT_EQ(height(*photo, photoLayout, 2), StepAnswerImageUploadCell::cellHeight + 12);
    // The stored text is empty and only a preview address is set. That is enough for the height of
    // an uploaded photo, although the layout was made before the picture was picked.
    bindAnswer(*photo, QString())->setMediaPreviewUrl(QUrl::fromLocalFile("/tmp/picked.jpg"));
    EXPECT_EQ(height(*photo, photoLayout, 2), StepItemSizes::uploadedPhotoHeight + 12);
}

// A snippet is as high as the editor page draws its lines (larger in steps-only mode), or as its
// measured text when that is higher; the files heading grows with its title's text.
TEST_F(StepItemSizesTest, SnippetsAndTheFilesHeadingFitWhatTheyShowInEveryMode) {
    // A drawn line takes 24 points in split mode and 36 in steps-only mode, with half a line's
    // type size above and below, 16 or 24 together. In the last row 200 letters take 2000 points,
    // five lines at width 400, and that 100 beats the 40 of a single drawn line.
    const struct {
        const char* name;
        QString code;
        CanvasActivityDisplayMode mode;
        double height;
    } rows[] = {
        {"one line", "roll(0, 50, 1);", CanvasActivityDisplayMode::Split, 1 * 24 + 16},
        {"three lines", "a();\nb();\nc();", CanvasActivityDisplayMode::Split, 3 * 24 + 16},
        {"one line, steps only", "roll(0, 50, 1);", CanvasActivityDisplayMode::StepsOnly, 1 * 36 + 24},
        {"two lines, steps only", "a();\nb();", CanvasActivityDisplayMode::StepsOnly, 2 * 36 + 24},
        {"long measured text", QString(200, 'x'), CanvasActivityDisplayMode::Split, 20 * 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The code is escaped so that characters special to HTML would reach the step as text.
        const auto step = stepFrom({{"description", "<pre class=\"code-snippet\">" + row.code.toHtmlEscaped() + "</pre>"},
                                    {"answer", answerJson("T")}});
        const StepItemLayout layout(*step, {});
        ASSERT_EQ(layout.itemAt(1).kind, StepItemKind::DescriptionSnippet);
        // 55 is the room around a snippet in both modes; the answer items after it keep the
        // last-item extra away.
        EXPECT_EQ(height(*step, layout, 1, 400, row.mode), row.height + 55);
    }

    const auto files = stepFrom({{"others", QJsonArray{"https://f.invalid/a.pdf"}}, {"answer", answerJson("T")}});
    const StepItemLayout layout(*files, {});
    ASSERT_EQ(layout.itemAt(1).kind, StepItemKind::FilesHeading);
    // Real fonts are needed here, since the result is compared with the metrics of the real title
    // font.
    const StepTextMeasurer& fonts = StepTextMeasurer::fonts();
    const double stepsOnly = StepItemSizes(*files, layout, CanvasActivityDisplayMode::StepsOnly, fonts).heightOfItem(1, 600);
    const QFont title = TrovFont::boldTitleTrovFontOfSize(AdjustableFontShared::adjustedFontSizeFor(CanvasActivityDisplayMode::StepsOnly, 16));
    // A lower bound and not an exact height, because font metrics differ from machine to machine.
    EXPECT_GE(stepsOnly, QFontMetricsF(title).height() + 8) << "the enlarged title is not cut";
    EXPECT_GT(stepsOnly, StepItemSizes::filesHeadingHeight);
    EXPECT_EQ(StepItemSizes(*files, layout, CanvasActivityDisplayMode::EditorOnly, measurer).heightOfItem(1, 600),
              StepItemSizes::filesHeadingHeight);
}

}  // namespace
}  // namespace kuldar::test
