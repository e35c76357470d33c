/*
 * Follows a theme from its stored number to the manager's answers, the picker's rows and the style
 * of the windows. The manager stores and reports the theme, while picking a row in the popover
 * also restyles the windows and reports back to the settings row. Tests that use the picker go
 * through openPicker(), then pickRow(), and check preferences, windows and label. The picker comes
 * from a registered scene, so the fixture registers the scenes for each test and clears them
 * afterwards.
 */
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/app/ui/screens/TestScreens.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/screens/OptionsPopover.h"
#include "app/ui/screens/ScreenScenes.h"
#include "app/ui/screens/SettingOptionTableViewCell.h"
#include "app/ui/screens/ThemeManager.h"
#include "app/ui/screens/ThemeOptionsViewController.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TableViewCell.h"

#include <QVBoxLayout>

namespace kuldar {
namespace {

// Spelled out instead of taken from UserDefaultKey::theme, so that a changed key, which would lose
// the themes already stored, makes these tests fail.
const QString themeKey = QStringLiteral("KeyThemeSetting");

// The numbers are what the preferences hold, so renumbering the options would change the meaning
// of values already stored.
TEST(ThemeOptions, NumbersTitlesAndTheStylesWindowsTake) {
    struct Row {
        qint64 stored;
        ThemeOption option;
        const char* title;
        InterfaceStyle style;
    };
    const Row rows[] = {{0, ThemeOption::system, "System Default", InterfaceStyle::Unspecified},
                        {1, ThemeOption::dark, "Dark", InterfaceStyle::Dark},
                        {2, ThemeOption::light, "Light", InterfaceStyle::Light}};
    for (const Row& row : rows) {
        EXPECT_EQ(ThemeOptions::fromRawValue(row.stored), row.option);
        EXPECT_EQ(ThemeOptions::title(row.option), QString::fromUtf8(row.title));
        EXPECT_EQ(ThemeOptions::interfaceStyle(row.option), row.style);
    }
    // The order matters as well: it is the order in which the picker lists its rows.
    EXPECT_EQ(ThemeOptions::all(), (QList<ThemeOption>{ThemeOption::system, ThemeOption::dark, ThemeOption::light}));
    // Numbers just outside 0 to 2 on either side give no option, and are not turned into the
    // nearest one.
    EXPECT_FALSE(ThemeOptions::fromRawValue(3));
    EXPECT_FALSE(ThemeOptions::fromRawValue(-1));
}

class ThemeTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ScreenScenes::registerScenes(SceneRegistry::shared());
    }
    void TearDown() override {
        SceneRegistry::shared().clear();
        // The nib is registered under the cell's id outside the fixture, so like the scenes it
        // must be removed before the next test.
        Nib::removeNib(SettingOptionTableViewCell::cellId());
        ScreensFixture::TearDown();
    }

