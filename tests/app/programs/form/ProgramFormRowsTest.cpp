// The robot, title and description rows of the program forms, each editing a detached program.
#include "app/content/records/RobotModelRecord.h"
#include "app/programs/form/EditProgramRobotsCell.h"
#include "app/programs/form/EditProgramTextFieldCell.h"
#include "app/programs/form/EditProgramTextViewCell.h"
#include "app/browse/picker/CompatibleRobotsDataSource.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/ui/alerts/TextEntryTextView.h"
#include "app/ui/kit/inputs/TextField.h"
#include "tests/app/programs/form/ProgramFormFixture.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

namespace kuldar::test {
namespace {

// Listens for both kinds of text row and writes to one list, so the order of events is kept across
// rows as well as within one.
class RecordingTextDelegate : public EditProgramTextFieldCellDelegate, public EditProgramTextViewCellDelegate {
public:
    void textFieldCellDidBeginEditing(EditProgramTextFieldCell*) override { heard.append("title began"); }
    void textViewCellDidBeginEditing(EditProgramTextViewCell*) override { heard.append("description began"); }
    void textViewCellDidFinishEditing(EditProgramTextViewCell*) override { heard.append("description finished"); }
    QStringList heard;
};

class ProgramFormRows : public ProgramFormFixture {
protected:
    // A robot without an identifier is listed as -1 instead of being skipped, so the result keeps
    // the length and order of the content's robots.
    static QList<qint64> identifiersOf(const ContentModel& content) {
        QList<qint64> identifiers;
        for (const auto& robot : content.robots()) identifiers.append(robot->identifier().value_or(-1));
        return identifiers;
    }
    // Reads the identifier without a check, so pass only types that have one, such as those from
    // typesOfDistinctIdentifiers().
    static qint64 identifierOfType(int type) { return *RobotTypeDictionary::robotTypeDictionaryForType(type)->identifier(); }

