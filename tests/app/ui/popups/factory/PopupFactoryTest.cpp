/*
 * Tests what the popup table can't express: scenes of the wrong class, reconfiguring a popup that
 * is already shown, links that depend on service version, login type and configured hosts, and
 * popups that wrap other content. The tests go from a factory call to a popup kept by the fixture,
 * then to a press or a real mouse click, and read the result from the shared effect log.
 * Configuration and CSV store are process-wide, so a test that swaps them has to put them back.
 */
#include "tests/app/ui/popups/factory/FactoryFixture.h"

#include "app/content/records/MessageModel.h"
#include "app/foundation/config/ConfigurationsList.h"
#include "app/ui/kit/bars/NavSectionLoginType.h"
#include "app/ui/popups/base/PopupViewControllerContainer.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/popups/special/PopupViewControllerDownloadCSV.h"
#include "tests/app/ui/popups/special/CsvTestDoubles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace kuldar;
using test::effects;

namespace {

class PopupFactoryTest : public test::FactoryFixture {
protected:
    // Puts a popup on the fixture's list without showing it, which is enough for tests that just
    // read its properties. Null is passed through and stays off the list.
    template <typename T>
    T* keep(T* popup) {
        if (popup) popups.append(popup);
        return popup;
    }
    static QString title(PopupViewControllerAnimation* popup) { return popup->animationTitleLabel()->text(); }
};

// Every operation with its scene of another class: nothing comes back, nothing is left, no block
// runs and no caller block is needed.
TEST_F(PopupFactoryTest, AnotherClassInTheSceneGivesNoPopup) {
    makeSceneA<PopupViewControllerContainer>(PopupFactory::animationTitleTopScene);
    // The container scene gets an animation popup because a container would be the right class
    // here. For the other scenes the container is the wrong one.
    makeSceneA<PopupViewControllerAnimation>(PopupFactory::containerScene);
    for (const QString& scene : {PopupViewControllerDownloadCSV::sceneIdentifier, PopupViewControllerLegalAcceptance::sceneIdentifier,
                                 PopupViewControllerVerify::sceneIdentifier, PopupViewControllerPreference::sceneIdentifier})
        makeSceneA<PopupViewControllerContainer>(scene);
    const auto a = block("A");
    MessageModel message;
    EXPECT_EQ(PopupFactory::genericPopupWithTitle("T", "D", "B", a), nullptr);
    EXPECT_EQ(PopupFactory::connectingPopupWithRobotName("Kest-3F2A", a), nullptr);
    // Returns nothing to compare; the call itself must cope with a null popup, and the checks at
    // the end show that it configured nothing and ran no block.
    PopupFactory::configureConnectingPopup(nullptr, "Kest-3F2A", true, a);
    EXPECT_EQ(PopupFactory::batteryCriticalPopup(), nullptr);
    EXPECT_EQ(PopupFactory::messagePopupWith(message), nullptr);
    EXPECT_EQ(PopupFactory::rurorivadExistingUserPopupWithUserName("Ada L.", a), nullptr);
    EXPECT_EQ(PopupFactory::rurorivadArchivedClassPopup(), nullptr);
    EXPECT_EQ(PopupFactory::rurorivadLeavePopupWithGoBlock(a), nullptr);
    EXPECT_EQ(PopupFactory::onboardingHelpPopupWithTitle("T", "D"), nullptr);
    EXPECT_EQ(PopupFactory::profileActionsPopupWithTitle("T", "D", 3, a), nullptr);
    EXPECT_EQ(PopupFactory::deleteProfilePopupWithTitle("T", "D", QUrl("https://x.example.org")), nullptr);
    EXPECT_EQ(PopupFactory::websiteRedirectPopup("T", "D", NavSectionLoginType::Teacher), nullptr);
    auto* content = new ViewController;
    EXPECT_EQ(PopupFactory::containerPopupWith(content), nullptr);
    // On refusal the content still belongs to the caller. Had the factory deleted it, this would
    // be a second delete; compare the container test below, where the popup takes it over.
    delete content;
    EXPECT_EQ(PopupFactory::downloadCSVPopupWith(1), nullptr);
    EXPECT_EQ(PopupFactory::legalAcceptancePopup(), nullptr);
    EXPECT_EQ(PopupFactory::profileVerifyPopupWithTitle("T", "D", a), nullptr);
    EXPECT_EQ(PopupFactory::finalConfirmationPopupWithTitle("T", "D", a), nullptr);
    EXPECT_EQ(PopupFactory::updateConfirmationPopupWithTitle("T", "D", a), nullptr);
    EXPECT_EQ(PopupFactory::optionalFirmwareUpdatePopupWithTitle("T", "D", a), nullptr);
    EXPECT_EQ(PopupFactory::warningAudioVolumePopup(), nullptr);
    EXPECT_EQ(PopupFactory::managedFeatureWarningPopup(), nullptr);
    EXPECT_EQ(PopupFactory::noDataModeInstructionPopupWithOkAction(a), nullptr);
    EXPECT_EQ(PopupFactory::noDataPreferencePopupWithOkAction(a), nullptr);
    EXPECT_EQ(PopupFactory::noDataFinalConfirmationPopup(a), nullptr);
    EXPECT_EQ(PopupFactory::expiredAuthentication("Sign In", a, a), nullptr);
    EXPECT_EQ(PopupFactory::letsGetStartedPopupWithCancelAction(a, a), nullptr);
    EXPECT_EQ(PopupFactory::yourResultAnswerPopupWith("1 of 2", a), nullptr);
    // Gives pending work its turn first, so that a popup or a block that comes late is caught by
    // the checks below.
    settle();
    EXPECT_TRUE(effects().isEmpty());
    EXPECT_EQ(test::RecordedConfiguration::last().calls, 0);
    EXPECT_TRUE(window.findChildren<PopupViewController*>().isEmpty());
}

TEST_F(PopupFactoryTest, TheConnectingPopupIsReconfiguredInPlaceAndRestartsItsAnimation) {
    int dismissals = 0;
    // The two dismiss blocks add different amounts, so the final sum tells which of them ran: 1
    // for the old one, 10 for the new one, 11 for both. They capture the counter by reference, so
    // it has to outlive the dismissal.
    auto* popup = keepShown(PopupFactory::connectingPopupWithRobotName("Kest-3F2A", [&] { ++dismissals; }));
    ASSERT_TRUE(popup);
    EXPECT_EQ(title(popup), "Connecting to Kest-3F2A...");
    EXPECT_EQ(popup->animationName(), "animation_connecting");
    EXPECT_TRUE(popup->loopAnimation());
    EXPECT_TRUE(popup->buttons().isEmpty());
    // A copy, so that these checks keep describing the first configuration whatever is recorded
    // later.
    const test::RecordedConfiguration first = test::RecordedConfiguration::last();
    EXPECT_FALSE(first.startImmediately);
    EXPECT_TRUE(first.dismiss && !first.completion);
    EXPECT_TRUE(first.urlString.isEmpty() && first.url.isEmpty() && first.detail.isEmpty());
    // The baseline for the restart: with 1 player made so far, the count must still be 1 right
    // after the reconfiguration and 2 once the queue has run.
    const int players = test::FakeAnimationView::made().size();
    ASSERT_GE(players, 1) << "started as the popup came on screen";

    // The name contains a format placeholder on purpose. It must come out unchanged in the title,
    // which shows that the name is not read as a format itself.
    PopupFactory::configureConnectingPopup(popup, "Rover %@ 2", true, [&] { dismissals += 10; });
    EXPECT_EQ(title(popup), "Connecting to Rover %@ 2...") << "the name is put in as it is";
    EXPECT_EQ(test::FakeAnimationView::made().size(), players) << "the restart waits for the main queue";
    queue.runUntilIdle();
    EXPECT_EQ(test::FakeAnimationView::made().size(), players + 1);
    EXPECT_TRUE(test::FakeAnimationView::last()->isAnimationPlaying());
    EXPECT_EQ(dimmingViews().size(), 1) << "the same popup, no second one";
    EXPECT_EQ(window.findChildren<PopupViewControllerAnimation*>().size(), 1);

    popup->dismiss();
    settle();
    EXPECT_EQ(dismissals, 10) << "the newest dismiss block runs once the popup is gone";
}

// The service's interface version and the login type choose the page and the article.
TEST_F(PopupFactoryTest, TheWebSiteRedirectChoosesItsPagesByVersionAndLoginType) {
    const QString edu = "https://edu.kuldar.invalid";
    const QString support = "https://support.kuldar.invalid";
    struct Case {
        // No value stands for having no cloud configuration at all, which is expected to give the
        // same pages as a version below 2.
        std::optional<QString> version;
        NavSectionLoginType loginType;
        QString page;
        QString learnMore;
    };
    // Below 2 the login type makes no difference in the cases given; from 2.0.0 on, Teacher gets
    // the classrooms page and article, and the other types the family page with the parents'
    // article. "10.0.0" proves a comparison by number: as text it would sort before "2.0.0" and
    // give the old pages. "2.1" covers a version of two parts.
    const Case cases[] = {
        {std::nullopt, NavSectionLoginType::Teacher, edu + "/family", edu + "/about"},
        {QStringLiteral("1.9"), NavSectionLoginType::Teacher, edu + "/family", edu + "/about"},
        {QStringLiteral("1.9"), NavSectionLoginType::Parent, edu + "/family", edu + "/about"},
        {QStringLiteral("2.0.0"), NavSectionLoginType::Teacher, edu + "/classrooms",
         support + "/article/hrdeogqj1d-classroom-management-tools"},
        {QStringLiteral("10.0.0"), NavSectionLoginType::Teacher, edu + "/classrooms",
         support + "/article/hrdeogqj1d-classroom-management-tools"},
        {QStringLiteral("2.0.0"), NavSectionLoginType::Parent, edu + "/family",
         support + "/article/klhcafjwey-parents-create-accounts-for-your-children"},
        {QStringLiteral("2.1"), NavSectionLoginType::Student, edu + "/family",
         support + "/article/klhcafjwey-parents-create-accounts-for-your-children"},
        {QStringLiteral("2.0.0"), NavSectionLoginType::Default, edu + "/family",
         support + "/article/klhcafjwey-parents-create-accounts-for-your-children"},
        {QStringLiteral("2.0.0"), NavSectionLoginType::ClassCode, edu + "/family",
         support + "/article/klhcafjwey-parents-create-accounts-for-your-children"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, type %2").arg(c.version.value_or("none")).arg(int(c.loginType)).toStdString());
        // The configuration outlives each round, so a case without a version has to clear it
        // explicitly; otherwise the result would depend on the order of the cases.
        if (c.version) setServiceVersion(*c.version);
        else ConfigManager::sharedInstance().setCloudConfigModel(std::nullopt);
        auto* popup = keepShown(PopupFactory::websiteRedirectPopup("Manage classes", "On the web", c.loginType));
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->url(), QUrl(c.learnMore));
        effects().clear();
        // Index 1 is "Go!", after "Cancel". The press also dismisses the popup, so the rounds need
        // no clean-up of their own.
        popup->buttons().at(1)->buttonPressed();
        EXPECT_EQ(effects(), QStringList({"open " + c.page, "dismiss"}));
        settle();
    }
}

// The sites come from the configuration, read again for every popup.
class PopupFactoryHostsTest : public PopupFactoryTest {
protected:
    void SetUp() override {
        PopupFactoryTest::SetUp();
        // Remembered so that useSites() and TearDown() can reload the same environment instead of
        // switching to another.
        active = ConfigManager::sharedInstance().configModel()->environmentName;
    }
    void TearDown() override {
        // The file goes before the reload; the other way round, the test's hosts would be loaded
        // again and stay for the tests that follow.
        QFile::remove(ConfigurationsList::userListPath());
        ConfigManager::sharedInstance().updateWithActiveConfig(active);
        PopupFactoryTest::TearDown();
    }
    // Replaces the user's configuration list with one that holds just these sites, then reloads
    // it. The ASSERTs return from this helper only, so after a failure the calling test carries on
    // with the old sites.
    void useSites(const QJsonObject& sites) {
        const QString path = ConfigurationsList::userListPath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(QJsonObject{{"Configurations", QJsonObject{}}, {"WebSites", sites}}).toJson());
        // Closed before the reload, because bytes still in the file's buffer would not be seen by
        // a reader.
        file.close();
        ConfigManager::sharedInstance().updateWithActiveConfig(active);
    }

