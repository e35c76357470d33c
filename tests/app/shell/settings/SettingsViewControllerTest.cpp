/*
 * Opens the settings in their drawer and drives them largely by clicks at real positions in the
 * window, then checks what is shown, stored, reported and told to the delegate. The common path is
 * openSettings(), which performs the segue, finds the screen inside the drawer and throws away the
 * events of opening, so that each test counts from zero. Managed files, the desktop setting and
 * the platform choice have to be in place before that call. Rows are looked up by their item and
 * not by a fixed position, and are fetched again after a change because a reload may replace a
 * cell.
 */
#include "tests/app/shell/settings/SettingsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/browse/home/GettingStartedNotice.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/UnsetAddress.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/SettingConfigHelper.h"
#include "app/foundation/core/UserDefaultHelper.h"
#include "app/ui/screens/OptionsPopover.h"
#include "app/ui/screens/SettingOptionTableViewCell.h"
#include "app/ui/screens/ThemeOptionsViewController.h"
#include "app/shell/settings/AcknowledgementsViewController.h"
#include "app/shell/settings/SettingsFooter.h"
#include "app/shell/settings/SettingsViewCellToggle.h"
#include "app/shell/settings/SettingsViewController.h"
#include "app/shell/settings/TargetPlatformOptionsViewController.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/popups/base/PopupViewController.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "app/ui/popups/services/ManagedFeaturePopupService.h"

#include <QLabel>

namespace kuldar {
namespace {

class RecordingSettingsDelegate : public SettingsViewControllerDelegate {
public:
    void willChangeTargetPlatform() override { ++changes; }
    // A count and not a flag, so that picking the same environment twice can be shown to tell the
    // delegate once.
    int changes = 0;
};

// The settings in their drawer, opened as the main navigation container opens them: a modal
// "settingsSegue" from its scene to "SettingsNavigation".
class SettingsViewControllerTest : public test::SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // The base has installed the address of voices as the voice source, so assigning to the
        // member changes the list without installing it again. The two voices have different
        // locales and therefore land in different sections of the picker: kal in section 0, awb in
        // section 1.
        voices = test::FakeVoices({test::FakeVoices::voice("kal", "en_US"), test::FakeVoices::voice("awb", "en_GB")});
        NotificationCenter::defaultCenter().addObserver(GettingStartedNotice::name,
                                                        &observer, [this](const Notification& notice) {
                                                            // Only the payload is kept, in order of arrival, so
                                                            // a test can compare the whole sequence of notices.
                                                            notices.append(notice.userInfo);
                                                        });
    }

    // Returns null when no drawer came up or when its top screen is not the settings, so callers
    // assert on the result first. It may be called again within a test; container and drawer then
    // refer to the latest opening.
    SettingsViewController* openSettings(QSize size = {1000, 760}, InterfaceStyle style = InterfaceStyle::Light) {
        SceneRegistry& registry = SceneRegistry::shared();
        // A plain page stands in for the navigation container: the segue only needs a registered
        // scene to start from.
        registry.registerScene(Storyboard::mainName, "NavContainer", [] { return new test::PageScreen; });
        registry.addSegue(Storyboard::mainName, "NavContainer",
                          SegueTemplate::modal("settingsSegue", QString::fromLatin1(SettingsScenes::settingsNavigation)));
        container = registry.instantiate(Storyboard::mainName, "NavContainer");
        show(container, size, style);
        container->performSegue("settingsSegue");
        // The presentation has to settle before the presented controller is looked up.
        settle();
        drawer = qobject_cast<DrawerNavigationController*>(container->presentedViewController());
        if (!drawer) return nullptr;
        auto* settings = qobject_cast<SettingsViewController*>(drawer->topViewController());
        if (settings) settings->setDelegate(&delegate);
        // Opening the settings reports events of its own; they are taken and dropped here, so a
        // later takeEvents() returns just what the test caused.
        takeEvents();
        return settings;
    }

