/*
 * Checks the navigation bar in a real window that holds a navigation controller with one root
 * screen. Tests push and pop screens or edit their navigation items, then read the bar's title,
 * buttons and item widgets back to see that the bar followed. Colours are judged from screenshots
 * of the window, and an event filter records which part of the bar was painted again. Default
 * looks are shared by bars made later, so the test that changes them also puts them back.
 */
#include "tests/app/platform/RecordingScreen.h"
#include "tests/support/Screenshot.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>

using namespace kuldar;
using kuldar::test::RecordingScreen;

namespace {

class NavigationBarTest : public kuldar::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        root = new RecordingScreen("Programs", &log);
        navigation = new UINavigationController(root);
        window.resize(800, 600);
        window.setRootViewController(navigation);
        window.show();
    }

    NavigationBar* bar() const { return navigation->navigationBar(); }
    // The application's bar: blue, with white items; gives an item image to draw on it.
    QIcon colourTheBarForWhiteItems() const {
        NavigationBarAppearance look;
        look.backgroundColor = QColor("#00B2E3");
        bar()->setAppearance(look);
        bar()->setTintColor(Qt::white);
        QPixmap square(24, 24);
        // The square is black while the tests look for white, so a white pixel proves that the
        // tint was applied and not the image's own colour.
        square.fill(Qt::black);
        return QIcon(square);
    }

    Window window;
    // The fixture deletes neither of these two: the root is handed to the controller and the
    // controller to the window, and the pointers are kept to reach them.
    RecordingScreen* root = nullptr;
    UINavigationController* navigation = nullptr;
};

TEST_F(NavigationBarTest, ShowsTheTopTitleAndABackButtonNamedAfterTheScreenBelow) {
    EXPECT_EQ(bar()->titleLabel()->text(), "Programs");
    EXPECT_EQ(bar()->backButton(), nullptr);
    auto* detail = new RecordingScreen("Details", &log);
    navigation->pushViewController(detail, false);
    EXPECT_EQ(bar()->titleLabel()->text(), "Details");
    ASSERT_NE(bar()->backButton(), nullptr);
    // Only the end is compared, because without an indicator image a chevron stands before the
    // title.
    EXPECT_TRUE(bar()->backButton()->text().endsWith("Programs"));
    // The screen is already on top, so the bar has to follow a title that changes while it is
    // shown.
    detail->setTitle("Renamed");
    EXPECT_EQ(bar()->titleLabel()->text(), "Renamed");
    // The root is on top again as soon as click() returns; no events have to be processed first.
    bar()->backButton()->click();
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(NavigationBarTest, LeftItemsOrAHiddenBackReplaceTheBackButton) {
    auto* detail = new RecordingScreen("Details", &log);
    navigation->pushViewController(detail, false);
    int closed = 0;
    detail->navigationItem()->setLeftItems({BarButtonItem::text("Close", [&] { ++closed; }, BarButtonItem::Style::Done)});
    EXPECT_EQ(bar()->backButton(), nullptr);
    // Stops the test on a wrong count, as the next line takes the first widget from the list.
    ASSERT_EQ(bar()->leftWidgets().size(), 1);
    auto* close = qobject_cast<QAbstractButton*>(bar()->leftWidgets()[0]);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->font().bold());
    close->click();
    EXPECT_EQ(closed, 1);
    // An empty list gives the place back to the back button, as nothing else hides it yet.
    detail->navigationItem()->setLeftItems({});
    EXPECT_NE(bar()->backButton(), nullptr);
    detail->navigationItem()->setHidesBackButton(true);
    EXPECT_EQ(bar()->backButton(), nullptr);
}

TEST_F(NavigationBarTest, RightItemsKeepTheirOrderFromTheTrailingEdge) {
    auto* custom = new QLabel("3 V");
    // The list runs from the right edge inwards, and a fixed space takes a widget of its own, so
    // three items give three widgets.
    root->navigationItem()->setRightItems({BarButtonItem::image(QIcon(), [] {}), BarButtonItem::fixedSpace(20),
                                           BarButtonItem::widget(custom)});
    ASSERT_EQ(bar()->rightWidgets().size(), 3);
    EXPECT_EQ(bar()->rightWidgets()[2], custom);
    // Index 0 is nearest the right edge, so its x is greater than that of index 2.
    EXPECT_GT(bar()->rightWidgets()[0]->x(), bar()->rightWidgets()[2]->x());
    EXPECT_EQ(bar()->rightWidgets()[1]->width(), 20);
    EXPECT_TRUE(custom->isVisible());
}

