/*
 * Drives the alert card through its whole life: a factory method builds it from texts and actions,
 * showFromViewController() presents it, and a button, a click outside or a direct call closes it.
 * Most checks read geometry, fonts and colours from the live widgets; others follow the log that
 * actions write their titles to. settle() comes after showing or closing, before the result is
 * read, because both finish later than the call that starts them. A test that shows several cards
 * one after another closes the earlier one first.
 */
#include "tests/app/ui/alerts/UiFixture.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include "app/platform/BarButtonItem.h"
#include "app/ui/alerts/GenericAlertButtonContainer.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/GenericAlertViewControllerImageUrl.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/SolidButton.h"

#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>

using namespace kuldar;
using namespace kuldar::test;

namespace {

class GenericAlertTest : public UiFixture {
protected:
    // The action keeps the log's address, so the log must outlive the card. Without a log the
    // handler does nothing, which suits tests of looks and layout.
    static AlertActionPtr action(const QString& title, int style, QStringList* log = nullptr) {
        return AlertAction::actionWithTitle(title, style, [log, title] {
            if (log) log->append(title);
        });
    }

    // Both actions write to the same log, so its content tells which one ran, and an empty log
    // tells that neither did. The empty braces mean no dismiss block.
    GenericAlertViewController* confirmDelete(QStringList* log = nullptr) {
        return GenericAlertViewController::genericAlertControllerWithTitle(
            "Delete Program?", "This program will be deleted from this device and your account.", {},
            action("Delete", AlertAction::Destructive, log), action("Cancel", AlertAction::Cancel, log));
    }

    // Shows the alert from the root, out of its button, and answers the card.
    GenericAlertViewController* show(GenericAlertViewController* alert) {
        alert->showFromViewController(root, root->button);
        settle();
        return alert;
    }
    using UiFixture::show;

    // Gives the widget's frame in the card's coordinates, whatever containers lie between them;
    // geometry() would be relative to the direct parent.
    static QRect frameIn(QWidget* widget, QWidget* card) { return QRect(widget->mapTo(card, QPoint(0, 0)), widget->size()); }