    static QList<SettingsItem> itemsOf(const SettingsViewController& settings) { return settings.itemSettings(); }
    // Finds the row by the item's position in the screen's own list. Null means that the item is
    // not listed or that its cell is of another type, so asking for the wrong kind of cell looks
    // the same as a missing row.
    template <typename Cell>
    static Cell* cellOf(SettingsViewController& settings, SettingsItem item) {
        const qsizetype row = settings.itemSettings().indexOf(item);
        return row < 0 ? nullptr : qobject_cast<Cell*>(settings.tableView()->cellForRowAtIndexPath({0, int(row)}));
    }
    static Switch* switchOf(SettingsViewController& settings, SettingsItem item) {
        auto* cell = cellOf<SettingsViewCellToggle>(settings, item);
        return cell ? cell->toggle() : nullptr;
    }
    // A missing row gives a text that no setting shows, so the comparison in the test fails with a
    // readable message instead of going through a null pointer.
    static QString valueOf(SettingsViewController& settings, SettingsItem item) {
        auto* cell = cellOf<SettingOptionTableViewCell>(settings, item);
        return cell && cell->optionLabel() ? cell->optionLabel()->text() : QStringLiteral("<no row>");
    }
    // The states come in the fixed order Getting Started, Find My Robot, text to speech. A test
    // can compare all three at once, and a row that is not there shows up as "none".
    static QStringList switches(SettingsViewController& settings) {
        QStringList states;
        for (SettingsItem item : {SettingsItem::gettingStarted, SettingsItem::findMyRobot, SettingsItem::activityTextToSpeech}) {
            const Switch* toggle = switchOf(settings, item);
            states.append(!toggle ? QStringLiteral("none") : toggle->isOn() ? QStringLiteral("on") : QStringLiteral("off"));
        }
        return states;
    }
    // The warning of a forced switch, up over the window; none when nothing is up.
    static PopupViewController* managedWarning(SettingsViewController& settings) {
        // Two steps, since the popup service may not exist yet, or may exist without showing a
        // popup; both give null.
        return settings.popup() ? settings.popup()->popup() : nullptr;
    }

    // Both turn null when the screens are deleted, which is how a test sees that closing the
    // drawer really destroyed it.
    QPointer<ViewController> container;
    QPointer<DrawerNavigationController> drawer;
    RecordingSettingsDelegate delegate;
    QObject observer;
    QList<QVariantMap> notices;
};

TEST_F(SettingsViewControllerTest, OpensInADrawerWithEveryRowInOrder) {
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(drawer->maxDrawerWidth(), SettingsScenes::drawerWidth);
    EXPECT_TRUE(settings->navigationItem()->leftItems().isEmpty());
    ASSERT_EQ(settings->navigationItem()->rightItems().size(), 1) << "the close button";
    auto* title = qobject_cast<QLabel*>(settings->navigationItem()->titleView());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Settings");

    const QList<SettingsItem> expected{SettingsItem::gettingStarted, SettingsItem::findMyRobot,   SettingsItem::activityTextToSpeech,
                                       SettingsItem::theme,          SettingsItem::speechVoice,   SettingsItem::javascriptWiki,
                                       SettingsItem::blog,           SettingsItem::support,       SettingsItem::acknowledgements};
    ASSERT_EQ(itemsOf(*settings), expected);
    // In the same order as the expected items above, since both are indexed by row.
    const char* titles[] = {"Show \"Getting Started\" Activities", "Display \"Find My Robot\" popup on connection",
                            "Display Text-to-Speech controls in activity steps", "Theme Setting",
                            "Canvas Text to Speech Playback Voice", "JavaScript Wiki", "Blog", "Support", "Acknowledgements"};
    TableView& table = *settings->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 9);
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        TableViewCell* cell = table.cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        // The theme and voice rows, 3 and 4, are option cells with a title label of their own; the
        // others share the settings cell, including the switch rows 0 to 2.
        QLabel* label = row == 3 || row == 4 ? qobject_cast<SettingOptionTableViewCell*>(cell)->titleLabel()
                                             : qobject_cast<SettingsViewCell*>(cell)->titleLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(titles[row]));
        EXPECT_EQ(qobject_cast<SettingsViewCellToggle*>(cell) != nullptr, row < 3);
        // From row 3 on the height is fixed; the switch rows follow their text and are measured
        // separately below.
        if (row >= 3) {
            EXPECT_EQ(table.rectForRowAtIndexPath({0, row}).height(), SettingsViewController::rowHeight);
        }
    }
    // The switch rows are as high as their titles: one line or two, never lower than the switch.
    for (int row = 0; row < 3; ++row) {
        const int height = table.rectForRowAtIndexPath({0, row}).height();
        EXPECT_GE(height, Switch::trackHeight + 2 * SettingsViewCellToggle::verticalInset);
        // The table must give the row exactly the height the cell asks for at the visible width. A
        // row laid out for another width would cut off a title that wraps, or leave a gap.
        EXPECT_EQ(height, table.cellForRowAtIndexPath({0, row})->heightForWidth(table.viewport()->width()));
    }
    EXPECT_EQ(settings->appVersionLabel()->text(), SettingsFooter::text());
    EXPECT_EQ(table.tableFooterView(), settings->appVersionLabel());
    test::screenshot(*window, QStringLiteral("settings-drawer"));

    settings->closeButtonTapped();
    settle();
    // Objects released with deleteLater() go away when their deferred delete event is handled.
    // Sending those events here makes the deletion happen before drawer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(container->presentedViewController(), nullptr);
    EXPECT_TRUE(drawer.isNull());
}