TEST_F(NavigationBarTest, TitleWidgetReplacesTheTitleText) {
    auto* label = new QLabel("Custom");
    root->navigationItem()->setTitleView(label);
    // The label is hidden, not removed, so titleLabel() can still be called while a custom view is
    // shown.
    EXPECT_FALSE(bar()->titleLabel()->isVisible());
    EXPECT_EQ(label->parentWidget(), bar());
    EXPECT_TRUE(label->isVisible());
}

TEST_F(NavigationBarTest, AppearanceColoursTheBarAndTransparentShowsTheScreen) {
    NavigationBarAppearance appearance;
    appearance.backgroundColor = QColor("#00B2E3");
    appearance.titleColor = Qt::white;
    bar()->setAppearance(appearance);
    QImage image = kuldar::test::screenshot(window, "navigation-bar-blue");
    // The point (5, 5) lies in the bar's top left corner, away from the centred title.
    EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(image, {5, 5}), QColor("#00B2E3")));
    appearance.backgroundColor = Qt::transparent;
    bar()->setAppearance(appearance);
    // A plain widget paints its palette's Window colour only when auto fill is on; without it the
    // purple would not appear.
    root->setAutoFillBackground(true);
    QPalette purple = root->palette();
    purple.setColor(QPalette::Window, QColor("#5F249F"));
    root->setPalette(purple);
    image = kuldar::test::screenshot(window, "navigation-bar-transparent");
    EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(image, {5, 5}), QColor("#5F249F")))
        << "the screen's own background, as if it reached under the bar";
}

