/*
 * Builds a page with the main and sub navigation bars and an empty content area, takes a
 * screenshot and compares single pixels with the colours expected there. build() does the shared
 * setup: it creates and places the bars, fills them with buttons and selects Activities and
 * Workbook. The idiom and the layout direction are application-wide, so a test that changes them
 * does so before build(). Sample points are given inside a button and mapped to the page by at(),
 * so they hold wherever the bar stands.
 */
#include "tests/app/ui/kit/bars/BarsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/ui/kit/bars/NavSectionLoginType.h"
#include "app/ui/kit/bars/NavSectionMainType.h"
#include "app/ui/kit/bars/MainSectionNavViewController.h"
#include "app/ui/kit/bars/NavButton.h"
#include "app/ui/kit/bars/SubSectionNavViewController.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QLabel>

namespace kuldar {
namespace {

using test::BarsFixture;

// The image name is a stem: "home" becomes "homeUnselected" and "homeSelected".
NavButtonInfo mainButton(const QString& name, NavButtonId id, const QString& image, NavSectionLoginType login) {
    NavButtonInfo info;
    info.name = name;
    info.identifier = id;
    info.unselectedImageName = image + QStringLiteral("Unselected");
    info.selectedImageName = image + QStringLiteral("Selected");
    info.highlightColor = login.mainNavHighlightColor();
    return info;
}

// Takes no login type, so the sub bar's highlight does not depend on the user. The level is set
// because titles are sized separately for each level.
NavButtonInfo subButton(const QString& name, NavButtonId id) {
    NavButtonInfo info;
    info.name = name;
    info.identifier = id;
    info.highlightColor = TrovColor::bottomLeftSubNavBarButtonSelectedColor();
    info.navButtonLevel = NavButtonLevel::subNav;
    return info;
}

// The two bars as the navigation container will hold them, beside (or, on a phone, above and
// below) an empty content area, with the Activities section and its first page selected.
class SectionNavScreenshotTest : public BarsFixture {
protected:
    // The idiom decides the direction of the layout, which bar comes first and where Drive goes.
    // Both bars have a fixed size along that direction, so the content takes what is left: 760 -
    // 100 - 290 = 370 points across on a tablet, 640 - 64 - 70 = 506 down on a phone.
    void build(QSize size, InterfaceStyle style, NavSectionLoginType login = NavSectionLoginType::Default) {
        const bool tablet = Device::isPad();
        auto* page = new ViewController;
        show(page, size, style);
        main = new MainSectionNavViewController;
        sub = new SubSectionNavViewController;
        auto* content = new QWidget;
        ViewQuadrilateral::setBackgroundColor(content, TrovColor::collectionBackgroundColor());
        auto* layout = new QBoxLayout(tablet ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (tablet) {
            main->setFixedWidth(100);
            sub->setFixedWidth(290);
        } else {
            sub->setFixedHeight(64);
            main->setFixedHeight(70);
        }
        ViewController* first = tablet ? static_cast<ViewController*>(main) : sub;
        ViewController* second = tablet ? static_cast<ViewController*>(sub) : main;
        page->addChildViewController(first, page);
        page->addChildViewController(second, page);
        // On a tablet the order is main, sub, content. On a phone the content goes in at 1 and
        // main is then placed at 2, which gives sub, content, main from top to bottom.
        layout->insertWidget(tablet ? 2 : 1, content, 1);
        if (!tablet) layout->insertWidget(2, main);
        ViewQuadrilateral::setBackgroundColor(main, login.menuBottomLeftBackgroundColor());
        ViewQuadrilateral::setBackgroundColor(sub, NavSectionMainType::subSectionBackgroundColor(NavSectionMainType::Activities));
        // Settled before the buttons go in, because setButtons() sizes the titles against the
        // width the bar has by then.
        settle();

        QList<NavButtonInfo> sections{
            mainButton(QStringLiteral("Home"), NavButtonId::home, QStringLiteral("home"), login),
            mainButton(QStringLiteral("Activities"), NavButtonId::activities, QStringLiteral("activities"), login),
            mainButton(QStringLiteral("Programs"), NavButtonId::programs, QStringLiteral("programming"), login),
        };
        NavButtonInfo drive;
        drive.name = QStringLiteral("Drive");
        drive.identifier = NavButtonId::drive;
        drive.unselectedImageName = QStringLiteral("driveUnselected");
        drive.selectable = false;
        if (!tablet) sections.append(drive);
        // A tablet holds Drive in the second list, at the foot of the column; a phone has it as
        // the fourth button of its one strip. Infos is spelled out because a QList and
        // std::nullopt have no common type for the conditional.
        main->setButtons(sections, tablet ? SectionNavViewController::Infos(QList<NavButtonInfo>{drive}) : std::nullopt);
        sub->setButtons(QList<NavButtonInfo>{subButton(QStringLiteral("Workbook"), NavButtonId::workbook),
                                             subButton(QStringLiteral("Kuldar Activities"), NavButtonId::kuldarActivities),
                                             subButton(QStringLiteral("Community Activities"), NavButtonId::communityActivities),
                                             subButton(QStringLiteral("Corvane Activities"), NavButtonId::corvaneActivities)},
                        std::nullopt);
        main->selectButton(sections[1]);
        // A freshly made info will do, since selectButton() looks for the name. These buttons have
        // no action set, so the press only moves the selection.
        sub->selectButton(subButton(QStringLiteral("Workbook"), NavButtonId::workbook));
        settle();
    }

    // How many pixels of the button's title are (nearly) white.
    int whitePixels(const QImage& shot, const NavButton* button) const {
        // The button must have a label. QRect::bottom() and right() are the last row and column
        // inside the rectangle, so the loops include them.
        const QLabel* label = button->label();
        const QRect area(label->mapTo(window.get(), QPoint()), label->size());
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (test::colorNear(test::pixel(shot, {x, y}), Qt::white, 30)) ++count;
        return count;
    }

    // A point of the button in the page's coordinates.
    QPoint at(const NavButton* button, QPoint inButton) const { return button->mapTo(window.get(), inButton); }

    MainSectionNavViewController* main = nullptr;
    SubSectionNavViewController* sub = nullptr;
};

TEST_F(SectionNavScreenshotTest, TabletBarsInTheLightStyle) {
    build({760, 520}, InterfaceStyle::Light);
    const QImage shot = test::screenshot(*window, QStringLiteral("section-bars-tablet-light"));
    const NavButton* activities = main->navButtons()[1];
    const NavButton* workbook = sub->navButtons()[0];
    EXPECT_TRUE(workbook->isSelected() && activities->isSelected());
    // In a button 90 points high, y = 45 is half way down, and x = 2 lies in the white strip along
    // the leading edge. The points at y = 4 show the background: highlighted for Activities, the
    // bar's own for Home.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(activities, {2, 45})), TrovColor::quevMainNavHighlightWhite()));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(activities, {40, 4})), *TrovColor::bottomLeftNavBarButtonSelectedColor()));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(main->navButtons()[0], {40, 4})), *TrovColor::menuBottomLeftBackgroundColor()));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(workbook, {60, 3})), *TrovColor::bottomLeftSubNavBarButtonSelectedColor()));
    // The sub bar is 290 wide, so x = 283 is 7 points from its end, where the bar shows through; x
    // = 60 at the same height is inside the highlight.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(workbook, {283, 3})), *TrovColor::subSectionNavBackgroundColor()))
        << "the pill's rounded trailing corner";
    EXPECT_GT(whitePixels(shot, sub->navButtons()[1]), 100) << "an unselected title is white";
    EXPECT_GT(whitePixels(shot, workbook), 100) << "so is the selected one in the light style";
}

TEST_F(SectionNavScreenshotTest, TabletBarsInTheDarkStyle) {
    build({760, 520}, InterfaceStyle::Dark);
    const QImage shot = test::screenshot(*window, QStringLiteral("section-bars-tablet-dark"));
    const NavButton* activities = main->navButtons()[1];
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(activities, {40, 4})), *TrovColor::bottomLeftNavBarButtonSelectedColor()));
    // The colours are asked for after build() has set the style. Pinning one to a literal shows
    // that the comparisons here are not made against the light set.
    EXPECT_EQ(TrovColor::bottomLeftNavBarButtonSelectedColor()->hexString(), QStringLiteral("#18ACF2")) << "the dark value";
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(main->navButtons()[0], {40, 4})), *TrovColor::menuBottomLeftBackgroundColor()));
}