    QStringList log;
};

TEST_F(GenericAlertTest, CardWidthFollowsTheWindowUpTo300Points) {
    // The rows agree with nine tenths of the window's width, cut to a whole number and capped at
    // 300: 334 gives 300.6 and so 300, while 333 gives 299.7 and so 299, not 300.
    const std::vector<std::pair<double, int>> rows{{1024, 300}, {334, 300}, {333, 299}, {320, 288}, {100, 90}, {0, 0}};
    for (const auto& [window, card] : rows) EXPECT_EQ(GenericAlertViewController::cardWidthForWindowWidth(window), card) << window;

    auto* alert = show(confirmDelete());
    EXPECT_EQ(alert->width(), 300);
    EXPECT_EQ(alert->headerLabel()->width(), 260) << "labels are W - 40 wide";
    EXPECT_EQ(alert->bodyLabel()->width(), 260);
    EXPECT_EQ(alert->geometry().center(), window->rect().center()) << "the card stands in the middle";
}

TEST_F(GenericAlertTest, AMessagelessCardCollapsesItsBodyAndIsAsHighAsItsContentPlusTen) {
    auto* withMessage = show(confirmDelete());
    const int messageHeight = withMessage->bodyLabel()->height();
    const int fullHeight = withMessage->height();
    withMessage->cancelButtonTapped();
    settle();

    auto* without = show(GenericAlertViewController::genericAlertControllerWithTitle(
        "Delete Program?", QString(), {}, action("Delete", AlertAction::Destructive), action("Cancel", AlertAction::Cancel)));
    EXPECT_EQ(without->bodyLabel()->height(), 0);
    EXPECT_GT(messageHeight, 0);
    // The two cards differ in height by exactly the message's height, so the gaps around the
    // collapsed label remain.
    EXPECT_EQ(fullHeight - without->height(), messageHeight);
    // The content's smallest height ends 10 above the card's bottom: 10 of margin plus the 10.
    const QRect buttons = frameIn(without->buttonContainer(), without);
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1. In a card 200 high
    // whose buttons end at row 179, the gap is 200 - 179 - 1 = 20.
    EXPECT_EQ(without->height() - buttons.bottom() - 1, 20);
}

TEST_F(GenericAlertTest, TitleIsBoldMontserrat20AndTheMessageRegularRoboto14) {
    auto* alert = show(confirmDelete());
    EXPECT_EQ(alert->headerLabel()->text(), "Delete Program?");
    EXPECT_EQ(alert->headerLabel()->font().family(), "Montserrat");
    EXPECT_EQ(alert->headerLabel()->font().weight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(alert->headerLabel()->font().pointSizeF(), 20);
    EXPECT_EQ(alert->bodyLabel()->font().family(), "Roboto");
    EXPECT_DOUBLE_EQ(alert->bodyLabel()->font().pointSizeF(), 14);
}

// A run set in a font of its own (the rover's bold heading, a parent's address) keeps it; the
// rest of the message takes the message font.
TEST_F(GenericAlertTest, AnAttributedMessageKeepsItsColoursAndItsOwnFonts) {
    QTextDocument message;
    QTextCursor cursor(&message);
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    red.setFontPointSize(30);
    red.setFontFamilies({"Serif"});
    cursor.insertText("Careful: ", red);
    // An empty format names no font, so this run is the one that must take the message font.
    cursor.insertText("this cannot be undone.", QTextCharFormat());
    auto* alert = show(GenericAlertViewController::singleButtonAlertControllerWithTitle("Reset Robot", &message, {},
                                                                                       action("Reset", AlertAction::Default)));
    QTextDocument shown;
    // The label holds the message as HTML, so it is parsed back into a document to read the format
    // of single characters.
    shown.setHtml(alert->bodyLabel()->text());
    QTextCursor first(&shown);
    // charFormat() describes the character before the cursor, so position 2 reads the second
    // letter of "Careful".
    first.setPosition(2);
    EXPECT_EQ(first.charFormat().foreground().color(), QColor(200, 0, 0));
    EXPECT_DOUBLE_EQ(first.charFormat().fontPointSize(), 30);
    EXPECT_EQ(first.charFormat().fontFamilies().toStringList().value(0), "Serif");
    QTextCursor last(&shown);
    // characterCount() includes the closing paragraph mark, so subtracting 2 puts the cursor just
    // before the last visible character, well inside the second run.
    last.setPosition(shown.characterCount() - 2);
    EXPECT_DOUBLE_EQ(last.charFormat().fontPointSize(), 14);
    EXPECT_EQ(last.charFormat().fontFamilies().toStringList().value(0), "Roboto");
}

TEST_F(GenericAlertTest, ButtonsTakeTheLookOfTheirActionStyle) {
    auto* alert = show(confirmDelete());
    auto* destructive = qobject_cast<SolidButton*>(alert->primaryButton());
    auto* cancel = qobject_cast<SolidButton*>(alert->cancelButton());
    ASSERT_TRUE(destructive && cancel);
    EXPECT_EQ(destructive->fillColor(), QColor(*TrovColor::destructiveButtonBackgroundColor()));
    EXPECT_EQ(destructive->titleColor(), QColor(Qt::white));
    // The fill is optional, and no value means an outlined button; a transparent colour would not
    // pass here.
    EXPECT_EQ(cancel->fillColor(), std::nullopt);
    EXPECT_EQ(cancel->borderColor(), QColor(TrovColor::quevStudentLightBlue()));
    EXPECT_DOUBLE_EQ(cancel->borderWidth(), 1);
    EXPECT_EQ(cancel->titleColor(), QColor(TrovColor::quevStudentLightBlue()));
    for (SolidButton* button : {destructive, cancel}) {
        // 17.5 is half of the 35 points that the layout tests expect as the button's height, which
        // makes the ends full half circles.
        EXPECT_DOUBLE_EQ(button->cornerRadius(), 17.5);
        EXPECT_EQ(button->titleFont().family(), "Montserrat");
        EXPECT_TRUE(button->adjustsFontSizeToFitWidth());
        EXPECT_DOUBLE_EQ(button->contentEdgeInsets().left, 8);
    }
    alert->cancelButtonTapped();
    settle();

    // A default action is filled in the student blue; alone (or stacked) it gets 20-point insets.
    auto* single = show(GenericAlertViewController::singleButtonAlertControllerWithTitle("Saved", "Your program is saved.",
                                                                                        {}, action("OK", AlertAction::Default)));
    auto* ok = qobject_cast<SolidButton*>(single->primaryButton());
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->fillColor(), QColor(TrovColor::quevStudentLightBlue()));
    EXPECT_EQ(ok->titleColor(), QColor(Qt::white));
    // The inset depends on the arrangement: 8 for the side-by-side buttons above, 20 for a button
    // that stands alone.
    EXPECT_DOUBLE_EQ(ok->contentEdgeInsets().left, 20);
    EXPECT_DOUBLE_EQ(ok->contentEdgeInsets().right, 20);
}

TEST_F(GenericAlertTest, SideBySideThePrimarySitsRightAndLeftInRightToLeftLayouts) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        // The direction is a setting of the whole application, so it is set before the card is
        // built and laid out.
        QApplication::setLayoutDirection(direction);
        auto* alert = show(confirmDelete());
        GenericAlertButtonContainer* row = alert->buttonContainer();
        const QRect primary = alert->primaryButton()->geometry();
        const QRect cancel = alert->cancelButton()->geometry();
        EXPECT_EQ(primary.height(), 35);
        EXPECT_EQ(cancel.height(), 35);
        EXPECT_EQ(primary.width(), cancel.width());
        // Naming the frames by where they should stand lets the same three checks serve both
        // directions.
        const QRect& left = direction == Qt::LeftToRight ? cancel : primary;
        const QRect& right = direction == Qt::LeftToRight ? primary : cancel;
        EXPECT_EQ(left.left(), 0);
        // right() is the last column inside the frame. In a row of 260, buttons of 124 fill
        // columns 0 to 123 and 136 to 259, and 136 - 123 - 1 = 12.
        EXPECT_EQ(right.left() - left.right() - 1, 12);
        EXPECT_EQ(right.right(), row->width() - 1);
        alert->cancelButtonTapped();
        settle();
    }
}

