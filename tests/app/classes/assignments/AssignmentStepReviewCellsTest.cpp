// The rows of a student's answer review: what a question, a mark-as-complete and a photo row show
// for each kind of answer (one row configured again and again, as the list reuses it), the card
// backgrounds, the measuring of wrapped rows, and the photo row's pictures from the service.
#include "app/classes/assignments/AssignmentReviewImageCellDelegate.h"
#include "app/classes/assignments/AssignmentStepReviewCheckboxCollectionViewCell.h"
#include "app/classes/assignments/AssignmentStepReviewCollectionViewCell.h"
#include "app/classes/assignments/AssignmentStepReviewImageCollectionViewCell.h"
#include "app/classes/assignments/CardBackgroundImageView.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageView.h"
#include "tests/app/classes/assignments/AssignmentReviewFixture.h"

#include <QLabel>

namespace kuldar::test {
namespace {

// Reads the colour from the palette, where QLabel's default text role is WindowText.
QColor textColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

using AssignmentStepReviewCells = AssignmentReviewFixture;

// The cases come down to four looks: green when the answer equals the correct one, red with the
// correct-answer line when it differs, black when there is no correct answer to compare with, and
// grey in the light font when the answer is missing or empty. The comparison is exact, so "robot"
// against "Robot" is wrong.
TEST_F(AssignmentStepReviewCells, TheTextRowShowsEachKindOfAnswer) {
    const QColor grey = QColor::fromRgbF(0.6, 0.6, 0.6, 1);
    const QFont answered = TrovFont::boldTitleTrovFontOfSize(16);
    const QFont unanswered = TrovFont::lightTrovFontOfSize(14);
    const struct {
        const char* name;
        QString code;
        std::optional<QString> correct;
        std::optional<QString> answer;
        QString shown;
        QColor color;
        QFont font;
        QString correctLine;  // empty: no line
    } cases[] = {
        {"right", "M", "Blue", "Blue", "Blue", TrovColor::quevGreen(), answered, ""},
        {"wrong", "M", "Blue", "Red", "Red", TrovColor::quevRed(), answered, "Correct Answer: Blue"},
        {"right after wrong", "M", "4", "4", "4", TrovColor::quevGreen(), answered, ""},
        {"differs in case only", "T", "Robot", "robot", "robot", TrovColor::quevRed(), answered, "Correct Answer: Robot"},
        {"no record", "M", "Blue", std::nullopt, "This question hasn't been answered.", grey, unanswered, ""},
        {"empty answer", "T", "Blue", "", "", grey, unanswered, ""},
        {"no correct answer", "T", std::nullopt, "It drove in a square.", "It drove in a square.", TrovColor::quevBlack(), answered, ""},
        {"empty correct answer", "T", "", "Anything", "Anything", TrovColor::quevBlack(), answered, ""},
        {"unknown kind", "X", "A", "B", "B", TrovColor::quevRed(), answered, "Correct Answer: A"},
    };
    // Sharing one cell makes the order of the cases matter: "right after wrong" follows a red row,
    // so a colour or correct-answer line left over from it would fail there.
    AssignmentStepReviewCollectionViewCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = definition(c.code, "Which colour?", c.correct, c.answer);
        cell.configureForStepAnswer(answer, false);
        EXPECT_EQ(cell.stepAnswer(), answer);
        EXPECT_EQ(cell.questionLabel()->text(), "Which colour?");
        // A missing record shows the placeholder sentence, but an empty answer shows an empty
        // text; both take the unanswered font and colour.
        EXPECT_EQ(cell.selectedAnswerLabel()->text(), c.shown);
        EXPECT_EQ(textColor(cell.selectedAnswerLabel()), c.color);
        EXPECT_EQ(cell.selectedAnswerLabel()->font(), c.font);
        EXPECT_EQ(cell.correctAnswerLabel()->text(), c.correctLine);
        // isHidden() reports whether the label itself was hidden. The cell is not shown in a
        // window, so isVisible() would be false for every label and prove nothing.
        EXPECT_EQ(cell.correctAnswerLabel()->isHidden(), c.correctLine.isEmpty());
    }
}

// The step number is stored from zero and shown from one, and the flag passed to configure, not
// the number, picks the card: number 2 with first set gets "topCardBG" although its title says
// "Step 3". A kind without a title of its own, such as "Z", still gets a title, ending in
// "unexpected".
TEST_F(AssignmentStepReviewCells, TitlesCountStepsFromOneAndTheFirstRowHasTheTopCard) {
    const struct {
        QString code;
        qint64 number;
        bool first;
        QString title;
        QString background;
    } cases[] = {
        {"M", 0, true, "Step 1 - Multiple Choice Question", "topCardBG"},
        {"T", 4, false, "Step 5 - Question", "middleCardBG"},
        {"C", 1, false, "Step 2 - Mark as Complete", "middleCardBG"},
        {"Z", 2, true, "Step 3 - unexpected", "topCardBG"},
    };
    AssignmentStepReviewCollectionViewCell text;
    AssignmentStepReviewCheckboxCollectionViewCell checkbox;
    AssignmentStepReviewImageCollectionViewCell image;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const auto answer = definition(c.code, "Q", std::nullopt, std::nullopt, c.number);
        // The base type lets the text and checkbox rows share the checks below; only "C" goes to
        // the checkbox row.
        AssignmentStepReviewCell* row = &text;
        if (c.code == "C") {
            checkbox.configureForStepAnswer(answer, c.first);
            row = &checkbox;
        } else {
            text.configureForStepAnswer(answer, c.first);
        }
        EXPECT_EQ(row->titleLabel()->text(), c.title);
        // The question label is looked up by object name because the row is held here by its base
        // type, so both cells must keep that name.
        EXPECT_FALSE(row->findChild<QLabel*>("questionLabel")->isHidden());
        EXPECT_EQ(row->backgroundName(), c.background);
        // The name alone could be right while its picture is missing from the resources, so the
        // loaded image is checked too.
        EXPECT_FALSE(row->backgroundImageView()->image().isNull());
        // The photo row is tried in each case with the same number and flag but its own kind "P",
        // so its title ends in "Upload" whatever c.code is: number 4 gives "Step 5 - Upload".
        image.configureWithStep(definition("P", {}, {}, {}, c.number), nullptr, c.first);
        EXPECT_EQ(image.titleLabel()->text(), QStringLiteral("Step %1 - Upload").arg(c.number + 1));
        EXPECT_EQ(image.backgroundName(), c.background);
    }
}