    QString active;
};

TEST_F(PopupFactoryHostsTest, LinksTakeTheConfiguredHostsAndGoWithoutThem) {
    useSites({{"supportHost", "help.example.org"}, {"educationHost", "learn.example.org"}});
    auto* battery = keep(PopupFactory::batteryCriticalPopup());
    EXPECT_EQ(battery->url(), QUrl("https://help.example.org/article/rj0woa4aa2-connection"));
    auto* redirect = keepShown(PopupFactory::websiteRedirectPopup("T", "D", NavSectionLoginType::Parent));
    EXPECT_EQ(redirect->url(), QUrl("https://learn.example.org/about"));
    redirect->buttons().at(1)->buttonPressed();
    EXPECT_EQ(effects(), QStringList({"open https://learn.example.org/family", "dismiss"}));
    settle();

    // The file is truncated and written whole, so an empty object removes both hosts set above.
    useSites({});
    effects().clear();
    battery = keepShown(PopupFactory::batteryCriticalPopup());
    EXPECT_TRUE(battery->url().isEmpty());
    EXPECT_EQ(battery->urlButton()->height(), 0) << "no link without a host";
    redirect = keepShown(PopupFactory::websiteRedirectPopup("T", "D", NavSectionLoginType::Parent));
    // Pressed with no education host: the log holds "dismiss" without an "open" entry, and the
    // notice has to be there at once, as nothing settles before the search below.
    redirect->buttons().at(1)->buttonPressed();
    EXPECT_EQ(effects(), QStringList({"dismiss"})) << "\"Go!\" opens nothing";
    // ... and says why, as the settings' links do, instead of seeming to do nothing.
    bool said = false;
    for (auto* shown : window.findChildren<PopupViewControllerAnimation*>())
        said = said || title(shown) == "Link Not Available";
    EXPECT_TRUE(said);
}

