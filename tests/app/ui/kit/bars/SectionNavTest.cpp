/*
 * Drives the main and sub navigation bars through setButtons(), presses and selectButton(), and
 * checks the buttons they build, their places and sizes, the selection and the font sizes of the
 * titles. setButtons() builds the buttons anew from lists of infos, so pointers from navButtons()
 * are fetched again after it. Tests run as a tablet unless they set the phone idiom, which they do
 * before creating the bar. Before counting children a test delivers pending deferred deletions, so
 * that replaced buttons are no longer among them.
 */
#include "tests/app/ui/kit/bars/BarsFixture.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/bars/MainSectionNavViewController.h"
#include "app/ui/kit/bars/NavButton.h"
#include "app/ui/kit/bars/SectionNavScenes.h"
#include "app/ui/kit/bars/SubSectionNavViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/LabelTrovNative.h"
#include "app/ui/kit/inputs/StringRules.h"

#include <QLabel>
#include <QTest>

#include <algorithm>

namespace kuldar {
namespace {

using test::BarsFixture;
using Infos = SectionNavViewController::Infos;

// Sets just the name and the level; the identifier keeps its default, which is enough because
// selectButton() goes by name.
QList<NavButtonInfo> named(const QStringList& names, NavButtonLevel level = NavButtonLevel::mainNav) {
    QList<NavButtonInfo> infos;
    for (const QString& name : names) {
        NavButtonInfo info;
        info.name = name;
        info.navButtonLevel = level;
        infos.append(info);
    }
    return infos;
}

QStringList titles(const QList<NavButton*>& buttons) {
    QStringList texts;
    for (const NavButton* button : buttons) texts.append(button->label() ? button->label()->text() : QString());
    return texts;
}

QList<QRect> frames(const QList<NavButton*>& buttons) {
    QList<QRect> result;
    // geometry() is relative to the button's parent, not the bar, so a column's first button is at
    // y = 0 although its stack starts 10 points down.
    for (const NavButton* button : buttons) result.append(button->geometry());
    return result;
}

QList<NavButton*> selected(const SectionNavViewController& bar) {
    QList<NavButton*> result;
    for (NavButton* button : bar.navButtons())
        if (button->isSelected()) result.append(button);
    return result;
}

using SectionNavTest = BarsFixture;

TEST_F(SectionNavTest, EachListIsBuiltIntoItsStackAndASecondCallReplacesTheFirst) {
    auto* bar = new MainSectionNavViewController;
    show(bar, {100, 600});
    bar->setButtons(named({"Home", "Activities", "Programs"}), named({"Drive"}));
    EXPECT_EQ(titles(bar->navButtons()), QStringList({"Home", "Activities", "Programs", "Drive"}));
    EXPECT_EQ(bar->topLeftStackView()->arrangedSubviews().size(), 3);
    EXPECT_EQ(bar->bottomRightStackView()->arrangedSubviews().size(), 1);

    // std::nullopt and an empty list both leave their stack without buttons, but std::nullopt also
    // leaves bottomRightButtons() without a value.
    bar->setButtons(named({"Activities", "Programs"}), std::nullopt);
    EXPECT_EQ(titles(bar->navButtons()), QStringList({"Activities", "Programs"}));
    EXPECT_EQ(bar->topLeftStackView()->arrangedSubviews().size(), 2);
    EXPECT_TRUE(bar->bottomRightStackView()->arrangedSubviews().isEmpty());
    EXPECT_FALSE(bar->bottomRightButtons().has_value());

    bar->setButtons(QList<NavButtonInfo>(), named({"Drive"}));
    EXPECT_TRUE(bar->topLeftStackView()->arrangedSubviews().isEmpty());
    EXPECT_EQ(titles(bar->navButtons()), QStringList({"Drive"}));
    // Seven buttons have been built by now, 4 + 2 + 1. No event loop runs here to carry out a
    // deleteLater(), so the events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar->findChildren<NavButton*>().size(), 1) << "the replaced buttons are gone";
}

TEST_F(SectionNavTest, AMissingStackBuildsNothingForItsList) {
    auto* bar = new MainSectionNavViewController;
    show(bar, {100, 600});
    // Removed before setButtons(), which then skips the second list and still builds the first.
    // The plain base class below has neither stack, so it ends up with no buttons at all.
    bar->setBottomRightStackView(nullptr);
    bar->setButtons(named({"Home"}), named({"Drive"}));
    EXPECT_EQ(titles(bar->navButtons()), QStringList({"Home"}));

    SectionNavViewController plain;
    plain.setButtons(named({"Home"}), named({"Drive"}));
    EXPECT_TRUE(plain.navButtons().isEmpty());
    EXPECT_TRUE(plain.prefersHomeIndicatorAutoHidden());
}

TEST_F(SectionNavTest, ButtonSizesFollowTheBarAndTheIdiom) {
    // On a tablet a button is as wide as the bar and keeps a fixed height, 90 in the main bar and
    // 80 in the sub bar, whatever the count. On a phone it is as high as the strip and the width
    // is shared out: 300 / 3 = 100, 400 / 4 = 100, 300 / 2 = 150.
    struct Row {
        const char* what;
        InterfaceIdiom idiom;
        bool mainBar;
        int count;
        QSize barSize;
        QSize expected;  // of each button
    };
    // Tablet columns have a 10-point margin above and below their stacks.
    const Row rows[] = {
        {"main, tablet, two", InterfaceIdiom::Pad, true, 2, {100, 600}, {100, 90}},
        {"main, tablet, four", InterfaceIdiom::Pad, true, 4, {100, 600}, {100, 90}},
        {"main, phone, three", InterfaceIdiom::Phone, true, 3, {300, 70}, {100, 70}},
        {"main, phone, four", InterfaceIdiom::Phone, true, 4, {400, 70}, {100, 70}},
        {"sub, tablet, three", InterfaceIdiom::Pad, false, 3, {220, 600}, {220, 80}},
        {"sub, tablet, five", InterfaceIdiom::Pad, false, 5, {220, 600}, {220, 80}},
        {"sub, phone, two", InterfaceIdiom::Phone, false, 2, {300, 44}, {150, 44}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Device::setIdiomForTesting(row.idiom);
        SectionNavViewController* bar = row.mainBar ? static_cast<SectionNavViewController*>(new MainSectionNavViewController)
                                                    : new SubSectionNavViewController;
        show(bar, row.barSize);
        QStringList names;
        for (int index = 0; index < row.count; ++index) names.append(QStringLiteral("B%1").arg(index));
        bar->setButtons(named(names, row.mainBar ? NavButtonLevel::mainNav : NavButtonLevel::subNav), std::nullopt);
        settle();
        const bool column = row.idiom == InterfaceIdiom::Pad;
        const QList<NavButton*> buttons = bar->navButtons();
        for (int index = 0; index < buttons.size(); ++index) {
            const QPoint origin = column ? QPoint(0, index * row.expected.height()) : QPoint(index * row.expected.width(), 0);
            EXPECT_EQ(buttons[index]->geometry(), QRect(origin, row.expected)) << index;
        }
    }
}

TEST_F(SectionNavTest, TheDriveListSitsAtTheFootOfTheTabletColumn) {
    auto* bar = new MainSectionNavViewController;
    show(bar, {100, 600});
    bar->setButtons(named({"Home", "Activities"}), named({"Drive"}));
    settle();
    const NavButton* drive = bar->navButtons().last();
    // mapTo() gives the place in the bar rather than in the stack: 600 less the 10-point margin
    // and the button's own 90 is 500.
    EXPECT_EQ(drive->mapTo(bar, QPoint(0, 0)), QPoint(0, 600 - 10 - 90));
    EXPECT_EQ(drive->size(), QSize(100, 90));
}

TEST_F(SectionNavTest, AStripFollowsTheLayoutDirection) {
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto* bar = new MainSectionNavViewController;
    show(bar, {300, 70});
    bar->setButtons(named({"Home", "Activities", "Programs"}), std::nullopt);
    settle();
    // The list keeps its order and only the places are mirrored: Home, the first, starts at x =
    // 200 and ends at the right edge.
    EXPECT_EQ(frames(bar->navButtons()), QList<QRect>({{200, 0, 100, 70}, {100, 0, 100, 70}, {0, 0, 100, 70}}));
}

TEST_F(SectionNavTest, APressRunsTheActionFirstThenMovesTheSelection) {
    auto* bar = new MainSectionNavViewController;
    show(bar, {100, 600});
    QList<NavButtonInfo> infos = named({"Home", "Activities", "Drive"});
    QList<int> selectedDuringAction;
    // Each action records how many buttons are selected at the moment it runs, which shows whether
    // it comes before or after the selection moves.
    for (NavButtonInfo& info : infos)
        info.actionBlock = [&selectedDuringAction, bar] { selectedDuringAction.append(static_cast<int>(selected(*bar).size())); };
    infos[2].selectable = false;
    bar->setButtons(infos, std::nullopt);
    const QList<NavButton*> buttons = bar->navButtons();

    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(selectedDuringAction, QList<int>({0})) << "nothing is selected yet when the action runs";
    EXPECT_EQ(selected(*bar), QList<NavButton*>({buttons[1]}));

    bar->handlePress(buttons[0]);
    EXPECT_EQ(selectedDuringAction, QList<int>({0, 1})) << "the old selection stands while the action runs";
    EXPECT_EQ(selected(*bar), QList<NavButton*>({buttons[0]}));

    bar->handlePress(buttons[2]);
    EXPECT_EQ(selectedDuringAction.size(), 3) << "a button that is not selectable still acts";
    EXPECT_EQ(selected(*bar), QList<NavButton*>({buttons[0]})) << "and leaves the selection alone";

    // The argument is a widget but not a NavButton, so no action may run.
    bar->pressedButton(bar);
    EXPECT_EQ(selectedDuringAction.size(), 3) << "only buttons are pressed";
}

TEST_F(SectionNavTest, SelectButtonPressesTheFirstButtonOfThatName) {
    auto* bar = new SubSectionNavViewController;
    show(bar, {220, 600});
    QList<NavButtonInfo> infos = named({"Workbook", "Activities", "Activities"}, NavButtonLevel::subNav);
    QStringList ran;
    for (int index = 0; index < infos.size(); ++index)
        infos[index].actionBlock = [&ran, index] { ran.append(QString::number(index)); };
    bar->setButtons(infos, std::nullopt);
    EXPECT_FALSE(bar->isDisplayed());
    EXPECT_TRUE(selected(*bar).isEmpty()) << "none is selected after building";

    // Only the name counts: this info has another level and says it is not selectable, yet the
    // press runs action 1, the first of the two called Activities, and selects that button, whose
    // own info is selectable.
    NavButtonInfo other = named({"Activities"}).first();
    other.identifier = NavButtonId::kuldarPrograms;
    other.selectable = false;
    bar->selectButton(other);
    EXPECT_EQ(ran, QStringList({"1"}));
    EXPECT_EQ(selected(*bar), QList<NavButton*>({bar->navButtons()[1]})) << "the button's own info decides";
    EXPECT_TRUE(bar->isDisplayed());

    // Never passed to show(), so only selectButton() can have marked it displayed. The test also
    // has to delete it itself.
    auto* fresh = new SubSectionNavViewController;
    fresh->setButtons(infos, std::nullopt);
    fresh->selectButton(named({"Nothing like it"}).first());
    EXPECT_TRUE(fresh->isDisplayed()) << "displayed even without a match";
    EXPECT_TRUE(selected(*fresh).isEmpty());
    EXPECT_EQ(ran, QStringList({"1"}));
    delete fresh;

    MainSectionNavViewController main;
    main.setButtons(named({"Home"}), std::nullopt);
    main.selectButton(named({"Nothing like it"}).first());
    EXPECT_TRUE(selected(main).isEmpty());
}

TEST_F(SectionNavTest, AnActionMayRebuildTheBar) {
    auto* bar = new MainSectionNavViewController;
    show(bar, {100, 600});
    QList<NavButtonInfo> infos = named({"Home", "Activities"});
    // The bar replaces its buttons while the press of one of them is still being handled. The
    // clicked button therefore has to outlive the action, and the selection must not move to one
    // of the new buttons afterwards.
    infos[0].actionBlock = [bar] { bar->setButtons(named({"Activities", "Programs", "Resources"}), std::nullopt); };
    bar->setButtons(infos, std::nullopt);
    QTest::mouseClick(bar->navButtons()[0], Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(titles(bar->navButtons()), QStringList({"Activities", "Programs", "Resources"}));
    EXPECT_TRUE(selected(*bar).isEmpty());
    EXPECT_EQ(bar->findChildren<NavButton*>().size(), 3);
}

// The estimate of one button's title at the bar's current widths, as the bar measures it.
double estimate(const NavButton* button) {
    // The button must have a label. The word longerOfTwoWords() picks is measured, not the whole
    // title, starting from the label's current font; for a title already shrunk, a result no lower
    // than that size means it needs no more shrinking.
    const QLabel* label = button->label();
    return LabelTrovNative::singleLineFontSize(label->font(), StringRules::longerOfTwoWords(label->text()), label->width(), 0, false);
}

TEST_F(SectionNavTest, ButtonsOfALevelTakeTheSmallestSizeAtWhichEveryTitleFits) {
    auto* bar = new MainSectionNavViewController;
    show(bar, {100, 600});
    // Built one by one first, to learn each title's own estimate at 12 points.
    const QStringList names{"Home", "Superextraordinarily", "Extraordinarily"};
    // With a single button in the bar the shared size is that title's own, so each pass yields one
    // estimate.
    QList<double> estimates;
    for (const QString& name : names) {
        bar->setButtons(named({name}), std::nullopt);
        estimates.append(bar->navButtons().first()->label()->font().pointSizeF());
    }
    EXPECT_EQ(estimates[0], 12);
    EXPECT_LT(estimates[1], estimates[2]);
    EXPECT_LT(estimates[2], 12);

    // The smallest of the three main estimates, estimates[1], now applies to all three, Home
    // included. The fourth button is of the sub level, so its size stays between that and 17
    // points instead of being pulled down with the others.
    QList<NavButtonInfo> infos = named(names);
    infos.append(named({"Community Activities"}, NavButtonLevel::subNav));
    bar->setButtons(infos, std::nullopt);
    const QList<NavButton*> buttons = bar->navButtons();
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(buttons[index]->label()->font(), TrovFont::boldTitleTrovFontOfSize(estimates[1])) << index;
        EXPECT_EQ(buttons[index]->label()->text(), names[index]) << "a tablet keeps the titles";
    }
    EXPECT_LT(buttons[3]->label()->font().pointSizeF(), 17) << "the sub level is sized on its own";
    EXPECT_GT(buttons[3]->label()->font().pointSizeF(), estimates[1]);
}

TEST_F(SectionNavTest, OnAPhoneShrunkTitlesBreakAtTheirSpaces) {
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    auto* bar = new MainSectionNavViewController;
    // 240 / 3 leaves 80 points for each button. Once the size drops below 12, each space becomes a
    // line break; Home has none and only takes the smaller font.
    show(bar, {240, 70});
    bar->setButtons(named({"My Programs", "Classmates of mine", "Home"}), std::nullopt);
    const QList<NavButton*> buttons = bar->navButtons();
    const double size = buttons[0]->label()->font().pointSizeF();
    EXPECT_LT(size, 12);
    for (const NavButton* button : buttons) EXPECT_EQ(button->label()->font().pointSizeF(), size);
    EXPECT_EQ(titles(buttons), QStringList({"My\nPrograms", "Classmates\nof\nmine", "Home"}));
    EXPECT_GE(estimate(buttons[0]), size) << "the longer word now fits";
}

TEST_F(SectionNavTest, NothingChangesWhenEveryTitleFitsAlready) {
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    auto* bar = new MainSectionNavViewController;
    // Each button is 600 / 2 = 300 wide. Both titles contain a space, so this shows that titles
    // are broken only along with shrinking.
    show(bar, {600, 70});
    bar->setButtons(named({"My Home", "Go Now"}), std::nullopt);
    EXPECT_EQ(titles(bar->navButtons()), QStringList({"My Home", "Go Now"}));
    for (const NavButton* button : bar->navButtons()) EXPECT_EQ(button->label()->font(), TrovFont::boldTitleTrovFontOfSize(12));
}

TEST_F(SectionNavTest, AButtonWithoutTitleCountsAsEightPoints) {
    auto* bar = new MainSectionNavViewController;
    show(bar, {100, 600});
    QList<NavButtonInfo> infos = named({"Home"});
    // An info without a name gets a button with no label. Its 8 points enter the minimum of the
    // level, so Home falls from 12 to 8.
    infos.append(NavButtonInfo{});
    bar->setButtons(infos, std::nullopt);
    EXPECT_EQ(bar->navButtons()[0]->label()->font().pointSizeF(), 8);
    EXPECT_EQ(bar->navButtons()[1]->label(), nullptr);
}

TEST_F(SectionNavTest, BarsAreBuiltBeforeTheyAreShown) {
    MainSectionNavViewController bar;
    // The bar is never shown and the test processes no events, so setButtons() itself has to lay
    // out the buttons before it measures the title against a width of 100.
    bar.resize(100, 600);
    bar.setButtons(named({"Superextraordinarily"}), named({"Drive"}));
    EXPECT_EQ(bar.navButtons()[0]->geometry(), QRect(0, 0, 100, 90));
    EXPECT_LT(bar.navButtons()[0]->label()->font().pointSizeF(), 12) << "measured at its laid-out width";
}

TEST_F(SectionNavTest, TheScenesComeFromTheMainStoryboard) {
    SceneRegistry registry;
    SectionNavScenes::registerScenes(registry);
    std::unique_ptr<ViewController> main(registry.instantiate(Storyboard::mainName, QStringLiteral("MainSectionNav")));
    std::unique_ptr<ViewController> sub(registry.instantiate(Storyboard::mainName, QStringLiteral("SubSectionNav")));
    auto* mainBar = qobject_cast<MainSectionNavViewController*>(main.get());
    auto* subBar = qobject_cast<SubSectionNavViewController*>(sub.get());
    // qobject_cast gives null for a null pointer as well as for the wrong class, so this one check
    // covers both before the bars are used.
    ASSERT_TRUE(mainBar && subBar);
    EXPECT_TRUE(mainBar->topLeftStackView() && mainBar->bottomRightStackView());
    EXPECT_TRUE(mainBar->navButtons().isEmpty());
    EXPECT_FALSE(subBar->isDisplayed());
}

}  // namespace
}  // namespace kuldar