// Any non-empty text marks the box, "x" as much as "true"; an empty text counts as no answer. The
// cases alternate between marked and unmarked, so the reused cell has to flip both ways.
TEST_F(AssignmentStepReviewCells, TheCheckBoxShowsExactlyWhenThereIsAnAnswerText) {
    const struct {
        std::optional<QString> answer;
        bool marked;
    } cases[] = {{"true", true}, {std::nullopt, false}, {"x", true}, {"", false}, {"done", true}};
    AssignmentStepReviewCheckboxCollectionViewCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(none)").toStdString());
        // Configured first without a question and then with one, so the label hidden by the first
        // call must come back in the second.
        cell.configureForStepAnswer(definition("C", std::nullopt, std::nullopt, c.answer), true);
        EXPECT_TRUE(cell.questionLabel()->isHidden());  // no gap under the title
        cell.configureForStepAnswer(definition("C", "Build the ramp.", std::nullopt, c.answer), true);
        EXPECT_EQ(cell.questionLabel()->text(), "Build the ramp.");
        EXPECT_FALSE(cell.questionLabel()->isHidden());
        EXPECT_EQ(cell.notAnsweredLabel()->text(), "This step is incomplete.");
        // The incomplete text and the check box exclude each other: exactly one of them is shown
        // for each answer.
        EXPECT_EQ(cell.notAnsweredLabel()->isHidden(), c.marked);
        EXPECT_EQ(cell.checkboxImageView()->isHidden(), !c.marked);
        EXPECT_FALSE(cell.checkboxImageView()->image().isNull());
    }
}

