/*
 * Drives the text entry dialog inside a real window and checks what it shows, how it limits text
 * and which blocks it calls. The tests start from one shared configuration, change what matters to
 * them, and present the dialog over the fixture's root screen. Typing and pasting go through the
 * real widgets, so the limit is tested along the path a user takes, while the length rule is also
 * called directly with a table of cases. Because the root is shared, a test that shows several
 * dialogs dismisses and settles between them.
 */
#include "tests/app/ui/alerts/UiFixture.h"
#include "tests/support/Screenshot.h"

#include "app/ui/alerts/TextEntryLengthRule.h"
#include "app/ui/alerts/TextEntryViewController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace kuldar;
using namespace kuldar::test;

namespace {

class TextEntryTest : public UiFixture {
protected:
    // Settling before the return lets callers read geometry, focus and visibility at once, without
    // waiting themselves.
    TextEntryViewController* present(TextEntryConfiguration configuration) {
        auto* dialog = TextEntryViewController::createAndPresentFromViewController(root, configuration);
        settle();
        return dialog;
    }
    // Sets no blocks and no message, so a dialog made from it has only the field or box and the
    // cancel and confirm buttons. Tests add the optional parts they need.
    static TextEntryConfiguration nameConfiguration(qint64 lines = 1, qint64 limit = 200) {
        TextEntryConfiguration configuration;
        configuration.title = "Name Your Program";
        configuration.text = "abc";
        configuration.hintText = "Program name";
        configuration.limit = limit;
        configuration.numberOfLines = lines;
        configuration.cancelButton = "Cancel";
        configuration.confirmButton = "Save";
        return configuration;
    }
    // Puts the text on the clipboard and pastes it at the end of the entry.
    static void paste(QWidget* entry, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        if (auto* field = qobject_cast<QLineEdit*>(entry)) {
            // Moving to the end without marking drops any selection, so the paste appends instead
            // of replacing text.
            field->end(false);
            field->paste();
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(entry)) {
            // The default move mode also clears the selection, as in the field above. A widget of
            // neither kind is left alone, though the clipboard has changed by then.
            box->moveCursor(QTextCursor::End);
            box->paste();
        }
    }
};

TEST_F(TextEntryTest, BelowTwoLinesAFieldElseABoxOfThirtyPointsALineUpTo100) {
    // Each pair is a line count and the expected box height: 2 gives 2 x 30 = 60, 3 gives 90, and
    // 5 would give 150 but stops at 100. The zeros for 0 and 1 lines are not compared, as those
    // dialogs use the field.
    const std::vector<std::pair<qint64, int>> rows{{0, 0}, {1, 0}, {2, 60}, {3, 90}, {5, 100}, {9, 100}};
    for (const auto& [lines, boxHeight] : rows) {
        SCOPED_TRACE(lines);
        auto* dialog = present(nameConfiguration(lines));
        EXPECT_EQ(dialog->usesTextField(), lines < 2);
        EXPECT_EQ(dialog->textField()->isVisible(), lines < 2);
        EXPECT_EQ(dialog->textViewContainer()->isVisible(), lines >= 2);
        if (lines >= 2) {
            EXPECT_EQ(dialog->textViewHeightConstraint(), boxHeight);
            EXPECT_EQ(dialog->textView()->height(), boxHeight);
            EXPECT_EQ(dialog->textView()->placeholderText(), "Program name");
            EXPECT_EQ(dialog->activeText(), "abc");
        } else {
            EXPECT_EQ(dialog->textField()->placeholderText(), "Program name");
            EXPECT_EQ(dialog->activeText(), "abc");
        }
        // Each row needs a root with nothing over it, so the dialog goes before the next one is
        // presented.
        root->dismiss(false);
        settle();
    }
}

TEST_F(TextEntryTest, TheLengthRuleCountsUtf16UnitsAndLetsDeletionsShortenTheText) {
    struct Row {
        QString text;
        qsizetype start;
        qsizetype length;
        QString replacement;
        qint64 limit;
        bool allowed;
    };
    // Five units against a limit of 3 in the row below: removing one leaves four, still too long,
    // yet the edit is allowed because it shortens the text.
    const QString over(5, QChar('x'));
    // The new length is the old one minus the replaced range plus the replacement. With a limit of
    // 5, "abc" plus "de" is 5 and passes, plus "def" is 6 and fails, and swapping all three for
    // five letters is 5 again. The emoji row makes 2 + 2 = 4 against 3.
    const std::vector<Row> rows{
        {"abc", 3, 0, QString(300, QChar('y')), 0, true},   // no limit
        {"abc", 3, 0, QString(300, QChar('y')), -1, true},  // no limit either
        {"abc", 3, 0, "de", 5, true},
        {"abc", 3, 0, "def", 5, false},
        {"abc", 0, 3, "vwxyz", 5, true},                   // a replacement counts the new length
        {"abc", 3, 0, QString(), 5, false},                 // deleting nothing past the end
        {over, 4, 1, QString(), 3, true},                   // an over-long text can be shortened
        {"ab", 2, 0, QStringLiteral("\U0001F600"), 3, false},  // an emoji is two units
    };
    for (const Row& row : rows)
        EXPECT_EQ(TextEntryLengthRule::validateText(row.text, row.start, row.length, row.replacement, row.limit), row.allowed)
            << qPrintable(row.text) << " + " << row.replacement.size();
    // A plain cut after three units would keep the first half of the emoji's surrogate pair, so
    // the result stops at two.
    EXPECT_EQ(TextEntryLengthRule::cutToLimit(QStringLiteral("ab\U0001F600"), 3), "ab") << "no half of a pair";
}

TEST_F(TextEntryTest, APasteIntoTheFieldFillsItToTheLimitAndIntoTheBoxChangesNothing) {
    const QString pasted = QString(300, QChar('p'));
    auto* field = present(nameConfiguration(1, 200));
    paste(field->textField(), pasted);
    // 3 + 300 units are cut to 200, which keeps "abc" and the first 197 pasted letters.
    EXPECT_EQ(field->activeText(), (QStringLiteral("abc") + pasted).left(200));
    QTest::keyClicks(field->textField(), "zz");
    EXPECT_EQ(field->activeText().size(), 200) << "typing at the limit adds nothing";
    root->dismiss(false);
    settle();

    auto* box = present(nameConfiguration(3, 200));
    // The box refuses the whole paste, since 303 exceeds 200, where the field kept the part that
    // fits.
    paste(box->textView(), pasted);
    EXPECT_EQ(box->activeText(), "abc");
    // A paste that fits still goes in, which shows that the refusal above came from the length and
    // not from pasting as such.
    paste(box->textView(), "de");
    EXPECT_EQ(box->activeText(), "abcde");
    root->dismiss(false);
    settle();

    // A limit of 0 means none, so all 3 + 300 units stay.
    auto* unlimited = present(nameConfiguration(1, 0));
    paste(unlimited->textField(), pasted);
    EXPECT_EQ(unlimited->activeText().size(), 303);
}

TEST_F(TextEntryTest, AnOverLongStartingTextStaysAndCanBeShortened) {
    // The starting text has 19 units against a limit of 10. One Backspace leaves 18, still over
    // the limit, and must be accepted, or the user could never get below it.
    TextEntryConfiguration configuration = nameConfiguration(1, 10);
    configuration.text = "Copy of a long name";
    auto* dialog = present(configuration);
    EXPECT_EQ(dialog->activeText(), "Copy of a long name");
    dialog->textField()->end(false);
    QTest::keyClick(dialog->textField(), Qt::Key_Backspace);
    EXPECT_EQ(dialog->activeText(), "Copy of a long nam");
}

TEST_F(TextEntryTest, ReturnConfirmsWithoutTypingAndNoButtonClosesTheDialog) {
    // The blocks write to one list, so it records the order of the calls as well as the text each
    // was given.
    QStringList log;
    TextEntryConfiguration configuration = nameConfiguration();
    // Starting empty lets the first Return show that confirming needs no text.
    configuration.text.clear();
    configuration.confirmBlock = [&](TextEntryViewController&, const QString& text) { log.append("confirm:" + text); };
    configuration.cancelBlock = [&](TextEntryViewController&) { log.append("cancel"); };
    configuration.renameBlock = [&](TextEntryViewController&, const QString& text) { log.append("rename:" + text); };
    configuration.deleteBlock = [&](TextEntryViewController&) { log.append("delete"); };
    auto* dialog = present(configuration);
    EXPECT_EQ(dialog->focusWidget(), dialog->textField()) << "the keys go to the field";

    // Return and the keypad's Enter are different key codes in Qt, so both are pressed, one before
    // typing and one after.
    QTest::keyClick(dialog->textField(), Qt::Key_Return);
    QTest::keyClicks(dialog->textField(), "Robot Dance");
    QTest::keyClick(dialog->textField(), Qt::Key_Enter);
    dialog->cancelButton()->click();
    dialog->renameButton()->click();
    dialog->deleteButton()->click();
    dialog->confirmButton()->click();
    settle();
    EXPECT_EQ(log, (QStringList{"confirm:", "confirm:Robot Dance", "cancel", "rename:Robot Dance", "delete",
                                "confirm:Robot Dance"}));
    EXPECT_EQ(presented(), QList<ViewController*>{dialog}) << "only a block closes the dialog";
}

TEST_F(TextEntryTest, IconsAndTheMessageLineShowOnlyWhenConfigured) {
    auto* plain = present(nameConfiguration());
    // Without a block the accessor gives null rather than a hidden button, so callers must check
    // before using it.
    EXPECT_EQ(plain->renameButton(), nullptr);
    EXPECT_EQ(plain->deleteButton(), nullptr);
    EXPECT_EQ(plain->titleIconsStackView(), nullptr) << "no empty icon row";
    EXPECT_EQ(plain->dialogMessageLabel(), nullptr);
    EXPECT_TRUE(plain->errorLabel()->text().isEmpty());
    plain->showErrorMessage("That name is taken.");
    EXPECT_EQ(plain->errorLabel()->text(), "That name is taken.");
    // An empty message clears the error; the label itself exists from the start, unlike the
    // message label.
    plain->showErrorMessage(QString());
    EXPECT_TRUE(plain->errorLabel()->text().isEmpty());
    root->dismiss(false);
    settle();

    TextEntryConfiguration configuration = nameConfiguration();
    configuration.message = "Names show on your program cards.";
    // Having a block is what makes the button appear, even one that does nothing. One icon is
    // enough to bring the icon row.
    configuration.deleteBlock = [](TextEntryViewController&) {};
    auto* withDelete = present(configuration);
    EXPECT_EQ(withDelete->renameButton(), nullptr);
    ASSERT_NE(withDelete->deleteButton(), nullptr);
    EXPECT_NE(withDelete->titleIconsStackView(), nullptr);
    // Stops the test here on null, because the next line dereferences the label.
    ASSERT_NE(withDelete->dialogMessageLabel(), nullptr);
    EXPECT_EQ(withDelete->dialogMessageLabel()->text(), "Names show on your program cards.");
}

TEST_F(TextEntryTest, TheDialogFadesInOverTheWholeWindow) {
    // Forgets animations requested earlier, so the last request read below belongs to this
    // presentation.
    Animator::clearRequests();
    auto* dialog = present(nameConfiguration());
    EXPECT_EQ(dialog->modalPresentationStyle(), PresentationStyle::Custom);
    EXPECT_EQ(dialog->geometry(), window->rect());
    ASSERT_FALSE(Animator::requests().isEmpty());
    EXPECT_DOUBLE_EQ(Animator::requests().last().duration, 0.3);
    EXPECT_EQ(dialog->graphicsEffect(), nullptr) << "the fade's effect goes with the fade";
    EXPECT_EQ(dialog->textEntryContainerView()->geometry().center(), window->rect().center());
}

TEST_F(TextEntryTest, OnThePhoneABoxOverHalfTheHeightGetsTheDoneToolbar) {
    // The idiom and window size are set before presenting, so the dialog is built under them.
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    window->resize(375, 300);
    settle();
    auto* dialog = present(nameConfiguration(5));
    EXPECT_TRUE(dialog->showsKeyboardToolbar());
    EXPECT_EQ(dialog->focusWidget(), dialog->textView());
    dialog->toolbarDoneButtonTapped();
    EXPECT_FALSE(dialog->textView()->hasFocus());
    root->dismiss(false);
    settle();

    // Same window size and line count as before: only the idiom differs, so it alone decides that
    // no toolbar shows.
    Device::setIdiomForTesting(InterfaceIdiom::Pad);
    auto* tablet = present(nameConfiguration(5));
    EXPECT_FALSE(tablet->showsKeyboardToolbar());
}

TEST_F(TextEntryTest, ScreenshotsOfTheFieldAndTheBox) {
    TextEntryConfiguration configuration = nameConfiguration();
    configuration.title = "Rename Program";
    configuration.text = "Copy of Maze Runner";
    configuration.renameBlock = [](TextEntryViewController&, const QString&) {};
    configuration.deleteBlock = [](TextEntryViewController&) {};
    auto* field = present(configuration);
    field->showErrorMessage("That name is already taken.");
    settle();
    QImage shot = screenshot(*window, "text-entry-field");
    const QRect card = field->textEntryContainerView()->geometry();
    // Samples the middle of the card's top edge, 6 down, above the texts. The next check samples a
    // corner outside the card, where the root's grey of 240 would show if nothing dimmed it.
    EXPECT_TRUE(colorNear(pixel(shot, card.topLeft() + QPoint(card.width() / 2, 6)), Qt::white));
    EXPECT_FALSE(colorNear(pixel(shot, QPoint(5, 5)), QColor(240, 240, 240))) << "the screen is dimmed";
    root->dismiss(false);
    settle();

    // Four lines would be 120 high, so this picture shows the box at its cap of 100, empty and
    // with its hint. It is only taken, with no pixel compared.
    TextEntryConfiguration answer = nameConfiguration(4, 500);
    answer.title = "Your Answer";
    answer.message = "What did the robot do when it reached the wall?";
    answer.text.clear();
    answer.hintText = "Type your answer here";
    answer.confirmButton = "Submit";
    present(answer);
    screenshot(*window, "text-entry-box");
}

}  // namespace