TEST_F(SettingsViewControllerTest, TheRowsFollowTheVoiceChoiceAndTheTestingStart) {
    // Set before the screen opens, because the rows are checked right after opening. Off the
    // desktop the voice row is missing, which leaves 8 of the usual 9.
    Device::setDesktopForTesting(false);
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->tableView()->numberOfRowsInSection(0), 8);
    EXPECT_FALSE(itemsOf(*settings).contains(SettingsItem::speechVoice));
    EXPECT_FALSE(itemsOf(*settings).contains(SettingsItem::targetPlatform));

    Device::setDesktopForTesting(true);
    // The target platform is added at the end, so there are 10 rows and the new one has index 9.
    TargetPlatformHelper::setChoiceListed(true);
    settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(itemsOf(*settings).size(), 10);
    EXPECT_EQ(itemsOf(*settings).last(), SettingsItem::targetPlatform);
    EXPECT_EQ(valueOf(*settings, SettingsItem::targetPlatform), "Staging");
    EXPECT_EQ(settings->tableView()->rectForRowAtIndexPath({0, 9}).height(), SettingsViewController::rowHeight);
}

TEST_F(SettingsViewControllerTest, AFreshInstallationShowsTheDefaults) {
    UserDefaultHelper::setString("kal", UserDefaultKey::speechVoiceName);  // as the start stores it
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // Getting Started is on although nothing is stored: its preference records that the activities
    // were dismissed, so an absent value means shown. The other two have to be switched on by the
    // user.
    EXPECT_EQ(switches(*settings), (QStringList{"on", "off", "off"}));
    EXPECT_EQ(valueOf(*settings, SettingsItem::theme), "System Default");
    EXPECT_EQ(valueOf(*settings, SettingsItem::speechVoice), "kal");
    EXPECT_EQ(takeScreenViews(), QStringList{}) << "nothing reported since it opened";
}