TEST_F(SectionNavScreenshotTest, TabletBarsRightToLeft) {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    build({760, 520}, InterfaceStyle::Light);
    const QImage shot = test::screenshot(*window, QStringLiteral("section-bars-tablet-rtl"));
    const NavButton* activities = main->navButtons()[1];
    EXPECT_GT(activities->mapTo(window.get(), QPoint()).x(), 500) << "the main bar on the right";
    // The points of the left-to-right test, mirrored in a button 100 wide: x = 2 becomes 99 - 2 =
    // 97, and 40 becomes roughly 60.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(activities, {97, 45})), TrovColor::quevMainNavHighlightWhite()));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(activities, {60, 4})), *TrovColor::bottomLeftNavBarButtonSelectedColor()));
}

TEST_F(SectionNavScreenshotTest, ClassCodeColours) {
    build({760, 520}, InterfaceStyle::Light, NavSectionLoginType::ClassCode);
    const QImage shot = test::screenshot(*window, QStringLiteral("section-bars-tablet-class-code"));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(main->navButtons()[1], {40, 4})), TrovColor::quevRuroRivadMainNavHighlight()));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(main->navButtons()[0], {40, 4})),
                                *TrovColor::studentMenuBottomLeftBackgroundColor()));
}

TEST_F(SectionNavScreenshotTest, PhoneStrips) {
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    build({400, 640}, InterfaceStyle::Light);
    const QImage shot = test::screenshot(*window, QStringLiteral("section-bars-phone-light"));
    const NavButton* activities = main->navButtons()[1];
    EXPECT_EQ(main->navButtons().size(), 4);
    EXPECT_EQ(activities->width(), 100);
    // On a phone the highlight starts below the button's top edge, somewhere between y = 3 and y =
    // 10; on a tablet it already shows at y = 4.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(activities, {50, 3})), *TrovColor::menuBottomLeftBackgroundColor()))
        << "above the highlight";
    EXPECT_TRUE(test::colorNear(test::pixel(shot, at(activities, {50, 10})), *TrovColor::bottomLeftNavBarButtonSelectedColor()));
}

}  // namespace
}  // namespace kuldar