    RecordingTextDelegate delegate;
};

TEST_F(ProgramFormRows, RobotTapRemovesTheFirstListedRobotOfItsIdentifierAndAppendsANewOne) {
    auto* cell = row<EditProgramRobotsCell>("EditProgramRobotsCell", QSize(500, EditProgramRobotsCell::cellHeight()));
    ASSERT_TRUE(cell);
    const QList<int> types = typesOfDistinctIdentifiers();
    // Removal goes by identifier, so the three types must differ in it. Two types sharing one
    // would be taken for the same robot and upset the expected lists.
    ASSERT_GE(types.size(), 3);
    const int listed = types.at(0);
    const int other = types.at(1);
    const int fresh = types.at(2);
    auto content = program();
    // The same robot twice: a tap takes only the first away.
    content->setRobots({RobotModelRecord::modelForForRobotType(listed), RobotModelRecord::modelForForRobotType(other),
                        RobotModelRecord::modelForForRobotType(listed)});
    cell->configureForContent(content, "Compatible Robots", false);
    EXPECT_EQ(cell->titleLabel()->text(), "Compatible Robots");
    const CompatibleRobotsDataSource::Options& options = cell->robotDataSource()->options();
    EXPECT_TRUE(options.multipleSelection);
    // Follows the false passed as the last argument of configureForContent.
    EXPECT_FALSE(options.optionalSelection);
    EXPECT_TRUE(options.hasDefaultRobot);
    EXPECT_EQ(options.defaultRobotType, 1);
    EXPECT_TRUE(cell->robotDataSource()->isEnabled());

    cell->robotSelected(listed);
    // From listed, other, listed the tap leaves other, listed. A tap on a robot that is already
    // there removes one and appends nothing.
    EXPECT_EQ(identifiersOf(*content), (QList<qint64>{identifierOfType(other), identifierOfType(listed)}));
    cell->robotSelected(fresh);
    // The fresh type matches no robot in the list, so it goes to the end and the order of the rest
    // stays.
    EXPECT_EQ(identifiersOf(*content), (QList<qint64>{identifierOfType(other), identifierOfType(listed), identifierOfType(fresh)}));

    // Through the picker's own button: the optional form lets the last robot go.
    cell->configureForContent(content, "Compatible Robots", true);
    // The three taps take the list from three robots to two, one and none. The last step is the
    // one that needs the optional form, chosen by the true above.
    cell->robotDataSource()->robotButtonTapped(other);
    cell->robotDataSource()->robotButtonTapped(listed);
    cell->robotDataSource()->robotButtonTapped(fresh);
    EXPECT_TRUE(content->robots().isEmpty());
}

TEST_F(ProgramFormRows, AVirtualProgramShowsADisabledPickerWithNothingChosen) {
    auto* cell = row<EditProgramRobotsCell>("EditProgramRobotsCell", QSize(500, EditProgramRobotsCell::cellHeight()));
    ASSERT_TRUE(cell);
    auto content = ProgramModel::initWithTitle("Drift", 0, true);
    // The program does have a robot, so the empty selection below comes from its being virtual and
    // not from an empty list.
    content->setRobots({RobotModelRecord::modelForForRobotType(typesOfDistinctIdentifiers().at(0))});
    cell->configureForContent(content, "Compatible Robots", false);
    EXPECT_FALSE(cell->robotDataSource()->isEnabled());
    EXPECT_TRUE(cell->robotDataSource()->selectedRobotTypes().isEmpty());
}

TEST_F(ProgramFormRows, TitleTakes199CharactersAndRefusesTheNextOrALongerPasteWhole) {
    auto* cell = row<EditProgramTextFieldCell>("EditProgramTextFieldCell", QSize(500, 95));
    ASSERT_TRUE(cell);
    auto content = program("");
    cell->configureForContent(content, "Title", &delegate);
    TextField* field = cell->textField();
    field->setFocus();
    // The delegate is told of the focus change once the queue and events have run, and focus works
    // because the fixture made the window active.
    settle();
    EXPECT_EQ(delegate.heard, QStringList{"title began"});

    // 198 characters and one more reach the limit of 199 exactly, so the b is the last one let in.
    // The stored title is read while the field still has focus: typing alone must update the
    // program.
    QTest::keyClicks(field, QString(198, QLatin1Char('a')));
    QTest::keyClicks(field, "b");
    EXPECT_EQ(content->title()->size(), 199);
    QTest::keyClicks(field, "c");
    EXPECT_EQ(field->text().size(), 199) << "the 200th character is refused";
    // The length alone would also pass if the new character had replaced the last one.
    EXPECT_FALSE(content->title()->endsWith('c'));

    // Emptied first, so the pastes are measured by their own length: 200 is over the limit and
    // leaves nothing, 150 fits.
    field->clear();
    QApplication::clipboard()->setText(QString(200, QLatin1Char('x')));
    field->paste();
    EXPECT_TRUE(field->text().isEmpty()) << "a paste past the limit is refused whole, not cut";
    QApplication::clipboard()->setText(QString(150, QLatin1Char('x')));
    field->paste();
    EXPECT_EQ(field->text().size(), 150);
}

TEST_F(ProgramFormRows, TitleEditsAreStoredTrimmedAndAnOverLongTitleCanOnlyShrink) {
    auto* cell = row<EditProgramTextFieldCell>("EditProgramTextFieldCell", QSize(500, 95));
    ASSERT_TRUE(cell);
    auto content = program("");
    cell->configureForContent(content, "Title", &delegate);
    cell->textField()->setFocus();
    QTest::keyClicks(cell->textField(), "   ");
    // The title is stored while typing, so it is trimmed at each edit and not first on leaving the
    // field.
    EXPECT_EQ(content->title(), QString()) << "spaces only are an empty title";
    QTest::keyClicks(cell->textField(), " Robot Dance  ");
    // The field still holds the three spaces from before, so the text has four in front and two
    // behind. Both ends are dropped and the space between the words stays.
    EXPECT_EQ(content->title(), "Robot Dance");

    // A title at the limit from elsewhere is shown whole; it may shrink but not grow.
    content->setTitle(QString(200, QLatin1Char('t')));
    cell->configureForContent(content, "Title", &delegate);
    EXPECT_EQ(cell->textField()->text().size(), 200);
    // Moves the cursor to the end without selecting. With a selection the next key would replace
    // text and not try to grow it.
    cell->textField()->end(false);
    QTest::keyClicks(cell->textField(), "u");
    EXPECT_EQ(cell->textField()->text().size(), 200);
    QTest::keyClick(cell->textField(), Qt::Key_Backspace);
    // The u left the length at 200 and Backspace brings it to 199. The shorter text is accepted
    // and stored even though the field began over the limit.
    EXPECT_EQ(content->title()->size(), 199);
}

TEST_F(ProgramFormRows, DescriptionTakes9999CharactersTrimsTrailingNewLinesAndFinishesOnLeaving) {
    auto* cell = row<EditProgramTextViewCell>("EditProgramTextViewCell", QSize(500, 200));
    ASSERT_TRUE(cell);
    auto content = program();
    content->setContentDescription("Drives a square.  ");
    cell->configureForContent(content, "Description", &delegate, true);
    // The two trailing spaces are still there. If showing the text stored it again, they would be
    // trimmed and the program changed without the user touching it.
    EXPECT_EQ(content->contentDescription(), "Drives a square.  ") << "showing the text is no edit";
    // The true passed above marks the last row and brings the bottom inset; the test of the fitted
    // height passes false and gets 0.
    EXPECT_EQ(cell->backgroundCardViewBottomConstraint(), EditProgramTextViewCell::lastCellBottomInset);

    TextEntryTextView* text = cell->textView();
    text->setFocus();
    settle();
    // The line breaks must land after the text, as it is the trailing ones that are trimmed.
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClick(text, Qt::Key_Return);
    // The edit trims the whole end of the text: both new lines and the two spaces that were there
    // before them.
    EXPECT_EQ(content->contentDescription(), "Drives a square.");

    text->clear();
    // One character over the limit of 9999, pasted into an emptied view so that nothing else
    // counts towards it.
    QApplication::clipboard()->setText(QString(10000, QLatin1Char('d')));
    text->paste();
    EXPECT_TRUE(text->toPlainText().isEmpty()) << "10,000 characters are refused whole";
    QApplication::clipboard()->setText(QString(9999, QLatin1Char('d')));
    text->paste();
    EXPECT_EQ(content->contentDescription()->size(), 9999);
    QTest::keyClicks(text, "e");
    EXPECT_EQ(text->toPlainText().size(), 9999);

    // The view now shows two line breaks that the stored text does not have. They stay in sight
    // until the focus leaves, when the stored text replaces them.
    text->setPlainText("Line\n\n");
    text->clearFocus();
    settle();
    EXPECT_EQ(text->toPlainText(), "Line") << "leaving puts the stored text back";
    // The view had the focus throughout, so the clearing and pasting in between add no further
    // events.
    EXPECT_EQ(delegate.heard, (QStringList{"description began", "description finished"}));
}

TEST_F(ProgramFormRows, DescriptionRowIsFittedToItsTextWithAFloorForShortText) {
    auto* cell = row<EditProgramTextViewCell>("EditProgramTextViewCell", QSize(500, 200));
    ASSERT_TRUE(cell);
    auto content = program();
    cell->configureForContent(content, "Description", &delegate, false);
    EXPECT_EQ(cell->backgroundCardViewBottomConstraint(), 0);
    const double top = cell->textView()->geometry().top();
    const QSizeF empty = cell->preferredLayoutSizeFittingWidth(400);
    // With no text the height is the text view's top plus a floor of 125 for the text and 15 below
    // it, so top + 140. The width is handed back as given.
    EXPECT_EQ(empty, QSizeF(400, top + 125 + 15));

    content->setContentDescription(QStringList(30, "A longer description line.").join('\n'));
    // The row is configured again so that the view holds the new text before it is measured.
    cell->configureForContent(content, "Description", &delegate, false);
    const QSizeF tall = cell->preferredLayoutSizeFittingWidth(400);
    // Thirty lines must pass the floor by a wide margin. An exact height would depend on the font
    // of the machine.
    EXPECT_GT(tall.height(), empty.height() + 200);
    EXPECT_GT(cell->preferredLayoutSizeFittingWidth(200).height(), tall.height()) << "a narrower row wraps more";
}

TEST_F(ProgramFormRows, RowsInTheDarkStyle) {
    // The style is set on the window before the rows are made, so they are created and configured
    // under it.
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    auto* robots = row<EditProgramRobotsCell>("EditProgramRobotsCell", QSize(480, EditProgramRobotsCell::cellHeight()));
    auto* title = row<EditProgramTextFieldCell>("EditProgramTextFieldCell", QSize(480, 95));
    auto* description = row<EditProgramTextViewCell>("EditProgramTextViewCell", QSize(480, 180));
    ASSERT_TRUE(robots && title && description);
    auto content = program();
    content->setContentDescription("Rolls forward, spins twice and comes back.");
    robots->configureForContent(content, "Compatible Robots", false);
    title->configureForContent(content, "Title", &delegate);
    description->configureForContent(content, "Description", &delegate, true);
    // row() puts its cells at the same spot, so they are stacked by hand here. QRect::bottom() is
    // the last row of pixels inside, hence the + 1 to set the next one directly below.
    title->move(10, robots->geometry().bottom() + 1);
    description->move(10, title->geometry().bottom() + 1);
    settle();
    const QImage shot = screenshot(*window, "program-form-rows-dark");
    // The screenshot is of the whole window, so the point just inside the title row is mapped to
    // window coordinates first.
    const QColor card = pixel(shot, title->mapTo(window.get(), QPoint(4, 4)));
    EXPECT_LT(card.lightness(), 100) << "the card follows the dark style";
}

}  // namespace
}  // namespace kuldar::test
