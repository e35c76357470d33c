/*
 * Checks the option pickers shown as popovers and the table cells that go with them. The fixture
 * shows an opener screen with an anchor button, and the tests present a picker from it, close it
 * by a click or in code, and compare the options reported to the completion. Others create pickers
 * through registered scenes or load a cell from its layout. Clicks go through the window at real
 * coordinates, so geometry and settling come before them.
 */
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/app/ui/screens/TestScreens.h"
#include "tests/support/Click.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/screens/OptionsPopover.h"
#include "app/ui/screens/SettingOptionTableViewCell.h"
#include "app/ui/screens/SettingOptionsViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/kit/views/ViewLayer.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace kuldar {
namespace {

// The opener of a picker: a screen with a button to anchor it at.
class OptionsPopoverTest : public test::ScreensFixture {
protected:
    // The anchor sits in the right half of the 800-point window, which leaves the lower left free
    // for clicks that must miss the popover.
    void SetUp() override {
        ScreensFixture::SetUp();
        opener = new test::PageScreen;
        anchor = new QPushButton(QStringLiteral("Theme"), opener);
        anchor->setGeometry(500, 100, 150, 32);
        show(opener, {800, 600});
    }
    // The registry is shared by the process, and one test registers a factory that refers to a
    // local variable, so no scene may outlive its test.
    void TearDown() override {
        SceneRegistry::shared().clear();
        ScreensFixture::TearDown();
    }
    // Takes window coordinates and waits for the effects of the click, so callers can check the
    // result at once.
    void clickAt(QPoint point) {
        test::clickAt(*window, point);
        settle();
    }

    test::PageScreen* opener = nullptr;
    QPushButton* anchor = nullptr;
};

TEST_F(OptionsPopoverTest, APickerReportsItsOptionAtEveryDisappearance) {
    auto* picker = new SettingOptionsViewController;
    // Style, anchor and size are set before showBy(), which presents the picker with them.
    picker->setModalPresentationStyle(PresentationStyle::Popover);
    picker->setPopoverSource(anchor);
    picker->setPreferredContentSize({200, 350});
    QStringList reported;
    picker->showBy(opener, [&](const QString& option) { reported.append(QStringLiteral("first: ") + option); });
    // Without an opener nothing new is presented. The text "first: " must therefore be missing
    // from the report below.
    picker->showBy(nullptr, [&](const QString& option) { reported.append(option); });  // replaces the completion only
    settle();
    ASSERT_EQ(opener->presentedViewController(), picker);
    EXPECT_EQ(picker->tableView()->numberOfSections(), 1);
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 0) << "a base picker shows an empty table";
    ASSERT_NE(picker->tableView()->tableFooterView(), nullptr);
    EXPECT_EQ(picker->tableView()->tableFooterView()->size(), QSize(0, 0)) << "no separators below the last row";
    EXPECT_NE(picker->tableView()->dequeueReusableCell("OptionTableViewCell", {0, 0}), nullptr);

    clickAt({50, 550});  // outside the popover
    EXPECT_EQ(opener->presentedViewController(), nullptr);
    // The option was never set, so the completion still runs once, but with an empty text.
    EXPECT_EQ(reported, QStringList{""}) << "closed without a change";
}

TEST_F(OptionsPopoverTest, APickerSetsItsOptionBeforeItCloses) {
    auto* picker = new SettingOptionsViewController;
    QStringList reported;
    picker->showBy(opener, [&](const QString& option) { reported.append(option); });
    settle();
    // The completion gets the option the picker holds when it goes away, so the choice has to be
    // stored before the dismissal.
    picker->setOption(QStringLiteral("Dark"));
    picker->dismiss(true);
    settle();
    EXPECT_EQ(reported, QStringList{"Dark"});
}

