/*
 * Clicks through a popup with two switches and checks the states it reports, the rows it shows and
 * the analytics events it sends. SetUp leaves a configured, visible popup behind. A test then
 * flips a switch with a real mouse click, or calls the popup's change handler directly, and reads
 * the result from the popup, its cells or the recorded events. The second switch depends on the
 * first: it can be used only while the first is on, and goes off with it. Cells are looked up
 * afresh by row because a change may reload them.
 */
#include "tests/app/ui/popups/special/SpecialPopupFixture.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/inputs/Switch.h"
#include "app/ui/popups/special/PopupPreferenceTableViewCell.h"
#include "app/ui/popups/special/PopupTableView.h"
#include "app/ui/popups/special/PopupViewControllerPreference.h"
#include "app/ui/popups/special/PreferenceType.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "tests/support/Screenshot.h"

#include <QTest>

using namespace kuldar;

namespace {

class PreferencePopupTest : public test::SpecialPopupFixture {
protected:
    void SetUp() override {
        // The base goes first: it installs the shared analytics words before a popup exists that
        // could report a change.
        SpecialPopupFixture::SetUp();
        showNewPopup();
    }
    // Points the popup member at a new popup, so cell, switchOf and flip then work on that one.
    // The Cancel action captures the fixture and not the popup, and so dismisses whichever popup
    // is current when it is pressed.
    void showNewPopup() {
        popup = makePopup<PopupViewControllerPreference>();
        // As the popup factory configures it for the "No User Data" exchange.
        popup->configureWithAnimationName({}, false, false, QStringLiteral("\"No User Data\" Mode"), {},
                                          {std::make_shared<ButtonInfo>("Cancel", [this] { popup->dismiss(); }),
                                           std::make_shared<ButtonInfo>("Continue", [] {})},
                                          {}, {}, {}, {});
        popup->showFromWindowAnimated();
        settle();
    }

    // Gives null when the row has no cell or one of another class. The callers use the result
    // unchecked, so ask only for rows 0 and 1 of a popup that has been shown.
    PopupPreferenceTableViewCell* cell(int row) const {
        return qobject_cast<PopupPreferenceTableViewCell*>(popup->tableView()->cellForRowAt({0, row}));
    }
    Switch* switchOf(int row) const { return cell(row)->preferenceSwitch(); }
    // Goes through the widget's mouse handling, so a disabled switch stays as it is. Calling
    // didPreferenceValueChange would skip that gate.
    void flip(int row) {
        QTest::mouseClick(switchOf(row), Qt::LeftButton);
        settle();
    }
    // Builds the expected list in row order. A bare braced list cannot stand inside EXPECT_EQ,
    // since the macro would split it at its comma.
    QList<bool> states(bool first, bool second) const { return {first, second}; }

    PopupViewControllerPreference* popup = nullptr;
};

TEST_F(PreferencePopupTest, OpensWithBothSwitchesOffAndTheCommunityRowUnusable) {
    EXPECT_EQ(popup->preferenceStates(), states(false, false));
    EXPECT_EQ(popup->preferenceStates(), states(false, false)) << "reading changes nothing";
    // An assertion and not an expectation, because the lines below dereference the cells of both
    // rows.
    ASSERT_EQ(popup->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(popup->numberOfRowsInSection(*popup->tableView(), 7), 2) << "whatever the section";
    EXPECT_EQ(cell(0)->titleLabel()->text(), "Enable \"No User Data\" Mode");
    EXPECT_EQ(cell(0)->detailLabel()->text(), "Disables account creation and sign in flows to ensure no user data can be "
                                              "stored locally or shared from this device.");
    EXPECT_EQ(cell(1)->titleLabel()->text(), "Disable Community Activities Tab");
    EXPECT_TRUE(cell(1)->detailLabel()->text().startsWith("The Kuldar Quev app has a feature for community published"));
    EXPECT_TRUE(switchOf(0)->isEnabled());
    EXPECT_FALSE(switchOf(1)->isEnabled());
    EXPECT_FALSE(switchOf(0)->isOn() || switchOf(1)->isOn());
    // Raw value 1 is the second and last preference, so 2 is the first value past the end and
    // gives no type.
    EXPECT_EQ(preferenceTypeFromRawValue(1), PreferenceType::disableCommunityActivitiesTab);
    EXPECT_EQ(preferenceTypeFromRawValue(2), std::nullopt);

    QTest::mouseClick(switchOf(1), Qt::LeftButton);
    settle();
    EXPECT_EQ(popup->preferenceStates(), states(false, false)) << "a disabled switch takes no tap";
    EXPECT_TRUE(analytics.events.empty());
}

// The states run from off/off through on/off and on/on back to off/off. The last click changes two
// switches but reports one event, as only the first was changed by the user.
TEST_F(PreferencePopupTest, TheModeGatesTheCommunitySwitchAndEachUserChangeIsReportedOnce) {
    using Events = std::vector<std::pair<QString, QString>>;
    flip(0);
    EXPECT_EQ(popup->preferenceStates(), states(true, false));
    EXPECT_TRUE(switchOf(1)->isEnabled()) << "row 1 shows its new state at once";
    EXPECT_EQ(toggleEvents(), (Events{{"no_user_data_mode_toggle", "on"}}));

    // This click counts only because the first flip enabled row 1; before it the same click does
    // nothing.
    flip(1);
    EXPECT_EQ(popup->preferenceStates(), states(true, true));
    EXPECT_TRUE(switchOf(1)->isOn());

    flip(0);
    EXPECT_EQ(popup->preferenceStates(), states(false, false)) << "the mode off turns the community switch off";
    EXPECT_FALSE(switchOf(1)->isOn());
    EXPECT_FALSE(switchOf(1)->isEnabled());
    EXPECT_EQ(toggleEvents(), (Events{{"no_user_data_mode_toggle", "on"},
                                      {"disable_community_activities_tab_toggle", "on"},
                                      {"no_user_data_mode_toggle", "off"}}))
        << "nothing for the forced change";
}

TEST_F(PreferencePopupTest, AMissingValueWordSendsNothingButTheChangeStands) {
    // The fixture's words with two gaps: no value for "on" and no event name for the community
    // switch. Each gap is tried on its own below.
    const QVariantMap words{
        {QStringLiteral("eventName"), QVariantMap{{"noUserDataModeToggle", "no_user_data_mode_toggle"}}},
        {QStringLiteral("propertyKey"), QVariantMap{{"toggleSetting", "toggle_setting"}}},
        {QStringLiteral("propertyValue"), QVariantMap{{"off", "off"}}},
    };
    // Takes the place of the words the base SetUp installed. The next test's SetUp puts the full
    // set back.
    Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(words)));
    flip(0);
    EXPECT_EQ(popup->preferenceStates(), states(true, false));
    EXPECT_TRUE(analytics.events.empty()) << "no word for \"on\"";
    // On and then off. The word "off" is present, so for the second click only the missing event
    // name can hold the event back.
    flip(1);
    flip(1);
    EXPECT_TRUE(analytics.events.empty()) << "no event name for the community switch";
}