TEST_F(SettingsViewControllerTest, AForcedSwitchShowsTheWarningAndSnapsBack) {
    writeManagedFile(R"({"Find my Robot toggle in settings": "force off", "Activity TTS toggle in settings": "force on",
                         "Getting started toggle in settings": "force off"})");
    // Stored as on while the managed file forces it off; the switch showing off proves that the
    // managed value wins over the stored one.
    UserDefaultHelper::setBool(true, UserDefaultKey::showFindMyRobotPopup);  // the user's own choice, overruled
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(switches(*settings), (QStringList{"off", "off", "on"}));
    // Removed once the switches have been read, so that the check for stored keys at the end can
    // only find something that a click wrote.
    UserDefaults::standard().remove(rawValue(UserDefaultKey::showFindMyRobotPopup));

    for (SettingsItem item : {SettingsItem::gettingStarted, SettingsItem::findMyRobot, SettingsItem::activityTextToSpeech}) {
        SCOPED_TRACE(int(item));
        clickOn(switchOf(*settings, item));
        PopupViewController* warning = managedWarning(*settings);
        ASSERT_NE(warning, nullptr);
        EXPECT_TRUE(warning->isVisible());
        // Closed before the next round; otherwise the popup would lie over the window and take the
        // click meant for the next switch.
        warning->dismiss();
        settle();
    }
    EXPECT_EQ(switches(*settings), (QStringList{"off", "off", "on"})) << "each snapped back";
    // The keys must be absent altogether: a forced switch writes nothing, not even the value it
    // already shows. Nor may it report an event or post a notice, as the checks after this one
    // show.
    for (UserDefaultKey key : {UserDefaultKey::hasDismissedGettingStarted, UserDefaultKey::showFindMyRobotPopup,
                               UserDefaultKey::displayTextToSpeechControlInActivityStep})
        EXPECT_FALSE(UserDefaults::standard().contains(rawValue(key))) << qPrintable(rawValue(key));
    EXPECT_EQ(takeEvents(), QStringList{});
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(SettingsViewControllerTest, SwitchesUnderTheUsersControlStoreTheirChoice) {
    // Only one of the three is named in the file. The other two are absent from it and must behave
    // the same way, as under the user's control.
    writeManagedFile(R"({"Find my Robot toggle in settings": "allow user control"})");
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);

    // The switch starts on, so this click turns it off, and off is stored as "dismissed": true.
    // The second click stores false again.
    clickOn(switchOf(*settings, SettingsItem::gettingStarted));
    EXPECT_TRUE(SettingConfigHelper::hasDismissedGettingStarted());
    clickOn(switchOf(*settings, SettingsItem::gettingStarted));
    EXPECT_FALSE(SettingConfigHelper::hasDismissedGettingStarted());
    // One notice for each click, 1 for switched off and 0 for back on, the reverse of what the
    // switch shows.
    EXPECT_EQ(notices, (QList<QVariantMap>{{{"hasDismissedGettingStarted", 1}}, {{"hasDismissedGettingStarted", 0}}}));
    EXPECT_EQ(takeEvents(), QStringList{}) << "Getting Started reports no event";

    clickOn(switchOf(*settings, SettingsItem::findMyRobot));
    EXPECT_TRUE(SettingConfigHelper::isShowFindMyRobotPopup());
    clickOn(switchOf(*settings, SettingsItem::activityTextToSpeech));
    clickOn(switchOf(*settings, SettingsItem::activityTextToSpeech));
    EXPECT_FALSE(SettingConfigHelper::isDisplayTextToSpeechControlInActivityStep());
    // Switching on and off again leaves a stored false, not an absent key: the user has now made a
    // choice, even though it equals the default.
    EXPECT_TRUE(UserDefaults::standard().contains(rawValue(UserDefaultKey::displayTextToSpeechControlInActivityStep)));
    // Each click gives its own event with the new state. The event names arrive in lower case,
    // unlike their spelling in the fixture's vocabulary.
    EXPECT_EQ(takeEvents(), (QStringList{"find my robot toggled setting=on", "activity tts toggled setting=on",
                                         "activity tts toggled setting=off"}));
    EXPECT_EQ(managedWarning(*settings), nullptr);
    EXPECT_EQ(switches(*settings), (QStringList{"on", "on", "off"}));
}