TEST_F(OptionsPopoverTest, OnlyAScreenOfThePickersBaseMakesAPopover) {
    SceneRegistry::shared().registerScene(Storyboard::viRedName, "Picker", [] { return new SettingOptionsViewController; });
    // A QPointer turns null when its object is destroyed, which lets the test see the deletion of
    // a screen it doesn't own.
    QPointer<ViewController> other;
    SceneRegistry::shared().registerScene(Storyboard::viRedName, "NotAPicker", [&] { return other = new test::PageScreen; });

    // Without explicit sizes the popover is 200 by 350; the second call below keeps the width and
    // sets the height to 500.
    SettingOptionsViewController* picker = instantiateOptionsPopover("Picker", anchor);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->modalPresentationStyle(), PresentationStyle::Popover);
    EXPECT_EQ(picker->popoverSourceView(), anchor);
    EXPECT_EQ(picker->preferredContentSize(), QSize(200, 350));
    // The picker was never presented and has no further use, so the test deletes it itself.
    delete picker;
    picker = instantiateOptionsPopover("Picker", anchor, 200, 500);
    EXPECT_EQ(picker->preferredContentSize(), QSize(200, 500));
    delete picker;

    EXPECT_EQ(instantiateOptionsPopover("NotAPicker", anchor), nullptr);
    settle();
    // Objects released with deleteLater() wait for a deferred delete event, which ordinary event
    // processing outside a running event loop doesn't deliver. Sending it here destroys the
    // rejected screen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(other.isNull()) << "nothing left over";
}

// A cell without text answers an empty string. Setting a text twice must reuse the one label, or
// the cell would show both texts.
TEST_F(OptionsPopoverTest, APlainCellShowsOneText) {
    TableViewCell cell;
    EXPECT_EQ(defaultCellText(cell), QString());
    setDefaultCellText(cell, QStringLiteral("System Default"));
    setDefaultCellText(cell, QStringLiteral("Dark"));
    EXPECT_EQ(defaultCellText(cell), QStringLiteral("Dark"));
    EXPECT_EQ(cell.contentView()->findChildren<QLabel*>().size(), 1);
}

// Notes each tap with its view and cell, in order, so a test can check both that a tap came and
// where it came from.
class RecordingCellDelegate : public SettingOptionTableViewCellDelegate {
public:
    void didTapAtOptionView(QWidget* optionView, SettingOptionTableViewCell* cell) override {
        taps.append({optionView, cell});
    }
    QList<std::pair<QWidget*, SettingOptionTableViewCell*>> taps;
};

TEST_F(OptionsPopoverTest, OnlyAClickOnTheValueBoxReachesTheRowsDelegate) {
    // The layout is registered for the whole process, so the end of the test removes it again.
    SettingOptionTableViewCell::registerNib();
    const std::optional<Nib> nib = nibNamedAfterType<SettingOptionTableViewCell>();
    ASSERT_TRUE(nib);
    EXPECT_FALSE(nibNamedAfterType<SettingOptionsViewController>()) << "no layout of that name";
    // value(0) gives null for an empty list, so a layout without views ends at the assertion below
    // and not in an access out of range.
    auto* cell = qobject_cast<SettingOptionTableViewCell*>(nib->instantiateWithOwner(nullptr).value(0));
    ASSERT_NE(cell, nullptr);
    cell->setParent(opener);
    cell->setGeometry(0, 200, 800, 44);
    // Setting a parent hides a widget in Qt, and a child added to a visible parent stays hidden
    // until it is shown explicitly.
    cell->show();
    cell->setTitle(QStringLiteral("Theme Setting"), QStringLiteral("System Default"));
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("Theme Setting"));
    EXPECT_EQ(cell->optionLabel()->text(), QStringLiteral("System Default"));
    const ViewLayer* box = ViewLayer::find(cell->optionContentView());
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->borderWidth(), 1.0);
    EXPECT_EQ(box->borderColor(), QColor(TrovColor::lightBlueBordered()));
    EXPECT_DOUBLE_EQ(box->cornerRadius(), 4.0);
    // Lets the layout place the labels and the box before their centres are worked out.
    settle();

    // The centres are converted to window coordinates because clickAt() expects points in the
    // window.
    const QPoint boxCentre = cell->optionContentView()->mapTo(window.get(), cell->optionContentView()->rect().center());
    const QPoint titleCentre = cell->titleLabel()->mapTo(window.get(), cell->titleLabel()->rect().center());
    clickAt(boxCentre);  // no delegate: nothing
    RecordingCellDelegate delegate;
    cell->setDelegate(&delegate);
    // The title lies in the same row but outside the box, so with a delegate set it must still
    // report nothing.
    clickAt(titleCentre);
    EXPECT_TRUE(delegate.taps.isEmpty());
    clickAt(boxCentre);
    ASSERT_EQ(delegate.taps.size(), 1);
    EXPECT_EQ(delegate.taps[0].first, cell->optionContentView());
    EXPECT_EQ(delegate.taps[0].second, cell);
    Nib::removeNib(SettingOptionTableViewCell::cellId());
}

}  // namespace
}  // namespace kuldar
