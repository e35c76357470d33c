/*
 * Drives the quiz, header, text entry and image upload cells of a step's answer and checks what
 * they show and report. Each test builds its own cells and, where a question is needed, feeds them
 * a definition from the fixture's answerDefinition, which also carries the learner's stored or
 * held-back answer. Fonts and geometry are read after settle(), once pending events have run.
 * Animations end at once by the fixture's default; the test of the submitted state holds them
 * itself so that it can look halfway.
 */
#include "app/activities/steps/StepAnswerHeaderCell.h"
#include "app/activities/steps/StepAnswerImageUploadCell.h"
#include "app/activities/steps/StepAnswerQuizCell.h"
#include "app/activities/steps/StepAnswerTextEntryCell.h"
#include "app/ui/kit/base/AdjustableFontShared.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"
#include "app/ui/kit/inputs/AdjustableFontTextField.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "tests/app/activities/steps/StepCellsFixture.h"

#include <QFocusEvent>
#include <QTest>

namespace kuldar {
namespace {

class StepAnswerCells : public test::StepCellsFixture {};

// Records each call in two parallel lists, so entry i of answers and of senders come from the same
// submission. The senders are plain pointers and are not owned.
class RecordingAnswers : public StepAnswerCellDelegate {
public:
    void stepAnswerCellDidFinishWithAnswer(const QString& answer, QWidget* sender) override {
        answers.append(answer);
        senders.append(sender);
    }
    QStringList answers;
    QList<QWidget*> senders;
};

const QStringList colours = {"Red", "Green", "Blue"};

// Every case runs over all three rows with a fresh cell each, so a row that should stay unselected
// is checked as strictly as the one that should not.
TEST_F(StepAnswerCells, AQuizRowIsSelectedForTheAnswerElseTheWrongAnswerAndRedOnceWrong) {
    struct Case {
        const char* name;
        QString kind;
        std::optional<QString> answer, wrong;
        // When false, the definition has no learner record at all, and answer and wrong are
        // ignored.
        bool stored;
        int selectedRow;  // -1: none
        bool red;
    };
    // With Red as the answer and Green as the wrong one, row 0 is selected rather than row 1, yet
    // the image is still red: selection and colour are decided separately. On kind T the wrong
    // Green still selects row 1, but with the ordinary image.
    const Case cases[] = {
        {"a wrong choice held back", "M", QString(""), QString("Green"), true, 1, true},
        {"a right answer", "M", QString("Blue"), std::nullopt, true, 2, false},
        {"a wrong answer that is empty", "M", std::nullopt, QString(""), true, -1, true},
        {"the answer wins over a wrong one", "M", QString("Red"), QString("Green"), true, 0, true},
        {"nothing answered yet", "M", std::nullopt, std::nullopt, false, -1, false},
        {"a wrong answer on a text step", "T", QString(""), QString("Green"), true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto definition = answerDefinition(c.kind, colours, c.answer, c.wrong, c.stored);
        for (int row = 0; row < colours.size(); ++row) {
            SCOPED_TRACE(row);
            StepAnswerQuizCell cell;
            cell.setupWithStepAnswer(definition, row, CanvasActivityDisplayMode::Split);
            EXPECT_EQ(cell.answerLabel()->text(), colours[row]);
            EXPECT_EQ(cell.quizIndex(), row);
            EXPECT_EQ(cell.stepAnswer(), definition);
            EXPECT_EQ(cell.checkboxButton()->isSelected(), row == c.selectedRow);
            const Image shown = cell.checkboxButton()->imageForState(Button::Selected);
            EXPECT_EQ(shown.pixels(), (c.red ? ImageColor::redRadioRelected() : ImageColor::radioSelected()).pixels());
        }
    }
}

TEST_F(StepAnswerCells, AQuizIndexOutsideTheChoicesShowsNothingSelected) {
    StepAnswerQuizCell cell;
    // Rows run from 0 to 2 here, so 7 has no choice to show; the setup must cope with it and leave
    // the label blank.
    cell.setupWithStepAnswer(answerDefinition("M", colours, QString(""), QString("")), 7, CanvasActivityDisplayMode::Split);
    EXPECT_EQ(cell.answerLabel()->text(), "");
    EXPECT_FALSE(cell.checkboxButton()->isSelected());
}

TEST_F(StepAnswerCells, LabelsGrowForTheDisplayMode) {
    for (const CanvasActivityDisplayMode mode :
         {CanvasActivityDisplayMode::EditorOnly, CanvasActivityDisplayMode::Split, CanvasActivityDisplayMode::StepsOnly}) {
        SCOPED_TRACE(int(mode));
        StepAnswerQuizCell quiz;
        quiz.setupWithStepAnswer(answerDefinition("M", colours), 0, mode);
        StepAnswerHeaderCell header;
        header.configureForDisplayMode(mode);
        StepAnswerTextEntryCell text;
        text.setStepAnswer(answerDefinition("T"));
        text.configureForDisplayMode(mode);
        settle();
        // The expected sizes come from the same function the cells are meant to use, so these
        // lines check the base sizes 15, 17 and 14 and not the scaling itself.
        EXPECT_DOUBLE_EQ(quiz.answerLabel()->font().pointSizeF(), AdjustableFontShared::adjustedFontSizeFor(mode, 15));
        EXPECT_DOUBLE_EQ(header.headerLabel()->font().pointSizeF(), AdjustableFontShared::adjustedFontSizeFor(mode, 17));
        EXPECT_DOUBLE_EQ(header.subHeaderLabel()->font().pointSizeF(), AdjustableFontShared::adjustedFontSizeFor(mode, 14));
        EXPECT_DOUBLE_EQ(text.textField()->font().pointSizeF(), AdjustableFontShared::adjustedFontSizeFor(mode, 14));
    }
    // Guards against a scaling that returns its input: the loop above would still pass, since both
    // sides would be 15.
    EXPECT_GT(AdjustableFontShared::adjustedFontSizeFor(CanvasActivityDisplayMode::StepsOnly, 15), 15);
}

// "Submit" and "Upload Photo" keep room around their titles as the steps enlarge them, and stay
// whole inside their rows.
TEST_F(StepAnswerCells, AnswerButtonsGrowWithTheirTitles) {
    for (const CanvasActivityDisplayMode mode :
         {CanvasActivityDisplayMode::EditorOnly, CanvasActivityDisplayMode::Split, CanvasActivityDisplayMode::StepsOnly}) {
        SCOPED_TRACE(int(mode));
        StepAnswerTextEntryCell text;
        text.setStepAnswer(answerDefinition("T"));
        text.resize(500, StepAnswerTextEntryCell::cellHeight);
        StepAnswerImageUploadCell upload;
        upload.resize(500, StepAnswerImageUploadCell::cellHeight);
        text.configureForDisplayMode(mode);
        upload.configureForDisplayMode(mode);
        text.show();
        upload.show();
        settle();
        settle();  // the layouts take the new fonts' sizes
        // The pair type is spelled out because the two cells have different pointer types and a
        // braced list needs one common type.
        for (const auto& [cell, button] : {std::pair<QWidget*, Button*>{&text, text.submitAnswerButton()},
                                           std::pair<QWidget*, Button*>{&upload, upload.imageUploadButton()}}) {
            SCOPED_TRACE(button->currentTitle().toStdString());
            const double title = QFontMetricsF(button->titleFont()).horizontalAdvance(button->currentTitle());
            EXPECT_DOUBLE_EQ(button->titleFont().pointSizeF(), AdjustableFontShared::adjustedFontSizeFor(mode, 15));
            // The minimum follows the title measured in its enlarged font, plus 16 on each side: a
            // title 60 wide needs a button of at least 92.
            EXPECT_GE(button->width(), title + 2 * 16) << "room on both sides of the title";
            EXPECT_GE(button->height(), QFontMetricsF(button->titleFont()).height());
            // Moves the button's rectangle into the cell's coordinates, as its own position is
            // relative to its direct parent.
            const QRect inCell(button->mapTo(cell, QPoint(0, 0)), button->size());
            EXPECT_TRUE(cell->rect().contains(inCell)) << "whole inside the row";
        }
    }
}

TEST_F(StepAnswerCells, ATextAnswerKeepsTo255Characters) {
    StepAnswerTextEntryCell cell;
    cell.setStepAnswer(answerDefinition("T"));
    cell.resize(500, StepAnswerTextEntryCell::cellHeight);
    cell.show();
    cell.textField()->setFocus();
    QTest::keyClicks(cell.textField(), QString(254, QLatin1Char('a')));
    QTest::keyClick(cell.textField(), Qt::Key_B);
    EXPECT_EQ(cell.textField()->text().size(), 255) << "the 255th character is taken";
    QTest::keyClick(cell.textField(), Qt::Key_C);
    EXPECT_EQ(cell.textField()->text().size(), 255) << "the 256th is refused";
    // The length alone could not tell a refused c from one that replaced the last character.
    EXPECT_TRUE(cell.textField()->text().endsWith('b'));
    cell.textField()->clear();
    // The field is empty, so a limit that truncates, as QLineEdit's maxLength does, would leave
    // 255 characters here.
    cell.textField()->insert(QString(300, QLatin1Char('x')));
    EXPECT_EQ(cell.textField()->text(), "") << "a longer paste is refused whole, not cut";
}

TEST_F(StepAnswerCells, SubmitIsEnabledByTypedTextOrAStoredAnswer) {
    StepAnswerTextEntryCell cell;
    cell.resize(500, StepAnswerTextEntryCell::cellHeight);
    cell.show();
    const auto submit = [&] { return cell.submitAnswerButton(); };

    // This definition does carry a learner record, only without an answer in it; the record alone
    // must not enable the button.
    cell.setStepAnswer(answerDefinition("T"));
    EXPECT_EQ(cell.textField()->placeholderText(), "Type your answer here");
    EXPECT_EQ(cell.textField()->placeholderColor(), QColor(TrovColor::quevLightGray()));
    EXPECT_FALSE(submit()->isEnabled());
    EXPECT_DOUBLE_EQ(ViewQuadrilateral::alpha(submit()), 0.25);
    cell.textField()->setFocus();
    QTest::keyClick(cell.textField(), Qt::Key_A);
    EXPECT_TRUE(submit()->isEnabled());
    EXPECT_DOUBLE_EQ(ViewQuadrilateral::alpha(submit()), 1.0);
    QTest::keyClick(cell.textField(), Qt::Key_Backspace);
    EXPECT_FALSE(submit()->isEnabled()) << "an empty field without a stored answer";

    cell.setStepAnswer(answerDefinition("T", {}, QString("forty-two")));
    EXPECT_EQ(cell.textField()->text(), "forty-two");
    cell.textField()->setFocus();
    cell.textField()->selectAll();
    QTest::keyClick(cell.textField(), Qt::Key_Delete);
    EXPECT_EQ(cell.textField()->text(), "");
    EXPECT_TRUE(submit()->isEnabled()) << "cleared, the stored answer can still be sent again";

    cell.configureForDisplayMode(CanvasActivityDisplayMode::StepsOnly);
    EXPECT_EQ(cell.textField()->placeholderColor(), QColor(TrovColor::quevMediumGray()));
}

TEST_F(StepAnswerCells, SubmittingHandsOnTheTextAndTheField) {
    StepAnswerTextEntryCell cell;
    RecordingAnswers answers;
    cell.setDelegate(&answers);
    cell.setStepAnswer(answerDefinition("T"));
    cell.resize(500, StepAnswerTextEntryCell::cellHeight);
    cell.show();
    cell.textField()->setFocus();
    QTest::keyClicks(cell.textField(), "a lever");
    QTest::mouseClick(cell.submitAnswerButton(), Qt::LeftButton);
    ASSERT_EQ(answers.answers, QStringList{"a lever"});
    // The sender is the text field, not the button that was clicked or the cell.
    EXPECT_EQ(answers.senders.value(0), cell.textField());
    EXPECT_FALSE(cell.textField()->hasFocus()) << "editing ends first";
}

TEST_F(StepAnswerCells, AStoredAnswerShowsSubmittedAndEditingBringsTheButtonBack) {
    // Must come before setStepAnswer: in the fixture's immediate mode the fades would already be
    // over, with no halfway point to observe. TearDown puts the mode back.
    Animator::setMode(Animator::Mode::Held);
    StepAnswerTextEntryCell cell;
    cell.resize(500, StepAnswerTextEntryCell::cellHeight);
    cell.show();
    cell.errorMessageLabel()->setText("Try again");
    cell.errorMessageLabel()->show();
    cell.setStepAnswer(answerDefinition("T", {}, QString("forty-two")));
    EXPECT_EQ(cell.errorMessageLabel()->text(), "");
    EXPECT_TRUE(cell.errorMessageLabel()->isHidden());
    ASSERT_FALSE(Animator::requests().isEmpty());
    EXPECT_DOUBLE_EQ(Animator::requests().last().duration, 0.5);
    Animator::finishHeld();
    EXPECT_TRUE(cell.submitAnswerButton()->isHidden());
    EXPECT_FALSE(cell.answerSubmittedLabel()->isHidden());
    EXPECT_DOUBLE_EQ(ViewQuadrilateral::alpha(cell.answerSubmittedLabel()), 1.0);

    // Sending the event directly starts editing without depending on the window being active,
    // which real keyboard focus needs.
    QFocusEvent editing(QEvent::FocusIn);
    QApplication::sendEvent(cell.textField(), &editing);
    Animator::advanceHeld(0.5);
    EXPECT_FALSE(cell.submitAnswerButton()->isHidden()) << "the button fades in from the start";
    // The tolerance admits 0.25 to 0.75, which rules out both the start and the end of the fade
    // without fixing its curve.
    EXPECT_NEAR(ViewQuadrilateral::alpha(cell.submitAnswerButton()), 0.5, 0.25);
    Animator::finishHeld();
    EXPECT_TRUE(cell.answerSubmittedLabel()->isHidden());
    EXPECT_DOUBLE_EQ(ViewQuadrilateral::alpha(cell.submitAnswerButton()), 1.0);
}

}  // namespace
}  // namespace kuldar