// The shipped configuration leaves the pages' addresses unset (under ".invalid"): each row still
// reports its page, and says in an alert that there is nothing to open.
TEST_F(SettingsViewControllerTest, LinkRowsReportTheirPageAndSayWhenTheAddressIsUnset) {
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    const WebSites& sites = ConfigManager::sharedInstance().webSites();
    // Makes sure of the premise first: with a real address in the configuration the row would open
    // it, and the missing alert below would be misleading.
    EXPECT_TRUE(QUrl(sites.blogURL).host().endsWith(".invalid")) << "the shipped list";
    for (SettingsItem item : {SettingsItem::javascriptWiki, SettingsItem::blog, SettingsItem::support}) {
        clickOn(settings->tableView()->cellForRowAtIndexPath({0, int(itemsOf(*settings).indexOf(item))}));
        settle();
        GenericAlertViewController* alert = settings->linkAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->headerText(), "Link Not Available");
        EXPECT_EQ(alert->bodyText(), "This page has no address in this configuration.");
        if (item == SettingsItem::blog) test::screenshot(*window, QStringLiteral("settings-link-not-available"));
        // The alert is closed before the next row is clicked, since it covers the window;
        // linkAlert() must then be null, so the next round cannot pass on an old alert.
        alert->primaryButtonTapped();
        settle();
        EXPECT_EQ(settings->linkAlert(), nullptr);
    }
    // The page is reported whether or not there is an address, in the order of the clicks. The
    // support row reports itself as "troubleshooting".
    EXPECT_EQ(takeEvents(), (QStringList{"Page javascript wiki Viewed", "Page blog Viewed", "Page troubleshooting Viewed"}));
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_EQ(container->presentedViewController(), drawer.data()) << "the settings stay open";
}

// An opener that sends the shipped site elsewhere (the simulated school's) gets its unset
// addresses, and nothing says they have none.
TEST_F(SettingsViewControllerTest, AnUnsetAddressTheOpenerSendsElsewhereOpens) {
    struct Sending : test::InstalledUrlOpener {
        QUrl resolved(const QUrl& url) const override {
            // Only an unset address is redirected, with its host moved into the path of the other
            // site; any other address comes back unchanged.
            return UnsetAddress::isUnset(url) ? QUrl(QStringLiteral("http://127.0.0.1:4000/site/") + url.host()) : url;
        }
    } sending;
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    const WebSites& sites = ConfigManager::sharedInstance().webSites();
    settings->willOpenBrowserWithLink(sites.blogURL, Analytics::word(&PageName::blog));
    settle();
    // The opener is handed the address as configured, not the resolved one: resolving decides
    // whether there is something to open, and the opener does the sending elsewhere.
    EXPECT_EQ(sending.opened, QList<QUrl>{QUrl(sites.blogURL)});
    EXPECT_EQ(settings->linkAlert(), nullptr);
}

// A web address goes to the browser; when none opens it, the alert names the address.
TEST_F(SettingsViewControllerTest, AWebAddressOpensInTheBrowserOrSaysNoneCould) {
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    settings->willOpenBrowserWithLink("https://example.org/wiki", Analytics::word(&PageName::javascriptWiki));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://example.org/wiki")});
    EXPECT_EQ(settings->linkAlert(), nullptr);
    // From here on the fake browser refuses, so the same call that worked above has to end in an
    // alert.
    browser.opens = false;
    settings->willOpenBrowserWithLink("https://example.org/blog", Analytics::word(&PageName::blog));
    settle();
    ASSERT_NE(settings->linkAlert(), nullptr);
    EXPECT_EQ(settings->linkAlert()->bodyText(), "No web browser could open https://example.org/blog.");
    EXPECT_EQ(takeEvents(), (QStringList{"Page javascript wiki Viewed", "Page blog Viewed"}));
}

