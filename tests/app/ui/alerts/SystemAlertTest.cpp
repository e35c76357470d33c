/*
 * Shows system alerts and action sheets through showFromViewController and checks where they stand
 * and how they close. Placement depends on the device idiom, the style and the sender: a sheet is
 * a card at the bottom on a phone and a popover by its anchor on a tablet, while an alert stands
 * in the middle. The helpers build the controllers with actions that write to a shared log, which
 * tells which action ran and whether anything was still presented then. Each show, click or
 * dismissal is followed by settle, as handlers are expected to run after the closing.
 */
#include "tests/app/ui/screens/TestScreens.h"
#include "tests/app/ui/alerts/UiFixture.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include "app/platform/AlertPresentationController.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/UIAlertController.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"

#include <QAbstractButton>
#include <QTest>

using namespace kuldar;
using namespace kuldar::test;

namespace {

class SystemAlertTest : public UiFixture {
protected:
    UIAlertController* sheet() {
        auto* alert = UIAlertController::alertControllerWithTitle("Share Program", "Choose where to send it.",
                                                                  UIAlertController::Style::ActionSheet);
        addActions(alert);
        return alert;
    }
    UIAlertController* alert() {
        auto* made = UIAlertController::alertControllerWithTitle("Delete Recording?", "This cannot be undone.",
                                                                 UIAlertController::Style::Alert);
        addActions(made, false);
        return made;
    }
    // Tests pick buttons by position, so the order here matters: a sheet holds Copy Link, Delete,
    // Cancel, and an alert, made without the first, has Delete at 0 and Cancel at 1. Cancel stays
    // last in both.
    void addActions(UIAlertController* alert, bool three = true) {
        auto note = [this](const UIAlertAction& action) {
            // The suffix is chosen when the handler runs: " after" if nothing is presented any
            // more, " during" if the alert is still up. Expecting "Cancel after" therefore checks
            // the timing as well as the action.
            log.append(action.title() + (presented().isEmpty() ? " after" : " during"));
        };
        if (three) alert->addAction(UIAlertAction::actionWithTitle("Copy Link", UIAlertAction::Style::Default, note));
        alert->addAction(UIAlertAction::actionWithTitle("Delete", UIAlertAction::Style::Destructive, note));
        alert->addAction(UIAlertAction::actionWithTitle("Cancel", UIAlertAction::Style::Cancel, note));
    }
    QStringList log;
};

TEST_F(SystemAlertTest, OffTheTabletIdiomItIsPresentedPlainlyAndASheetRisesFromTheBottom) {
    // Has to be set before the sheet is shown, since the idiom decides between a plain
    // presentation and a popover.
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    UIAlertController* shown = sheet();
    showFromViewController(*shown, *root, root->button, true);
    settle();
    EXPECT_EQ(shown->popoverSourceView(), nullptr);
    // QRect::bottom is top + height - 1, so the last row of a 768 high window is 767; the sheet
    // ends one margin above that row.
    EXPECT_EQ(shown->geometry().bottom(), window->height() - 1 - UIAlertController::sheetMargin);
    EXPECT_EQ(shown->width(), window->width() - 2 * UIAlertController::sheetMargin);
    ASSERT_NE(shown->buttonForAction(shown->actions().last().get()), nullptr) << "the cancel action has a card of its own";
    screenshot(*window, "system-action-sheet-phone");

    // Near the window's top-left corner, well away from a sheet that sits at the bottom.
    clickAt(*window, QPoint(20, 20));
    settle();
    EXPECT_EQ(log, QStringList{"Cancel after"}) << "a click outside works as the cancel action";
}

TEST_F(SystemAlertTest, OnTheTabletASheetIsAnchoredAtItsSender) {
    UIAlertController* fromView = sheet();
    showFromViewController(*fromView, *root, root->button, true);
    settle();
    EXPECT_EQ(fromView->popoverSourceView(), root);
    // The button's geometry is in its parent's coordinates, so the source view is the root and not
    // the button itself.
    EXPECT_EQ(fromView->popoverSourceRect(), root->button->geometry());
    EXPECT_TRUE(fromView->isPopoverSheet());
    EXPECT_EQ(fromView->buttonForAction(fromView->actions().last().get()), nullptr) << "a popover shows no cancel";
    EXPECT_GT(fromView->y(), root->button->geometry().bottom()) << "below its anchor";
    screenshot(*window, "system-action-sheet-popover");
    // Closing from the presenting side runs no action, so the log stays empty and the check
    // further down sees only the later click's entry.
    root->dismiss(false);
    settle();

    // Any other sender: the presenting screen's top-left corner.
    UIAlertController* fromNothing = sheet();
    showFromViewController(*fromNothing, *root, nullptr, true);
    settle();
    EXPECT_EQ(fromNothing->popoverSourceView(), root);
    EXPECT_EQ(fromNothing->popoverSourceRect().topLeft(), QPoint(0, 0));
    EXPECT_LT(fromNothing->geometry().left(), 20);
    EXPECT_LT(fromNothing->geometry().top(), 20);

    // This popover hangs at the top-left corner, so a click far down on the right falls outside it
    // and acts as cancel.
    clickAt(*window, QPoint(900, 700));
    settle();
    EXPECT_EQ(log, QStringList{"Cancel after"});

    // An action longer than the popover's width widens it, so that it shows whole.
    auto* wide = UIAlertController::alertControllerWithTitle(QString(), QString(), UIAlertController::Style::ActionSheet);
    const QString title = QStringLiteral("Session of Wednesday 14 December 2026, 23:09:30 in the afternoon");
    wide->addAction(UIAlertAction::actionWithTitle(title, UIAlertAction::Style::Default));
    showFromViewController(*wide, *root, root->button, true);
    settle();
    QAbstractButton* action = wide->buttonForAction(wide->actions().first().get());
    ASSERT_NE(action, nullptr);
    EXPECT_GT(wide->width(), UIAlertController::sheetWidth);
    // The button must fit the text as measured in its own font plus 16 pixels; a width equal to
    // the text alone would fail.
    EXPECT_GE(action->width(), action->fontMetrics().horizontalAdvance(title) + 16) << "room for the whole title";
}

TEST_F(SystemAlertTest, ABarItemAnchorsAtTheButtonItsBarMadeForIt) {
    auto* page = new PageScreen(std::nullopt, "Programs");
    BarButtonItem* share = BarButtonItem::text("Share", [] {}, BarButtonItem::Style::Plain, page);
    page->navigationItem()->setRightItems({share});
    show(new NavigationController(page), QSize(1024, 768));
    // Asked for only after the navigation controller is shown, since it is the bar that makes the
    // item's button.
    QWidget* button = share->view();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());

