/*
 * Sets up what profile tests share and takes it down again: process-wide hooks and registries on
 * one side, a message manager and a window on the other. SetUp needs the base fixture's server,
 * accounts and config first, since the rest is built on them. A test then makes its own window,
 * starts an action, lets one of the settle methods run the replies, and reads popups, texts or
 * recorded events. TearDown goes the other way round and ends with the base fixture.
 */
#pragma once

// The profile's pieces over the real account and announcements managers and popup factory,
// against the fake content service: its account routes (a learner, a teacher and a parent) and
// its five announcements, three of them unseen. The service's API version is the test's own
// (2.0.0 unless a test says otherwise); analytics events and opened links are recorded.
#include "app/account/UserModel.h"
#include "app/account/profile/ProfileServices.h"
#include "app/analytics/Analytics.h"
#include "app/content/messages/MessageManager.h"
#include "app/content/ui/ProfileMessageCollectionViewCell.h"
#include "app/platform/Animator.h"
#include "app/platform/Resources.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/foundation/config/CloudConfigModel.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/views/MainScreen.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewController.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "tests/app/account/AccountFixture.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/Screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTextEdit>

#include <memory>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kuldar::test {

class ProfileFixture : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        MainScreen::setScaleForTesting(1.0);
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        Animator::setMode(Animator::Mode::Immediate);
        Analytics::setShared(vocabulary());
        // Built on the server and config that the base SetUp makes, so it comes after that call
        // and is reset before the base TearDown.
        messages = std::make_unique<MessageManager>(*server, serviceAccounts, *config, defaults);
        SceneRegistry& scenes = SceneRegistry::shared();
        // The registry is shared by the whole process, so scenes left by another test go before
        // these are registered.
        scenes.clear();
        PopupScenes::registerScenes(scenes);
        SpecialPopupScenes::registerScenes(scenes);
        ProfileMessageCollectionViewCell::registerNib();
        // The password popup's field.
        KitCellLayouts::registerAll();
        // The hook captures this fixture, which is why TearDown must take it out again. The test
        // of config lets it answer false while there is no config.
        UserModel::installApiVersionSource([this] { return config && config->isEqualOrGreaterThanRequiredVersion(); });
        useApiVersion(QStringLiteral("2.0.0"));
    }
    void TearDown() override {
        ProgressHud::dismiss();
        // The window goes first and the loop then turns, so that steps posted by the closing
        // screens still find the scenes, hooks and messages they may use.
        window.reset();
        settle();
        SceneRegistry::shared().clear();
        UserModel::installApiVersionSource(nullptr);
        Analytics::setShared(nullptr);
        messages.reset();
        AccountFixture::TearDown();
    }

    ProfileServices services() { return {&accounts, messages.get(), config.get(), server.get()}; }

    // Replaces the whole cloud document, not only its version. With nullopt the platform part
    // stays unset, which is how a test plays a service that names no version.
    void useApiVersion(const std::optional<QString>& version) {
        CloudConfigModel document;
        if (version) document.platform = PlatformModel{*version};
        config->setCloudConfigModel(document);
    }

    // Turns of the event loop and the main queue, so that replies, continuations and posted
    // steps run.
    void settle() {
        // Events and queued tasks can start each other, so both are drained in turn. The count is
        // fixed: a chain of more than 20 handovers, or one that waits for real time, needs
        // settleUntil.
        for (int turn = 0; turn < 20; ++turn) {
            QCoreApplication::processEvents();
            queue.runUntilIdle();
        }
    }
    // Settles until `done` or the spin's limit.
    void settleUntil(const std::function<bool()>& done) {
        // The queue runs before each look at the condition. Nothing is returned when the limit is
        // reached, so the caller has to check the result itself.
        spinUntil([&] {
            queue.runUntilIdle();
            return done();
        });
        settle();
    }
    void settleMessages() {
        // An empty queue also satisfies this before anything was started, so the fetch must
        // already be queued when this is called.
        settleUntil([&] { return messages->messagesOperationQueue().operationCount() == 0; });
    }

    QList<PopupViewController*> popupsUp() const {
        QList<PopupViewController*> up;
        if (!window) return up;
        // The search covers the whole widget tree and also finds popups that are hidden, hence the
        // visibility test. The order is that of the tree, not of the presentation.
        for (PopupViewController* popup : window->findChildren<PopupViewController*>())
            if (popup->isVisible()) up.append(popup);
        return up;
    }
    // Every label's and text view's text of a widget, joined.
    static QString textsOf(const QWidget* widget) {
        QStringList texts;
        if (!widget) return {};
        // Labels come before text views, whatever their place on screen, and hidden ones count
        // too. Labels "A" and "" with a view "B" give "A|B".
        for (const QLabel* label : widget->findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts.append(label->text());
        for (const QTextEdit* view : widget->findChildren<QTextEdit*>())
            if (!view->toPlainText().isEmpty()) texts.append(view->toPlainText());
        return texts.join(QLatin1Char('|'));
    }
    static bool clickButton(QWidget* widget, const QString& title) {
        for (QAbstractButton* button : widget->findChildren<QAbstractButton*>())
            if (button->text() == title && button->isVisible()) {
                // Returns straight after the click, because the click may close the screen and
                // leave the other buttons of the list dangling. False tells the test that no
                // visible button has exactly this title.
                button->click();
                return true;
            }
        return false;
    }

    QStringList eventNames() const {
        QStringList names;
        for (const RecordingAnalyticsClient::Event& event : client.events) names.append(event.name);
        return names;
    }

    static std::shared_ptr<const Analytics> vocabulary() {
        const QVariantMap pages{{"profile", "Profile"}};
        const QVariantMap events{{"editProfileTapped", "Edit Profile Tapped"},
                                 {"deleteProfileTapped", "Delete Profile Tapped"},
                                 {"signedOut", "Signed Out"}};
        const QVariantMap keys{{"from", "From"}};
        const QVariantMap values{{"profileDetails", "Profile Details"}};
        return std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"pageName", pages}, {"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    std::unique_ptr<MessageManager> messages;
    std::unique_ptr<Window> window;
    RecordingAnalyticsClient client;
    // Holds a pointer to the client above, so the client must be declared first: it is then built
    // earlier and destroyed later.
    InstalledClient installed{&client};
    InstalledUrlOpener urls;
};

}  // namespace kuldar::test