// The addresses come from a file the user can edit: only web addresses reach the browser.
TEST_F(SettingsViewControllerTest, AnAddressThatIsNoWebAddressOpensNothing) {
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // In turn: a space in the host, an empty address, a script, a local file, and a web scheme
    // without a host. The last one shows that checking the scheme alone is not enough.
    for (const char* address : {"https://exa mple.invalid/wiki", "", "javascript:alert(1)", "file:///etc/passwd", "https:///path"}) {
        settings->willOpenBrowserWithLink(QString::fromLatin1(address), Analytics::word(&PageName::blog));
        settle();
        // Each alert is closed at the end of its round, so this one must come from the current
        // address.
        ASSERT_NE(settings->linkAlert(), nullptr) << address;
        settings->linkAlert()->primaryButtonTapped();
        settle();
    }
    EXPECT_EQ(takeEvents().size(), 5) << "each still reports its page";
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(SettingsViewControllerTest, TheAcknowledgementsOpenInADrawerWithTheirTitle) {
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    clickOn(settings->tableView()->cellForRowAtIndexPath({0, int(itemsOf(*settings).indexOf(SettingsItem::acknowledgements))}));
    // The page gets a drawer of its own, presented by the settings, so the settings stay open
    // underneath.
    auto* pages = qobject_cast<DrawerNavigationController*>(settings->presentedViewController());
    ASSERT_NE(pages, nullptr);
    auto* acknowledgements = qobject_cast<AcknowledgementsViewController*>(pages->topViewController());
    ASSERT_NE(acknowledgements, nullptr);
    EXPECT_EQ(acknowledgements->title(), "Acknowledgements");
    EXPECT_TRUE(acknowledgements->isVisible());
    EXPECT_EQ(takeEvents(), QStringList{"Page acknowledgements Viewed"});
    test::screenshot(*window, QStringLiteral("settings-acknowledgements"));
}

TEST_F(SettingsViewControllerTest, APickedThemeReloadsOnlyItsRow) {
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    auto* row = cellOf<SettingOptionTableViewCell>(*settings, SettingsItem::theme);
    ASSERT_NE(row, nullptr);
    // Remembered so that it can be compared after the pick: the same cell object means that this
    // row was not reloaded, which equal text alone would not show.
    TableViewCell* voiceRow = cellOf<SettingOptionTableViewCell>(*settings, SettingsItem::speechVoice);
    clickOn(row->optionContentView());
    auto* picker = qobject_cast<ThemeOptionsViewController*>(settings->presentedViewController());
    ASSERT_NE(picker, nullptr);
    // The popover is anchored to the option part of the row, the same view that was clicked.
    EXPECT_EQ(picker->popoverSourceView(), row->optionContentView());
    EXPECT_TRUE(settings->didShowOptionView());
    test::screenshot(*window, QStringLiteral("settings-theme-popover"));

    // Called directly, since the open popover would catch a real second click. The picker must
    // stay the same object and not be presented anew.
    settings->didTapAtOptionView(row->optionContentView(), row);  // a second click while it shows
    EXPECT_EQ(settings->presentedViewController(), picker);

    clickOn(picker->tableView()->cellForRowAtIndexPath({0, 1}));  // Dark
    EXPECT_EQ(settings->presentedViewController(), nullptr);
    EXPECT_FALSE(settings->didShowOptionView());
    // Looks the cell up again; the pointer in row may belong to a cell that the reload replaced.
    EXPECT_EQ(valueOf(*settings, SettingsItem::theme), "Dark");
    EXPECT_EQ(settings->optionsSelected().value(SettingsItem::theme), "Dark");
    EXPECT_EQ(cellOf<SettingOptionTableViewCell>(*settings, SettingsItem::speechVoice), voiceRow) << "the other rows stay";
    // A theme is no change of the target platform, so the delegate hears nothing.
    EXPECT_EQ(delegate.changes, 0);
    test::screenshot(*window, QStringLiteral("settings-drawer-dark"));
}

TEST_F(SettingsViewControllerTest, APickedVoiceShowsItsName) {
    UserDefaultHelper::setString("kal", UserDefaultKey::speechVoiceName);
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    clickOn(cellOf<SettingOptionTableViewCell>(*settings, SettingsItem::speechVoice)->optionContentView());
    auto* picker = qobject_cast<SpeechVoicesViewController*>(settings->presentedViewController());
    ASSERT_NE(picker, nullptr);
    // Sections go by language, so the British voice is the first row of the second section.
    clickOn(picker->tableView()->cellForRowAtIndexPath({1, 0}));  // awb, English (United Kingdom)
    EXPECT_EQ(valueOf(*settings, SettingsItem::speechVoice), "awb");

    // The row is fetched afresh, because the pick before it may have replaced its cell.
    clickOn(cellOf<SettingOptionTableViewCell>(*settings, SettingsItem::speechVoice)->optionContentView());
    picker = qobject_cast<SpeechVoicesViewController*>(settings->presentedViewController());
    ASSERT_NE(picker, nullptr);
    clickAt({5, 5});  // outside the popover
    EXPECT_EQ(settings->presentedViewController(), nullptr);
    EXPECT_EQ(valueOf(*settings, SettingsItem::speechVoice), "awb") << "closed without a change";
    // Closing without a pick has to clear the flag just as a pick does, or the screen would go on
    // believing that a picker is up.
    EXPECT_FALSE(settings->didShowOptionView());
}

TEST_F(SettingsViewControllerTest, AnotherServerEnvironmentIsShownAndToldToTheOpener) {
    // The row is listed only with this set, and it has to be set before opening: the helper below
    // uses the cell without checking for null.
    TargetPlatformHelper::setChoiceListed(true);
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // Opens the picker from the row and clicks one of its choices. A failed assertion inside
    // leaves only this lambda, so the test carries on with the checks after the call.
    auto pickTarget = [&](int row) {
        clickOn(cellOf<SettingOptionTableViewCell>(*settings, SettingsItem::targetPlatform)->optionContentView());
        auto* picker = qobject_cast<TargetPlatformOptionsViewController*>(settings->presentedViewController());
        ASSERT_NE(picker, nullptr);
        clickOn(picker->tableView()->cellForRowAtIndexPath({0, row}));
    };
    pickTarget(2);  // Prod
    EXPECT_EQ(valueOf(*settings, SettingsItem::targetPlatform), "Prod");
    // The row shows the short name "Prod", while the stored configuration is called "Production";
    // both are checked because they are separate texts.
    EXPECT_EQ(TargetPlatformHelper::currentTargetPlatformConfig(), "Production");
    EXPECT_EQ(delegate.changes, 1);
    // The picker opens and closes as before, but choosing the environment already in force must
    // not tell the delegate, so the count stays at 1.
    pickTarget(2);  // Prod again
    EXPECT_EQ(delegate.changes, 1) << "nothing changed";
    // The delegate is optional: without one the pick still has to take effect and show in the row.
    settings->setDelegate(nullptr);
    pickTarget(1);  // RC, nobody to tell
    EXPECT_EQ(valueOf(*settings, SettingsItem::targetPlatform), "RC");
}

TEST(SettingsFooter, NamesTheVersionTheEnvironmentAndTheSystem) {
    // The values are passed in, so the expected text does not depend on the machine that runs the
    // test.
    EXPECT_EQ(SettingsFooter::text("1.2", "Production", "Debian GNU/Linux 12 (bookworm)"),
              "App Version 1.2 Production\nOperating System Debian GNU/Linux 12 (bookworm)");
    // The version is added in brackets only when it says something new. "12" is already part of
    // the Debian name, so that stays as it is, "rolling" is missing from "Arch Linux" and is
    // added, and "unknown" is left out.
    EXPECT_EQ(SettingsFooter::operatingSystem("Debian GNU/Linux 12 (bookworm)", "12"), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(SettingsFooter::operatingSystem("Arch Linux", "rolling"), "Arch Linux (rolling)");
    EXPECT_EQ(SettingsFooter::operatingSystem("Linux 6.1.0", "unknown"), "Linux 6.1.0");
    // The real version varies from build to build, so the test asks only that there is one.
    EXPECT_FALSE(SettingsFooter::applicationVersion().isEmpty());
}

}  // namespace
}  // namespace kuldar