    UIAlertController* shown = sheet();
    showFromViewController(*shown, *page, share, true);
    settle();
    // For a bar item the source view is the button itself, unlike a plain button, where it is the
    // parent with the button's rectangle.
    EXPECT_EQ(shown->popoverSourceView(), button);
    page->dismiss(false);
    settle();
}

TEST_F(SystemAlertTest, AnAlertStandsInTheMiddleIgnoresClicksOutsideAndRunsItsHandlerAfterwards) {
    UIAlertController* shown = alert();
    showFromViewController(*shown, *root, nullptr, true);
    settle();
    EXPECT_EQ(shown->popoverSourceView(), nullptr);
    EXPECT_EQ(shown->width(), UIAlertController::alertWidth);
    // One pixel of tolerance covers integer rounding. For example, a 300 wide alert centred in
    // 1024 spans 362 to 661, and QRect::center gives 511, while half the window is 512.
    EXPECT_NEAR(shown->geometry().center().x(), window->width() / 2, 1);
    EXPECT_NEAR(shown->geometry().center().y(), window->height() / 2, 1);
    // Two actions side by side, the cancel action on the left.
    QAbstractButton* cancel = shown->buttonForAction(shown->actions().at(1).get());
    QAbstractButton* destroy = shown->buttonForAction(shown->actions().at(0).get());
    ASSERT_TRUE(cancel && destroy);
    EXPECT_LT(cancel->x(), destroy->x());
    EXPECT_EQ(cancel->y(), destroy->y());
    const QImage shot = screenshot(*window, "system-alert");
    // Samples the alert's light background 30 pixels above its middle.
    EXPECT_TRUE(colorNear(pixel(shot, shown->geometry().center() + QPoint(0, -30)), QColor(247, 247, 247)));

    // The same click that cancels a sheet must do nothing here: the alert is still the one thing
    // presented, and the log gains no entry.
    clickAt(*window, QPoint(20, 20));
    settle();
    EXPECT_EQ(presented(), QList<ViewController*>{shown});
    destroy->click();
    settle();
    EXPECT_EQ(log, QStringList{"Delete after"});
    EXPECT_TRUE(presented().isEmpty());
}

// Escape, pressed wherever the keys were before, works as the cancel action of a sheet and of an
// alert that has one.
TEST_F(SystemAlertTest, EscapeWorksAsTheCancelAction) {
    // Both controllers are made before the first is shown, but each round closes its own, so the
    // second starts with nothing presented.
    for (UIAlertController* shown : {sheet(), alert()}) {
        showFromViewController(*shown, *root, root->button, true);
        settle();
        QWidget* keys = window->focusWidget();
        // Showing must have moved the keyboard focus to the alert or to a widget inside it;
        // otherwise the key press below would go elsewhere.
        ASSERT_TRUE(keys == shown || shown->isAncestorOf(keys));
        QTest::keyClick(keys, Qt::Key_Escape);
        settle();
        EXPECT_TRUE(presented().isEmpty());
    }
    EXPECT_EQ(log, (QStringList{"Cancel after", "Cancel after"}));
}

TEST_F(SystemAlertTest, AnchoringAtARectangleOfAView) {
    UIAlertController* shown = sheet();
    // This form takes a rectangle and the view it belongs to in place of a sender, and both must
    // come through unchanged as the popover's source.
    showFromViewController(*shown, *root, QRect(600, 100, 40, 40), root, false);
    settle();
    EXPECT_EQ(shown->popoverSourceView(), root);
    EXPECT_EQ(shown->popoverSourceRect(), QRect(600, 100, 40, 40));
    // The rectangle starts at 100 and is 40 high, so it covers rows 100 to 139; a top beyond 140
    // puts the sheet below it with a gap.
    EXPECT_GT(shown->y(), 140);
}

}  // namespace
