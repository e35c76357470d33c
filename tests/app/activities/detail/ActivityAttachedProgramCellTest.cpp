/*
 * Checks the row that shows an activity's linked program: its texts, which buttons can be pressed,
 * what the delegate hears and which picture the card draws. One test runs a table of flag
 * combinations through a single cell, another presses the buttons of a shown cell and reads a
 * recording delegate, and the last follows the card's picture through loading, failure and
 * deletion. Each test configures its cell more than once, so anything left over from an earlier
 * configuration can show up as a failure.
 */
#include "app/activities/detail/ActivityAttachedProgramCell.h"
#include "app/browse/lists/ContentCardView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "tests/app/activities/detail/DetailCellsFixture.h"

#include <QTest>

namespace kuldar {
namespace {

using ActivityAttachedProgramCellTest = test::DetailCellsFixture;

// Writes each callback as one line of text, so comparing one list checks the kind of call, its
// arguments and the order. Button calls carry the sender's object name, which ties a callback to
// the button pressed.
class RecordingProgramDelegate : public AttachedProgramCellDelegate {
public:
    void attachedProgramCellViewProgramButtonTapped(QObject* sender, const ProgramModelPtr& program) override {
        calls << QStringLiteral("view %1 %2").arg(sender->objectName(), program->title().value_or(QString()));
    }
    void attachedProgramCellResetProgramButtonTapped(QObject* sender) override { calls << "reset " + sender->objectName(); }
    void attachedProgramCellReplaceProgramButtonTapped(QObject* sender) override { calls << "replace " + sender->objectName(); }
    void attachedProgramCellDidTapProgram(const ProgramModelPtr& program) override {
        calls << "card " + program->title().value_or(QString());
    }
    QStringList calls;
};

// The three flags are declared in the order configureWithProgram takes them; the fields after them
// are the results expected.
struct ButtonCase {
    const char* name;
    bool disableButtons;
    bool userProgram;
    bool hasDefault;
    QString linked;
    QString instructions;
    QString restartTitle;
    bool restartEnabled;
    bool replaceEnabled;
};

TEST_F(ActivityAttachedProgramCellTest, TextsAndButtonsFollowWhoseProgramItIs) {
    // In these rows restart is enabled only for the user's own program with the buttons on, while
    // replace needs only the buttons on. The restart title is "Remove" where the user's program
    // has no default behind it, and "Reset" otherwise.
    const ButtonCase cases[] = {
        {"plain activity", true, false, true, "Linked Program", "Provided by the author to get started.", "Reset", false, false},
        {"started, default program shown", false, false, true, "Linked Program", "Provided by the author to get started.", "Reset", false,
         true},
        {"own program, no default", false, true, false, "My Linked Program", "You replaced the default program with this one.", "Remove",
         true, true},
        {"own program over a default", false, true, true, "My Linked Program", "You replaced the default program with this one.", "Reset",
         true, true},
        {"own program, buttons off", true, true, false, "My Linked Program", "You replaced the default program with this one.", "Remove",
         false, false},
    };
    // One cell serves all rows, so each configuration must undo the one before: replace goes from
    // disabled at 0.3 in the first row back to enabled at 1.0 in the second.
    auto made = cell<ActivityAttachedProgramCell>();
    const ProgramModelPtr program = storedProgram("Maze");
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        made->configureWithProgram(program, nullptr, c.disableButtons, c.userProgram, c.hasDefault);
        EXPECT_EQ(made->linkedProgram()->text(), c.linked);
        EXPECT_EQ(made->instructionsLabel()->text(), c.instructions);
        EXPECT_EQ(made->viewButton()->currentTitle(), "View");
        EXPECT_EQ(made->restartButton()->currentTitle(), c.restartTitle);
        EXPECT_EQ(made->replaceButton()->currentTitle(), "Replace");
        EXPECT_EQ(made->restartButton()->isEnabled(), c.restartEnabled);
        EXPECT_EQ(made->replaceButton()->isEnabled(), c.replaceEnabled);
        EXPECT_DOUBLE_EQ(ViewQuadrilateral::alpha(made->restartButton()), c.restartEnabled ? 1.0 : 0.3);
        EXPECT_DOUBLE_EQ(ViewQuadrilateral::alpha(made->replaceButton()), c.replaceEnabled ? 1.0 : 0.3);
        // View stays enabled and opaque even in the rows that turn the buttons off.
        EXPECT_TRUE(made->viewButton()->isEnabled());
        EXPECT_DOUBLE_EQ(ViewQuadrilateral::alpha(made->viewButton()), 1.0);
    }
}

TEST_F(ActivityAttachedProgramCellTest, ShowsTheProgramCardAndReportsEveryPress) {
    auto made = cell<ActivityAttachedProgramCell>();
    RecordingProgramDelegate delegate;
    // Clicks are delivered by position, so the cell gets a size, is shown and settles before the
    // mouse is used.
    made->resize(600, 520);
    made->show();
    made->configureWithProgram(storedProgram("Maze"), &delegate, false, true, false);
    settle();
    ContentCardView* card = made->cardView();
    // Stops the test on a null card, since the lines below dereference it.
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parentWidget(), made->cardContainer());
    EXPECT_EQ(card->title(), "Maze");
    EXPECT_EQ(card->titleLines(), 2);
    EXPECT_TRUE(card->statusAndDateContainer()->isHidden());
    EXPECT_TRUE(card->syncIcon()->isHidden());
    // The content card has no progress row; were one there, it would be hidden.
    EXPECT_TRUE(!card->progressContainer() || card->progressContainer()->isHidden());
    EXPECT_FALSE(card->canvasTypeIcon()->image().isNull());