    // A settings row of the theme, as the settings screen shows it, and the picker opened from its
    // value box.
    ThemeOptionsViewController* openPicker(InterfaceStyle style) {
        // The style is given to the window and is independent of the stored theme, so a test can
        // run a dark window while the system option is current. The result is null when no picker
        // could be made, so callers assert it first.
        auto* settings = new test::PageScreen;
        auto* layout = new QVBoxLayout(settings);
        layout->setContentsMargins(0, 40, 0, 0);
        settings->setAutoFillBackground(true);  // as the settings table paints it
        settings->setPalette(QPalette(TableView::backgroundColor(style == InterfaceStyle::Dark)));
        row = qobject_cast<SettingOptionTableViewCell*>(
            nibNamedAfterType<SettingOptionTableViewCell>()->instantiateWithOwner(nullptr).value(0));
        row->setTitle(QStringLiteral("Theme Setting"), ThemeManager::shared().currentThemeName());
        row->setFixedHeight(50);
        layout->addWidget(row);
        layout->addStretch();
        show(settings, {800, 600}, style);
        ThemeOptionsViewController* picker = ThemeOptionsViewController::createWithAnchorLocation(row->optionContentView());
        if (!picker) return nullptr;
        // The option's title arrives here, or an empty text when the current theme was picked
        // again. Both are recorded, but an empty text must not wipe the row's label.
        picker->showBy(settings, [this](const QString& option) {
            reported.append(option);
            if (!option.isEmpty()) row->setTitle(QStringLiteral("Theme Setting"), option);
        });
        settle();
        return picker;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // checks still run.
    void pickRow(ThemeOptionsViewController& picker, int index) {
        TableViewCell* cell = picker.tableView()->cellForRowAtIndexPath({0, index});
        ASSERT_NE(cell, nullptr);
        test::clickAt(*window, cell->mapTo(window.get(), cell->rect().center()));
        settle();
    }

    // Owned by the settings screen, whose layout makes it a child, so the fixture does not delete
    // it.
    SettingOptionTableViewCell* row = nullptr;
    QStringList reported;
};

TEST_F(ThemeTest, AFreshInstallationFollowsTheSystem) {
    ThemeManager& themes = ThemeManager::shared();
    EXPECT_EQ(themes.currentTheme(), ThemeOption::system);
    EXPECT_EQ(themes.currentThemeName(), QStringLiteral("System Default"));
    EXPECT_EQ(themes.currentThemeSystem(), InterfaceStyle::Unspecified);

    // 7 matches none of the options 0 to 2. currentTheme() then has no value, while
    // currentThemeOption() still answers with the system option.
    UserDefaults::standard().setInteger(themeKey, 7);  // written by another program
    // Makes the shared manager read the preferences again; writing to them directly does not go
    // through it.
    themes.setDefaults();
    EXPECT_FALSE(themes.currentTheme());
    EXPECT_EQ(themes.currentThemeOption(), ThemeOption::system) << "answers as the system option";
    EXPECT_EQ(themes.currentThemeSystem(), InterfaceStyle::Unspecified);

    UserDefaults::standard().setInteger(themeKey, 2);
    // A second manager, made after the write, finds 2 without a call to setDefaults().
    ThemeManager fresh;
    EXPECT_EQ(fresh.currentTheme(), ThemeOption::light) << "read when made";
}

TEST_F(ThemeTest, StoringAThemeChangesTheReadersButNoWindow) {
    show(new test::PageScreen, {400, 300});
    ThemeManager::shared().setWithTheme(ThemeOption::dark);
    // The default -1 is no option's number, so a missing value cannot pass for a stored one.
    EXPECT_EQ(UserDefaults::standard().integer(themeKey, -1), 1);
    EXPECT_EQ(ThemeManager::shared().currentThemeName(), QStringLiteral("Dark"));
    EXPECT_EQ(ThemeManager::shared().currentThemeSystem(), InterfaceStyle::Dark);
    // Storing does not restyle. Code that calls setWithTheme() and wants the windows to follow has
    // to set their style as well, as picking a row does.
    EXPECT_EQ(window->overrideUserInterfaceStyle(), InterfaceStyle::Light);
}

TEST_F(ThemeTest, PickingAnotherThemeStoresItAndRestylesEveryWindowAtOnce) {
    // A window that has nothing to do with the picker, to show that the new style reaches more
    // than the window in which it was picked.
    Window other;
    other.resize(300, 200);
    other.show();
    ThemeOptionsViewController* picker = openPicker(InterfaceStyle::Light);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->modalPresentationStyle(), PresentationStyle::Popover);
    EXPECT_EQ(picker->preferredContentSize(), QSize(200, 350));
    EXPECT_EQ(picker->popoverSourceView(), row->optionContentView());
    ASSERT_EQ(picker->tableView()->numberOfRowsInSection(0), 3);
    QStringList titles;
    for (int index = 0; index < 3; ++index) titles.append(defaultCellText(*picker->tableView()->cellForRowAtIndexPath({0, index})));
    EXPECT_EQ(titles, (QStringList{"System Default", "Dark", "Light"}));
    test::screenshot(*window, QStringLiteral("theme-popover-light"));

    // Row 1 is Dark, and its stored number is 1 too, because the rows are listed in the order of
    // the numbers.
    pickRow(*picker, 1);
    EXPECT_EQ(UserDefaults::standard().integer(themeKey, -1), 1);
    EXPECT_EQ(window->overrideUserInterfaceStyle(), InterfaceStyle::Dark);
    EXPECT_EQ(other.overrideUserInterfaceStyle(), InterfaceStyle::Dark);
    EXPECT_EQ(reported, QStringList{"Dark"});
    EXPECT_EQ(row->optionLabel()->text(), QStringLiteral("Dark"));
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
}

TEST_F(ThemeTest, PickingTheCurrentThemeStoresNothingAndStillCloses) {
    // Nothing is stored, so the system option is current and is row 0. The window is dark on
    // purpose: restyling it for the system option would give Unspecified and be noticed below.
    ThemeOptionsViewController* picker = openPicker(InterfaceStyle::Dark);
    ASSERT_NE(picker, nullptr);
    test::screenshot(*window, QStringLiteral("theme-popover-dark"));
    pickRow(*picker, 0);
    // Asks whether the key exists instead of reading a number, since storing the system option
    // would write 0, which is easily taken for nothing stored.
    EXPECT_FALSE(UserDefaults::standard().contains(themeKey));
    EXPECT_EQ(window->overrideUserInterfaceStyle(), InterfaceStyle::Dark) << "no window touched";
    EXPECT_EQ(reported, QStringList{""});
    EXPECT_EQ(row->optionLabel()->text(), QStringLiteral("System Default"));
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
}

TEST_F(ThemeTest, WithoutThePickersSceneThereIsNoPicker) {
    SceneRegistry::shared().clear();
    // The scene exists under the right names but makes another kind of screen, so the creator must
    // check the type and answer null.
    SceneRegistry::shared().registerScene("ViRed", "ThemeOptionsViewController", [] { return new test::PageScreen; });
    QWidget anchor;
    EXPECT_EQ(ThemeOptionsViewController::createWithAnchorLocation(&anchor), nullptr);
}

}  // namespace
}  // namespace kuldar