// One sizing row measures any answer: its height follows the texts (and the width), the same
// texts measure the same every time, and measuring leaves the row's frame alone.
TEST_F(AssignmentStepReviewCells, RowsMeasureTheirWrappedTextsStably) {
    // Six copies of the sentence are far too long for one line at the widths used below, so the
    // height depends on wrapping.
    const QString longQuestion = QString("How far does the robot roll when both wheels turn once? ").repeated(6);
    AssignmentStepReviewCollectionViewCell text;
    // A frame unlike the measured width: a measuring that resized the row to 500 and left it so
    // would fail the geometry check below.
    text.setGeometry(3, 4, 50, 60);
    text.configureForStepAnswer(definition("M", "Short?", "A", "A"), true);
    const QSizeF shortRight = text.preferredLayoutSizeFittingWidth(500);
    // The second measure must give the same size, so nothing from the first may carry over into
    // it.
    EXPECT_EQ(text.preferredLayoutSizeFittingWidth(500), shortRight);
    EXPECT_EQ(text.geometry(), QRect(3, 4, 50, 60));
    EXPECT_EQ(shortRight.width(), 500);
    EXPECT_GT(shortRight.height(), 40);

    text.configureForStepAnswer(definition("M", "Short?", "A", "B"), true);
    const QSizeF shortWrong = text.preferredLayoutSizeFittingWidth(500);
    EXPECT_GT(shortWrong.height(), shortRight.height());  // the correct-answer line
    // Back to the texts of the first measure with only the flag changed, so the size must equal
    // shortRight. It also shows that the correct-answer line added for "B" no longer takes up
    // height.
    text.configureForStepAnswer(definition("M", "Short?", "A", "A"), false);
    EXPECT_EQ(text.preferredLayoutSizeFittingWidth(500), shortRight);  // the background changes nothing

    text.configureForStepAnswer(definition("M", longQuestion, "A", "A"), true);
    const QSizeF wide = text.preferredLayoutSizeFittingWidth(500);
    // The same texts at half the width wrap onto more lines, so the row must grow taller as it
    // gets narrower.
    const QSizeF narrow = text.preferredLayoutSizeFittingWidth(250);
    EXPECT_GT(wide.height(), shortRight.height());
    EXPECT_GT(narrow.height(), wide.height());

    AssignmentStepReviewCheckboxCollectionViewCell checkbox;
    checkbox.configureForStepAnswer(definition("C", longQuestion, std::nullopt, std::nullopt), true);
    const QSizeF incomplete = checkbox.preferredLayoutSizeFittingWidth(400);
    EXPECT_EQ(checkbox.preferredLayoutSizeFittingWidth(400), incomplete);
    // The same sizing row must also shrink again: a shorter question, and the check box in place
    // of the incomplete text.
    checkbox.configureForStepAnswer(definition("C", "Short.", std::nullopt, "yes"), true);
    EXPECT_LT(checkbox.preferredLayoutSizeFittingWidth(400).height(), incomplete.height());
}

// Keeps what the last tap handed over. The view is a borrowed pointer to the cell's own image
// view; the container is shared, so it can still be read after the call.
class RecordingImageDelegate : public AssignmentReviewImageCellDelegate {
public:
    void imageCellDidTapImage(QWidget* imageView, const std::shared_ptr<ImageContainerModel>& images) override {
        tappedView = imageView;
        tapped = images;
    }
    QWidget* tappedView = nullptr;
    std::shared_ptr<ImageContainerModel> tapped;
};

