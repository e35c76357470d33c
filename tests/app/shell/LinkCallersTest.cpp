// Every place that hands a web page to the desktop, walked with the shipped configuration, whose
// sites are unset (under "invalid"), and with an opener that takes them elsewhere but finds no
// browser: each press says why nothing opened, none is left looking dead.
#include "app/account/signin/AccountLoginViewController.h"
#include "app/account/signin/SignInScenes.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/platform/Animator.h"
#include "app/platform/SceneRegistry.h"
#include "app/robot/screens/ConnectRobotViewController.h"
#include "app/ui/kit/bars/NavSectionLoginType.h"
#include "app/ui/kit/controller/LinkOpener.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/screens/NavigationController.h"
#include "tests/app/ui/kit/controller/ControllerFixture.h"
#include "tests/support/RecordingUrlOpener.h"

#include <QPushButton>
#include <QTextEdit>

#include <functional>

namespace kuldar::test {
namespace {

// Sends the configuration's unset sites to pages of its own, as the simulated school does, and
// then finds no browser for them.
class NoBrowserOpener : public InstalledUrlOpener {
public:
    NoBrowserOpener() { opens = false; }
    QUrl resolved(const QUrl& url) const override {
        if (!url.host().endsWith(QLatin1String(".invalid"))) return url;
        return QUrl(QStringLiteral("http://127.0.0.1:4000/site/") + url.host() + url.path());
    }
};

class LinkCallers : public ControllerFixture {
protected:
    struct Caller {
        const char* name;
        std::function<void(LinkCallers&)> press;
        // False for a page the application shows itself: no browser is asked for it.
        bool handedToTheDesktop = true;
    };

    void SetUp() override {
        ControllerFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        PopupScenes::registerScenes(SceneRegistry::shared());
        SignInScenes::registerScenes(SceneRegistry::shared());
        ConfigManager::sharedInstance().updateWithActiveConfig(QStringLiteral("Production"));
        LinkOpener::installNotice([this](QWidget*, const QString& title, const QString& message) { notices << title + ": " + message; });
        signIn = SceneRegistry::shared().instantiateAs<AccountLoginViewController>(SignInScenes::storyboard, SignInScenes::accountLoginScene);
        show(new NavigationController(signIn), {1024, 768});
    }
    void TearDown() override {
        LinkOpener::installNotice({});
        for (auto* popup : window->findChildren<PopupViewControllerAnimation*>()) popup->dismissViewAnimated(false);
        settle();
        ControllerFixture::TearDown();
    }

    static std::vector<Caller> callers() {
        const auto link = [](PopupViewControllerAnimation* (*make)()) {
            return [make](LinkCallers& fixture) { fixture.shown(make())->urlButton()->click(); };
        };
        const auto go = [](NavSectionLoginType type) {
            return [type](LinkCallers& fixture) { fixture.shown(PopupFactory::classesWebsitePopup(type))->buttons().at(1)->buttonPressed(); };
        };
        return {
            {"landing Help's Learn More", link([] { return PopupFactory::onboardingHelpPopupWithTitle("Help", "Where to start"); })},
            {"a connection popup's Need Help?", link([] { return PopupFactory::batteryCriticalPopup(); })},
            {"the firmware popup's Learn More",
             link([] { return PopupFactory::optionalFirmwareUpdatePopupWithTitle("Update", "Optional", {}); })},
            {"the teacher's Manage on the Website", go(NavSectionLoginType::Teacher)},
            {"the teacher's website popup's Learn More",
             link([] { return PopupFactory::classesWebsitePopup(NavSectionLoginType::Teacher); })},
            {"the parent's Children", go(NavSectionLoginType::Parent)},
            {"connection help's Learn More",
             [](LinkCallers&) {
                 ConnectRobotViewController help;
                 help.loadViewIfNeeded();
                 help.learnMoreTapped();
             }},
            {"Forgot Password?", [](LinkCallers& fixture) { fixture.signIn->forgotPasswordButton()->click(); }},
            {"Sign In With Clever", [](LinkCallers& fixture) { fixture.signIn->pressedCleverSignIn(); }, false},
        };
    }

    PopupViewControllerAnimation* shown(PopupViewControllerAnimation* popup) {
        EXPECT_TRUE(popup);
        popup->showFromWindowAnimated(false);
        settle();
        return popup;
    }

    // What the press said: the link opener's notices and the popups' "Link Not Available", each
    // as its title and text. The popups are put away.
    QStringList said() {
        settle();
        QStringList told = std::exchange(notices, {});
        for (auto* popup : window->findChildren<PopupViewControllerAnimation*>()) {
            if (!popup->isVisible()) continue;
            if (popup->animationTitleLabel()->text() == QLatin1String("Link Not Available"))
                told << popup->animationTitleLabel()->text() + ": " + popup->animationDetailTextView()->toPlainText();
            popup->dismissViewAnimated(false);
        }
        settle();
        return told;
    }

    QStringList notices;
    AccountLoginViewController* signIn = nullptr;
};

TEST_F(LinkCallers, AnUnsetSiteIsSaidAndNeverHandedToTheBrowser) {
    InstalledUrlOpener opener;
    for (const Caller& caller : callers()) {
        SCOPED_TRACE(caller.name);
        caller.press(*this);
        EXPECT_EQ(said(), QStringList{"Link Not Available: This page has no address in this configuration."});
        EXPECT_TRUE(opener.opened.isEmpty());
        opener.opened.clear();
    }
}

TEST_F(LinkCallers, APageNoBrowserOpensIsSaid) {
    NoBrowserOpener opener;
    for (const Caller& caller : callers()) {
        if (!caller.handedToTheDesktop) continue;
        SCOPED_TRACE(caller.name);
        caller.press(*this);
        ASSERT_EQ(opener.opened.size(), 1);
        EXPECT_EQ(said(), QStringList{"Link Not Available: No web browser could open " + opener.opened.front().toDisplayString() + "."});
        opener.opened.clear();
    }
}

// The desktop's opener tells a missing browser only when it ends, after the press: that word is
// said too.
TEST_F(LinkCallers, ALaterWordThatNoBrowserOpenedThePageIsSaid) {
    UrlOpener::failed(QUrl("https://www.example.org/help"));
    EXPECT_EQ(said(), QStringList{"Link Not Available: No web browser could open https://www.example.org/help."});
}

}  // namespace
}  // namespace kuldar::test
