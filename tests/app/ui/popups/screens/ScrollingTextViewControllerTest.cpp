/*
 * Exercises a screen that shows a long text: what it displays before and after loading, where it
 * opens, and which colours it takes. Text reaches it in two ways, stored for the loading to pick
 * up or displayed at once. Loading also queues a scroll to the top, so the tests let the main
 * queue turn before they look at the result.
 */
#include "tests/app/ui/kit/controller/ControllerFixture.h"
#include "tests/support/Screenshot.h"

#include "app/platform/NavigationBar.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/popups/screens/ScrollingTextViewController.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

namespace kuldar {
namespace {

using test::ControllerFixture;

// Two hundred lines are far more than a view 300 high can hold, which gives the scroll bar a range
// to move in.
QString longText() {
    QString text;
    for (int line = 1; line <= 200; ++line) text += QStringLiteral("Line %1 of a long text\n").arg(line);
    return text;
}

// A screen that hands its text over from its viewDidLoad, as the acknowledgements do.
class LongTextScreen : public ScrollingTextViewController {
protected:
    void viewDidLoad() override {
        ScrollingTextViewController::viewDidLoad();
        setDisplayText(longText());
        // Without this the bar would stand at 0 anyway, and the opening test would pass even if
        // nothing scrolled back.
        textView()->verticalScrollBar()->setValue(textView()->verticalScrollBar()->maximum());  // as a layout pass might leave it
    }
};

class ScrollingTextTest : public ControllerFixture {};

TEST_F(ScrollingTextTest, ShowsTheStoredTextOrNothing) {
    auto* unset = new ScrollingTextViewController;
    show(unset, {400, 300});
    ASSERT_NE(unset->textView(), nullptr);
    EXPECT_TRUE(unset->textView()->toPlainText().isEmpty());
    EXPECT_TRUE(unset->textView()->isReadOnly());

    auto* stored = new ScrollingTextViewController;
    stored->setText(QStringLiteral("Stored before loading"));
    EXPECT_EQ(stored->textView(), nullptr);
    show(stored, {400, 300});
    EXPECT_EQ(stored->textView()->toPlainText(), QStringLiteral("Stored before loading"));

    // Once the view is loaded, setText changes only the stored value and the old text stays on
    // screen. setDisplayText updates both.
    stored->setText(QStringLiteral("Only the property"));
    EXPECT_EQ(stored->textView()->toPlainText(), QStringLiteral("Stored before loading"));
    stored->setDisplayText(QStringLiteral("Shown at once"));
    EXPECT_EQ(stored->text(), QStringLiteral("Shown at once"));
    EXPECT_EQ(stored->textView()->toPlainText(), QStringLiteral("Shown at once"));
}

TEST_F(ScrollingTextTest, OpensAtTheFirstLineUnderTheStandardBar) {
    auto* screen = new LongTextScreen;
    UINavigationController* stack = showInStack(screen, {400, 300});
    EXPECT_EQ(stack->navigationBar()->appearance().backgroundColor, QColor(TrovColor::quevStudentLightBlue()));
    EXPECT_EQ(screen->textView()->verticalScrollBar()->value(), 0) << "scrolled back on the next turn of the main queue";
    // Guards the check above: with no range to scroll, a value of 0 would prove nothing.
    EXPECT_GT(screen->textView()->verticalScrollBar()->maximum(), 0);
    test::screenshot(*window, QStringLiteral("scrolling-text"));
}

// The page and its text take the window's style, and change with it: the platform's own colours
// left the acknowledgements light in the dark style.
TEST_F(ScrollingTextTest, ThePageFollowsTheWindowsStyle) {
    auto* screen = new LongTextScreen;
    showInStack(screen, {400, 300}, InterfaceStyle::Dark);
    // Grabs what is really painted, near the corner where the plain background shows. Both lambdas
    // read afresh at each call, so they serve before and after the style change.
    const auto page = [&] { return screen->textView()->viewport()->grab().toImage().pixelColor(3, 3); };
    const auto text = [&] { return screen->textView()->palette().color(QPalette::Text); };
    EXPECT_EQ(page(), QColor("#2C2C2E"));
    EXPECT_EQ(text(), QColor("#F5F5F5"));
    test::screenshot(*window, QStringLiteral("scrolling-text-dark"));

    // The same screen stays up: the new colours must arrive without loading it again.
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    settle();
    EXPECT_EQ(page(), QColor(Qt::white));
    EXPECT_EQ(text(), QColor("#333333"));
}

TEST_F(ScrollingTextTest, AScreenGoneBeforeTheNextTurnIsLeftAlone) {
    QPointer<ScrollingTextViewController> screen = new LongTextScreen;
    // Loading is enough to queue the scroll, so the screen need not be shown before it is deleted.
    screen->loadViewIfNeeded();
    delete screen.data();
    settle();  // the queued scroll finds no screen
    EXPECT_TRUE(screen.isNull());
}

}  // namespace
}  // namespace kuldar