// Side by side, a title that fits its half of the row at some size shows whole, and both titles
// are drawn at one size: the smaller that both fit in, never larger than the font's own.
TEST_F(GenericAlertTest, SideBySideBothTitlesShowWholeAtOneSize) {
    struct Case {
        int windowWidth;
        const char* primary;
        const char* cancel;
    };
    const Case cases[] = {
        {1024, "Turn Off Robot", "Cancel"},
        {320, "Turn Off Robot", "Cancel"},  // below half its size
        {1024, "Delete", "Cancel"},
        {1024, "OK", "No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + " " + c.primary);
        // The card's width follows the window's, so 320 gives a card of 288 instead of 300 and
        // leaves less room for the titles. The window must have its size before the card is shown.
        window->resize(c.windowWidth, 768);
        auto* alert = show(GenericAlertViewController::genericAlertControllerWithTitle(
            "Turn Off Your Robot?", "Your robot will go to sleep.", {}, action(c.primary, AlertAction::Default),
            action(c.cancel, AlertAction::Cancel)));
        Button* primary = alert->primaryButton();
        Button* cancel = alert->cancelButton();
        // The displayed title is compared with the full text, so a title cut short with an
        // ellipsis fails.
        EXPECT_EQ(primary->displayedTitle(), c.primary);
        EXPECT_EQ(cancel->displayedTitle(), c.cancel);
        EXPECT_DOUBLE_EQ(primary->displayedTitlePointSize(), cancel->displayedTitlePointSize());
        // 16 is the inset of 8 on both sides; the 0.01 allows for rounding in the measured text
        // width.
        EXPECT_LE(primary->titleRect().width(), primary->width() - 16 + 0.01);
        alert->cancelButtonTapped();
        settle();
    }
}

TEST_F(GenericAlertTest, StackedThePrimaryStandsAboveATextButtonMadeEvenWithoutACancelAction) {
    auto* alert = show(GenericAlertViewController::stackedButtonAlertControllerWithTitle(
        "Update Available", "A new version of your robot's firmware is ready.", {}, action("Update Now", AlertAction::Default),
        nullptr));
    GenericAlertButtonContainer* row = alert->buttonContainer();
    ASSERT_EQ(row->arrangement(), GenericAlertButtonContainer::Arrangement::Stacked);
    const QRect primary = alert->primaryButton()->geometry();
    EXPECT_EQ(primary.height(), 35);
    EXPECT_LE(primary.width(), 200);
    EXPECT_EQ(primary.top(), 0);
    EXPECT_NEAR(primary.center().x(), row->width() / 2, 1);
    ASSERT_NE(alert->cancelButton(), nullptr);
    // The cast gives null for a button that is not a SolidButton, so null is the wanted result;
    // the check before it has ruled out a missing button.
    EXPECT_EQ(qobject_cast<SolidButton*>(alert->cancelButton()), nullptr) << "a text button";
    EXPECT_EQ(alert->cancelButton()->currentTitle(), "");
    EXPECT_EQ(alert->cancelButton()->currentTitleColor(), QColor(TrovColor::quevBlue()));
    const QRect text = alert->cancelButton()->geometry();
    // bottom() + 1 is the first row below the primary button, and 12 is the gap: a button 35 high
    // from row 0 ends at row 34, so the text button starts at 47.
    EXPECT_EQ(text.top(), primary.bottom() + 1 + 12);
    EXPECT_EQ(text.left(), 0);
    EXPECT_EQ(text.width(), row->width());
    EXPECT_EQ(text.bottom(), row->height() - 1);

    // Its tap closes the card and runs nothing.
    alert->cancelButton()->click();
    settle();
    EXPECT_TRUE(presented().isEmpty());
}

TEST_F(GenericAlertTest, OnePrimaryButtonStandsAloneCentredAtMost200Wide) {
    auto* alert = show(GenericAlertViewController::genericAlertControllerWithTitle(
        QString(), "Feature not enabled for this demo", {},
        action("A button whose title is much too long to fit a pill", AlertAction::Default), nullptr));
    GenericAlertButtonContainer* row = alert->buttonContainer();
    EXPECT_EQ(row->arrangement(), GenericAlertButtonContainer::Arrangement::Single);
    // A null cancel action gives no second button here, unlike the stacked factory, which makes
    // one with an empty title.
    EXPECT_EQ(alert->cancelButton(), nullptr);
    const QRect primary = alert->primaryButton()->geometry();
    // The title is too long for the pill, so the width lands exactly on its upper limit of 200.
    EXPECT_EQ(primary.width(), 200);
    EXPECT_EQ(primary.height(), 35);
    EXPECT_NEAR(primary.center().x(), row->width() / 2, 1);
    EXPECT_EQ(alert->headerLabel()->height(), 0) << "no title, no room for one";
}

TEST_F(GenericAlertTest, HandlersRunOnceTheCardHasGoneAndMayPresentAgain) {
    // A QPointer turns null when its object is deleted, so the test can ask whether a card still
    // exists without touching freed memory.
    QPointer<GenericAlertViewController> second;
    bool cardWasGone = false;
    // The handler refers to locals of this test and runs during the settle() after the click. If
    // it never ran, cardWasGone would stay false and the check below would fail.
    auto retry = AlertAction::actionWithTitle("Try Again", AlertAction::Default, [&] {
        cardWasGone = presented().isEmpty() && !root->presentedViewController();
        second = GenericAlertViewController::singleButtonAlertControllerWithTitle("Still Offline", "Check your network.", {},
                                                                                  action("OK", AlertAction::Default));
        second->showFromViewController(root, nullptr);
    });
    auto* first = show(GenericAlertViewController::genericAlertControllerWithTitle(
        "No Internet Connection", "Connect and try again.", {}, retry, action("Cancel", AlertAction::Cancel, &log)));
    const QPointer<GenericAlertViewController> firstGuard(first);
    // The click goes to the window at the button's place, so it also proves that nothing covers
    // the button.
    clickAt(*window, first->primaryButton()->mapTo(window.get(), first->primaryButton()->rect().center()));
    settle();
    EXPECT_TRUE(cardWasGone);
    EXPECT_FALSE(firstGuard) << "the first card has been deleted";
    ASSERT_TRUE(second);
    EXPECT_EQ(presented(), QList<ViewController*>{second.data()});
    // The log belongs to the Cancel action, so an empty one shows that closing the card through
    // the primary button did not run it.
    EXPECT_TRUE(log.isEmpty());

    // A second tap on a card on its way out runs nothing more.
    second->primaryButtonTapped();
    // No settle() stands between the two taps, so the second reaches a card that is already
    // closing but not yet deleted.
    second->primaryButtonTapped();
    settle();
    EXPECT_TRUE(presented().isEmpty());
}

TEST_F(GenericAlertTest, EachButtonRunsItsOwnActionWhateverItsStyle) {
    // A cancel slot given a filled style still runs the cancel action, never the primary one.
    auto* alert = show(GenericAlertViewController::genericAlertControllerWithTitle(
        "Leave Activity?", "Your answers are kept.", {}, action("Leave", AlertAction::Destructive, &log),
        action("Stay", AlertAction::Default, &log)));
    // Both actions share the log, so the comparison would also catch a tap that ran both of them.
    alert->cancelButton()->click();
    settle();
    EXPECT_EQ(log, QStringList{"Stay"});
}

TEST_F(GenericAlertTest, AClickOutsideIsIgnoredUnderTheHudRunsTheDismissBlockOrClosesTheCard) {
    // The card is at most 300 wide and centred, so a point near the window's corner lies outside
    // it.
    const QPoint outside(20, 20);
    int dismissBlocks = 0;
    auto* withBlock = show(GenericAlertViewController::genericAlertControllerWithTitle(
        "Sign In Required", "Sign in to save programs.", [&] { ++dismissBlocks; }, action("Sign In Now", 0, &log),
        action("Maybe Later", 1, &log)));

    startActivityWithText(*root, "Loading...");
    clickAt(*window, outside);
    settle();
    EXPECT_EQ(dismissBlocks, 0);
    EXPECT_EQ(presented().size(), 1);
    // Time is moved on after the stop and events are settled, so that the next click is not taken
    // while the HUD is still there.
    stopActivity(*root);
    advance(1);
    settle();

    clickAt(*window, outside);
    settle();
    EXPECT_EQ(dismissBlocks, 1);
    EXPECT_EQ(presented(), QList<ViewController*>{withBlock}) << "the card stays";
    withBlock->cancelButtonTapped();
    settle();
    // Closing the first card may have logged its cancel action, so the log is emptied before the
    // second card is judged by it.
    log.clear();

    // This card has no dismiss block, so the same click closes it instead.
    show(confirmDelete(&log));
    clickAt(*window, outside);
    settle();
    EXPECT_TRUE(presented().isEmpty());
    EXPECT_TRUE(log.isEmpty()) << "no handler runs";
}

TEST_F(GenericAlertTest, TheCardGrowsOutOfAWidgetSenderElseOutOfTheMiddle) {
    auto* alert = show(confirmDelete());
    EXPECT_EQ(alert->modalTransitioningDelegate()->startingRect, root->button->geometry());
    EXPECT_EQ(alert->modalTransitioningDelegate()->targetSize, QSize(0, 0));
    alert->cancelButtonTapped();
    settle();

    // A bar button item is passed as the sender in place of a widget, so there is no frame for the
    // card to grow from.
    BarButtonItem* item = BarButtonItem::text("Share", [] {}, BarButtonItem::Style::Plain, root);
    auto* fromItem = confirmDelete();
    fromItem->showFromViewController(root, item);
    settle();
    const QRect start = fromItem->modalTransitioningDelegate()->startingRect;
    // The rectangle is empty but still has a place: (512, 384) is the middle of a window of 1024
    // by 768.
    EXPECT_TRUE(start.isEmpty());
    EXPECT_EQ(start.topLeft(), QPoint(512, 384));
}

TEST_F(GenericAlertTest, ThePictureShowsAtItsOwnSizeAndTheLinkOpensWhileTheCardStays) {
    const Image picture = ImageColor::bundledImageNamed("canvas_block");
    ASSERT_FALSE(picture.isNull());
    auto* alert = GenericAlertViewControllerImageUrl::singleButtonAlertControllerWithTitle(
        "Meet Your Robot", "Find out what it can do.", picture, "Learn More", "https://education.example.org/robots", {},
        action("Got It!", AlertAction::Default));
    show(alert);
    // The picture's size has fractional parts, so it is rounded to whole points before it is
    // compared with the widget's.
    EXPECT_EQ(alert->imageView()->size(), picture.size().toSize());
    EXPECT_EQ(alert->urlButton()->currentTitle(), "Learn More");
    // Together the two comparisons fix the order from top to bottom: picture, link, buttons.
    EXPECT_GT(alert->buttonContainer()->y(), alert->urlButton()->y());
    EXPECT_GT(alert->urlButton()->y(), alert->imageView()->y());

    alert->urlButton()->click();
    settle();
    EXPECT_EQ(urls.opened, QList<QUrl>{QUrl("https://education.example.org/robots")});
    EXPECT_EQ(presented(), QList<ViewController*>{alert});
    screenshot(*window, "generic-alert-picture-and-link");

    // This card is never presented, so nothing else closes it and the test deletes it itself.
    auto* broken = new GenericAlertViewControllerImageUrl("Meet Your Robot", "Find out.", picture, "Learn More", "not a link", {});
    broken->pressedUrlButton();
    delete broken;
    // The count is still 1 from the valid link opened earlier, not 0.
    EXPECT_EQ(urls.opened.size(), 1) << "a text that is no address opens nothing";
}

TEST_F(GenericAlertTest, ScreenshotsOfEachStyle) {
    auto* sideBySide = show(confirmDelete());
    QImage shot = screenshot(*window, "generic-alert-side-by-side");
    const QRect card = sideBySide->geometry();
    EXPECT_TRUE(colorNear(pixel(shot, card.topLeft() + QPoint(card.width() / 2, 8)), Qt::white)) << "the light card";
    // Black at 0.8 leaves a fifth of the screen's light grey: 240 * 0.2 = 48. The tolerance of 12
    // is wider than the default of the other checks.
    EXPECT_TRUE(colorNear(pixel(shot, QPoint(10, 10)), QColor(48, 48, 48), 12)) << "black dimming at 0.8";
    const QRect primary(sideBySide->primaryButton()->mapTo(window.get(), QPoint(0, 0)), sideBySide->primaryButton()->size());
    // Half way down a button 35 high, a point 6 in from the left is inside the rounded end, and it
    // is still left of the title, which starts at least 8 in. A point nearer the corner would show
    // the card instead.
    EXPECT_TRUE(colorNear(pixel(shot, primary.topLeft() + QPoint(6, 17)), QColor(*TrovColor::destructiveButtonBackgroundColor())));
    sideBySide->cancelButtonTapped();
    settle();

    auto* stacked = show(GenericAlertViewController::stackedButtonAlertControllerWithTitle(
        "Update Available", "A new version of your robot's firmware is ready.", {}, action("Update Now", AlertAction::Default),
        action("Not Now", AlertAction::Cancel)));
    shot = screenshot(*window, "generic-alert-stacked");
    const QRect update(stacked->primaryButton()->mapTo(window.get(), QPoint(0, 0)), stacked->primaryButton()->size());
    // A point 8 in avoids the title here too, since the title of a stacked button is inset by 20.
    EXPECT_TRUE(colorNear(pixel(shot, update.topLeft() + QPoint(8, 17)), QColor(TrovColor::quevStudentLightBlue())));
    stacked->cancelButtonTapped();
    settle();

    // The style is set on the window before the card is shown, so the card is built and drawn in
    // dark colours from the start.
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    auto* dark = show(GenericAlertViewController::singleButtonAlertControllerWithTitle(
        "No Internet Connection", "Connect to the internet to sign in.", {}, action("Got It!", AlertAction::Default)));
    shot = screenshot(*window, "generic-alert-single-dark");
    const QRect darkCard = dark->geometry();
    EXPECT_TRUE(colorNear(pixel(shot, darkCard.topLeft() + QPoint(darkCard.width() / 2, 8)), QColor(0x2C, 0x2C, 0x2E)));
}

}  // namespace