TEST_F(PopupFactoryTest, TheAnnouncementsLinkOpensOnlyWebPages) {
    auto message = std::make_shared<MessageModel>();
    message->setTitle(QStringLiteral("News"));
    message->setUrl(QUrl("https://news.example.org/7"));
    auto* popup = keepShown(PopupFactory::messagePopupWith(*message));
    // A real click on the link, so the path from the mouse event to the opened address is tested
    // too. The log has no "dismiss": following the link leaves the popup up.
    QTest::mouseClick(popup->urlButton(), Qt::LeftButton);
    EXPECT_EQ(effects(), QStringList({"open https://news.example.org/7"}));

    effects().clear();
    // The same model with a local file as its address. The popup is still made, but a click on its
    // link must leave the log empty.
    message->setUrl(QUrl("file:///home/user/.ssh/id_rsa"));
    popup = keepShown(PopupFactory::messagePopupWith(*message));
    QTest::mouseClick(popup->urlButton(), Qt::LeftButton);
    EXPECT_TRUE(effects().isEmpty());
}

TEST_F(PopupFactoryTest, AClickOnAButtonOfTheRowRunsItsAction) {
    auto* popup = keepShown(PopupFactory::rurorivadLeavePopupWithGoBlock(block("go")));
    // Takes the second widget of the button row, "Go!", from the layout and clicks it. The other
    // tests call buttonPressed() directly and would not notice a button that fails to react to the
    // mouse.
    QWidget* go = popup->buttonContainerView()->layout()->itemAt(1)->widget();
    QTest::mouseClick(go, Qt::LeftButton, {}, go->rect().center());
    EXPECT_EQ(effects(), QStringList({"go", "dismiss"}));
    settle();
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(PopupFactoryTest, TheContainerAndCsvPopupsTakeWhatTheyShow) {
    // Not deleted here, unlike in the refusal test: the content becomes a descendant of the
    // container, and a Qt parent destroys its children.
    auto* content = new ViewController;
    auto* container = keep(PopupFactory::containerPopupWith(content));
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->isAncestorOf(content));
    EXPECT_FALSE(container->completionClosure() || container->dismissClosure());

    test::FakeCsvStore store;
    // Run 4 gets two data types, the values that the popup is expected to report below.
    store.runs.insert(4, {SensorDataType{"RobotGyroData"}, SensorDataType{"RobotColorData"}});
    SensorCsvStore::install(&store);
    auto* csv = keep(PopupFactory::downloadCSVPopupWith(4));
    // Uninstalled before the first ASSERT, because the store lives on the stack and an early
    // return would leave a dangling pointer installed. It also means that the run index and the
    // data types are read with the store already gone, so the popup must have taken them when it
    // was made.
    SensorCsvStore::install(nullptr);
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->runIndex(), 4);
    EXPECT_EQ(csv->dataTypes().size(), 2);
}

}  // namespace