    QTest::mouseClick(made->viewButton(), Qt::LeftButton);
    QTest::mouseClick(made->restartButton(), Qt::LeftButton);
    QTest::mouseClick(made->replaceButton(), Qt::LeftButton);
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(delegate.calls, (QStringList{"view viewButton Maze", "reset restartButton", "replace replaceButton", "card Maze"}));

    // Disabled buttons report nothing.
    delegate.calls.clear();
    // The delegate is passed again, so the silence comes from the disabled buttons and not from a
    // missing listener.
    made->configureWithProgram(storedProgram("Maze"), &delegate, true, false, true);
    QTest::mouseClick(made->restartButton(), Qt::LeftButton);
    QTest::mouseClick(made->replaceButton(), Qt::LeftButton);
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST_F(ActivityAttachedProgramCellTest, CardPictureFallsBackToTheDefaultProgram) {
    auto made = cell<ActivityAttachedProgramCell>();
    // Reads the image anew at each call, because configuring the cell or a finished load can
    // replace it.
    const auto shown = [&] { return made->cardView()->mediaImage()->image(); };

    made->configureWithProgram(storedProgram("Plain"), nullptr, false, true, false);
    EXPECT_EQ(shown().pixels(), ImageColor::defaultProgram().pixels());

    made->configureWithProgram(storedProgram("Red", 0, url("/red.png")), nullptr, false, true, false);
    waitFor(url("/red.png"));
    EXPECT_EQ(shown().pixels().pixel(0, 0), QColor(Qt::red).rgb());

    // The cell showed red just before, so finding the default here also proves that the previous
    // program's picture is not left behind.
    made->configureWithProgram(storedProgram("Broken", 0, url("/gone.png")), nullptr, false, true, false);
    waitFor(url("/gone.png"));
    EXPECT_EQ(shown().pixels(), ImageColor::defaultProgram().pixels());

    // Deleted while its picture loads: the default picture, never the loaded one.
    const ProgramModelPtr doomed = storedProgram("Doomed", 0, url("/blue.png"));
    made->configureWithProgram(doomed, nullptr, false, true, false);
    // The deletion comes after configuring and before the wait, so the program disappears while
    // its picture is still on the way.
    store->write([&] { store->deleteObject(doomed); });
    // The wait is still needed: checking before the reply arrives would miss a late picture drawn
    // over the default.
    waitFor(url("/blue.png"));
    EXPECT_EQ(shown().pixels(), ImageColor::defaultProgram().pixels());
}

}  // namespace
}  // namespace kuldar