TEST_F(AssignmentStepReviewCells, ThePhotoRowShowsTheServedPictureOrNothing) {
    // Declared before the cell so that it is destroyed after it; the cell is given its plain
    // address.
    RecordingImageDelegate delegate;
    AssignmentStepReviewImageCollectionViewCell cell;

    // Nothing uploaded: no card and no request.
    for (const std::optional<QString>& none : {std::optional<QString>(), std::optional<QString>("")}) {
        // Requests from the earlier turn are forgotten, so the empty check below speaks for this
        // configure call alone.
        service.clearRequests();
        cell.configureWithStep(definition("P", {}, {}, none), &delegate, true);
        // Settled before looking, so a request sent late would still be counted.
        settleAll();
        EXPECT_TRUE(cell.cardContainer()->isHidden());
        EXPECT_FALSE(cell.emptyAnswerLabel()->isHidden());
        EXPECT_EQ(cell.emptyAnswerLabel()->text(), "No media uploaded.");
        EXPECT_TRUE(cell.stepImage()->image().isNull());
        EXPECT_TRUE(service.requests().isEmpty());
    }

    // A refused picture leaves the card empty.
    cell.configureWithStep(definition("P", {}, {}, pictureUrl(refusedPicture)), &delegate, false);
    // The card is already up before any reply: having an address is enough to show it, whether or
    // not the picture can be loaded.
    EXPECT_FALSE(cell.cardContainer()->isHidden());
    EXPECT_TRUE(cell.emptyAnswerLabel()->isHidden());
    settleUntil([&] { return service.count("GET", refusedPicture) == 1; });
    // A picture that stays away gives no signal to wait for, so after the request is seen a few
    // more turns let the refusal work its way through.
    for (int turn = 0; turn < 5; ++turn) settleAll();
    EXPECT_TRUE(cell.stepImage()->image().isNull());

    // The served picture arrives; a tap hands over its address as the large size.
    cell.configureWithStep(definition("P", {}, {}, pictureUrl(servedPicture)), &delegate, false);
    settleUntil([&] { return !cell.stepImage()->image().isNull(); });
    // A pixel away from the edge shows that the served bytes were decoded, not merely that some
    // image was set.
    EXPECT_EQ(cell.stepImage()->image().pixels().pixelColor(5, 5), QColor(Qt::blue));
    cell.imageTapped();
    EXPECT_EQ(delegate.tappedView, cell.stepImage());
    // Stops the test here if either pointer is missing, since the next line reads through both.
    ASSERT_TRUE(delegate.tapped && delegate.tapped->large());
    EXPECT_EQ(delegate.tapped->large()->imageUrl(), pictureUrl(servedPicture));

    // Shown again, it comes from memory at once.
    cell.configureWithStep(definition("P", {}, {}, pictureUrl(servedPicture)), &delegate, false);
    // Checked without settling first, so the picture has to be in place when configureWithStep
    // returns.
    EXPECT_FALSE(cell.stepImage()->image().isNull());
}

// A picture that arrives after the row was given another answer stays out of it.
TEST_F(AssignmentStepReviewCells, APictureForAnEarlierAnswerIsDropped) {
    AssignmentStepReviewImageCollectionViewCell cell;
    cell.configureWithStep(definition("P", {}, {}, pictureUrl(servedPicture)), nullptr, true);
    // Nothing is settled between the two calls, so the first picture is still on its way when the
    // row gets an answer without one.
    cell.configureWithStep(definition("P", {}, {}, std::nullopt), nullptr, true);
    // Waits on the manager's memory cache, not on the cell, because the cell is expected to stay
    // empty. Without this wait the test could pass simply because the picture had not arrived yet.
    settleUntil([&] { return images->imageFromMemoryCacheForURL(QUrl(pictureUrl(servedPicture))).has_value(); });
    // The cache can be filled before the cell hears of it; these turns give a late delivery the
    // chance to show up.
    for (int turn = 0; turn < 5; ++turn) settleAll();
    EXPECT_TRUE(cell.stepImage()->image().isNull());
    EXPECT_TRUE(cell.cardContainer()->isHidden());
    cell.imageTapped();  // no delegate: nothing to tell
}

}  // namespace
}  // namespace kuldar::test