TEST_F(PreferencePopupTest, AChangeFromACellNoLongerInTheTableIsIgnored) {
    // This cell was never put in the table, so no row can be found for it and its change has
    // nowhere to go.
    PopupPreferenceTableViewCell stray;
    popup->didPreferenceValueChange(true, &stray);
    PopupPreferenceTableViewCell* community = cell(1);
    flip(0);  // reloads row 1: the cell there now may be another
    // If the reload kept the same cell, it still stands for row 1 and its change would count, so
    // the call is made only when another cell took its place.
    if (cell(1) != community) popup->didPreferenceValueChange(true, community);
    popup->didPreferenceValueChange(true, nullptr);
    EXPECT_EQ(popup->preferenceStates(), states(true, false));
    // The one event comes from flip(0); the ignored calls add none.
    EXPECT_EQ(analytics.events.size(), 1u);
}

TEST_F(PreferencePopupTest, TheSceneIsRegisteredAndTheRowsFitTheCard) {
    SceneRegistry registry;
    SpecialPopupScenes::registerScenes(registry);
    auto* made = registry.instantiateAs<PopupViewControllerPreference>(Storyboard::popupsName, "popupPreference");
    ASSERT_NE(made, nullptr);
    // This popup comes from the registry and not from makePopup, so the test adds it to the
    // fixture's list itself.
    popups.append(made);
    EXPECT_EQ(made->preferenceStates(), states(false, false));

    // Mapped to the window so that the table, the card and the buttons are compared in the same
    // coordinates.
    const QRect table(popup->tableView()->mapTo(&window, QPoint(0, 0)), popup->tableView()->size());
    EXPECT_TRUE(popup->geometry().contains(table)) << "the card grows with its rows";
    // The texts wrap, so a row's height depends on its width. Both rows are measured at the width
    // the table really has.
    EXPECT_GE(popup->tableView()->height(), cell(0)->heightForWidth(table.width()) + cell(1)->heightForWidth(table.width()));
    const QRect buttons(popup->buttonContainerView()->mapTo(&window, QPoint(0, 0)), popup->buttonContainerView()->size());
    // QRect::bottom() is the last row inside the rectangle: a table at 100 with height 50 ends at
    // 149, and buttons starting at 150 pass.
    EXPECT_GE(buttons.top(), table.bottom()) << "the rows sit above the buttons";
}

TEST_F(PreferencePopupTest, Screenshot) {
    flip(0);
    const QImage shot = test::screenshot(window, "popup-preference");
    const QPoint on = switchOf(0)->mapTo(&window, QPoint(8, switchOf(0)->height() / 2));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, on), QColor(52, 199, 89))) << "the first switch is on";
    const QPoint off = switchOf(1)->mapTo(&window, QPoint(switchOf(1)->width() - 8, switchOf(1)->height() / 2));
    EXPECT_FALSE(test::colorNear(test::pixel(shot, off), QColor(52, 199, 89), 40)) << "the second is off";

    // The style and the background change before the next popup is built, so its cells are made
    // under the dark style. The old popup is dismissed and settled first, to keep it out of the
    // second picture.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    root->setPalette(QPalette(QColor(0x12, 0x12, 0x12)));
    popup->dismissViewAnimated(false);
    settle();
    showNewPopup();
    test::screenshot(window, "popup-preference-dark");
    EXPECT_EQ(cell(0)->titleLabel()->palette().color(QPalette::WindowText), QColor(0xF5, 0xF5, 0xF5));
}

}  // namespace