// The region a widget was last asked to paint.
class PaintedRegion : public QObject {
public:
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override {
        // Regions are added up, since one change can lead to several paint events. Nothing clears
        // them, so each measurement needs a fresh object.
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A transparent bar shows the top screen: when another screen comes on top, the whole bar is
// painted again, not only where its items changed.
TEST_F(NavigationBarTest, ATransparentBarRepaintsWhenTheTopScreenChanges) {
    NavigationBarAppearance appearance;
    appearance.backgroundColor = Qt::transparent;
    bar()->setAppearance(appearance);
    auto* purpleScreen = new RecordingScreen("Class", &log);
    purpleScreen->setAutoFillBackground(true);
    QPalette purple = purpleScreen->palette();
    purple.setColor(QPalette::Window, QColor("#5F249F"));
    purpleScreen->setPalette(purple);
    navigation->pushViewController(purpleScreen, false);
    // Lets the paints of the push happen before the filter is installed, so that only those of the
    // pop are recorded.
    QApplication::processEvents();

    PaintedRegion painted;
    bar()->installEventFilter(&painted);
    navigation->popViewController(false);
    QApplication::processEvents();
    // Takes what was painted away from the whole bar. Had only the left 200 pixels been painted,
    // the rest would remain and the region would not be empty.
    EXPECT_TRUE((QRegion(bar()->rect()) - painted.region).isEmpty()) << "painted only " << painted.region.boundingRect().width() << " px wide";
}

// The application's look, set once at start-up, reaches bars made afterwards: items in their font
// and colour, the back button with the indicator image instead of the chevron.
TEST_F(NavigationBarTest, BarsMadeAfterTheDefaultsAreSetTakeThem) {
    // The defaults are static and outlive this test, so the old values are kept to be put back.
    const NavigationBarAppearance saved = NavigationBar::defaultAppearance();
    const QColor savedTint = NavigationBar::defaultTintColor();
    NavigationBarAppearance look;
    look.backgroundColor = QColor("#00B2E3");
    look.itemFont = QFont(QApplication::font().family(), 17, QFont::Medium);
    look.itemTitleColor = Qt::white;
    QPixmap chevron(12, 20);
    chevron.fill(Qt::black);
    look.backIndicatorImage = QIcon(chevron);
    NavigationBar::setDefaultAppearance(look);
    NavigationBar::setDefaultTintColor(Qt::white);

    auto* stackRoot = new RecordingScreen("Programs", &log);
    UINavigationController stack(stackRoot);
    stack.pushViewController(new RecordingScreen("Details", &log), false);
    // Put back as soon as the bar exists and before the first check, so that an ASSERT that ends
    // the test early cannot leave them changed. The bar made above must hold on to the values it
    // took.
    NavigationBar::setDefaultAppearance(saved);
    NavigationBar::setDefaultTintColor(savedTint);

    NavigationBar* made = stack.navigationBar();
    EXPECT_EQ(made->appearance().backgroundColor, QColor("#00B2E3"));
    EXPECT_EQ(made->tintColor(), QColor(Qt::white));
    QAbstractButton* back = made->backButton();
    ASSERT_NE(back, nullptr);
    // The whole text is compared here: with an indicator image no chevron stands before the title.
    EXPECT_EQ(back->text(), "Programs");
    EXPECT_FALSE(back->icon().isNull());
    EXPECT_EQ(back->font().pointSize(), 17);
    EXPECT_EQ(back->font().weight(), QFont::Medium);
    EXPECT_EQ(back->palette().color(QPalette::ButtonText), QColor(Qt::white));
    EXPECT_TRUE(bar()->backButton() == nullptr);  // the bar made before keeps its look
    EXPECT_EQ(bar()->appearance().backgroundColor, saved.backgroundColor);
}

// A disabled item looks it: its image and its text at half strength on the bar, as a white image
// on a coloured bar otherwise stayed as it was.
TEST_F(NavigationBarTest, ADisabledItemIsDimmed) {
    const QIcon square = colourTheBarForWhiteItems();
    auto* on = BarButtonItem::image(square, [] {});
    auto* off = BarButtonItem::image(square, [] {});
    auto* word = BarButtonItem::text("Next", [] {});
    off->setEnabled(false);
    word->setEnabled(false);
    root->navigationItem()->setRightItems({on, off, word});
    ASSERT_EQ(bar()->rightWidgets().size(), 3);

    const QImage image = kuldar::test::screenshot(window, "navigation-bar-disabled-item");
    auto middleOf = [&](int index) {
        const QWidget* button = bar()->rightWidgets()[index];
        // The screenshot is of the whole window, so the button's centre is mapped to window
        // coordinates first.
        return kuldar::test::pixel(image, button->mapTo(&window, button->rect().center()));
    };
    EXPECT_TRUE(kuldar::test::colorNear(middleOf(0), Qt::white)) << middleOf(0).name().toStdString();
    // Half white over the bar's #00B2E3 gives (0 + 255) / 2 = 127, (178 + 255) / 2 = 216 and (227
    // + 255) / 2 = 241.
    const QColor halfway((0x00 + 255) / 2, (0xB2 + 255) / 2, (0xE3 + 255) / 2);
    EXPECT_TRUE(kuldar::test::colorNear(middleOf(1), halfway, 12)) << middleOf(1).name().toStdString();
    const auto* text = qobject_cast<QAbstractButton*>(bar()->rightWidgets()[2]);
    ASSERT_NE(text, nullptr);
    // Read from the palette rather than the screenshot, as the middle of a word may fall between
    // its letters.
    EXPECT_EQ(text->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::white));
    EXPECT_LT(text->palette().color(QPalette::Disabled, QPalette::ButtonText).alphaF(), 0.6);
}

// Under the pointer an item keeps the bar's colour around its image: the style's light hover
// panel hid the white images of a coloured bar.
TEST_F(NavigationBarTest, AnItemUnderThePointerKeepsTheBarAroundItsImage) {
    const QIcon square = colourTheBarForWhiteItems();
    root->navigationItem()->setRightItems({BarButtonItem::image(square, [] {})});
    ASSERT_EQ(bar()->rightWidgets().size(), 1);
    QWidget* button = bar()->rightWidgets()[0];
    // Set by hand, this makes the style draw the button as hovered without a real pointer over the
    // window.
    button->setAttribute(Qt::WA_UnderMouse);
    button->update();

    const QImage image = kuldar::test::screenshot(window, "navigation-bar-hovered-item");
    // One pixel in from the button's corner, beside the image, is where a hover panel would show.
    const QColor corner = kuldar::test::pixel(image, button->mapTo(&window, QPoint(1, 1)));
    EXPECT_TRUE(kuldar::test::colorNear(corner, QColor("#00B2E3"))) << corner.name().toStdString();
}

TEST_F(NavigationBarTest, HiddenBarGivesTheScreenTheWholeHeight) {
    // The window is 600 high, and a visible bar takes its height from the screen below it.
    EXPECT_EQ(root->height(), 600 - NavigationBar::barHeight);
    navigation->setNavigationBarHidden(true, false);
    // Lets pending layout work finish before the height is read.
    QApplication::processEvents();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(root->height(), 600);
}

}  // namespace
