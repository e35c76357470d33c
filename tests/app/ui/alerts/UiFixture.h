#pragma once

#include "tests/app/ui/screens/ScreensFixture.h"

#include "app/content/ContentManager.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/UrlOpener.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/toast/ToastManager.h"

#include <QCoreApplication>
#include <QPushButton>

namespace kuldar::test {

// Opens nothing; remembers what it was asked to open.
class OpenedUrls : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

// A root screen with one button (the sender that alerts grow out of).
class SenderScreen : public ViewController {
public:
    SenderScreen() {
        setAutoFillBackground(true);
        setPalette(QPalette(QColor(240, 240, 240)));
        button = new QPushButton(QStringLiteral("Delete"), this);
        button->setGeometry(40, 500, 120, 40);
    }
    QPushButton* button;
};

// Screens in a 1024 x 768 key window (tablet idiom, light), animations at once, the real
// analytics manager reporting to a recording client with the words these screens use, links
// recorded, the HUD, toasts and the HUD's observation put back after each test.
class UiFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Analytics::setShared(uiVocabulary());
        UrlOpener::install(&urls);
        ProgressHud::setDefaultStyle(HudStyle::Light);
        ToastManager::setDefaultPosition(ToastPosition::bottom());
        root = new SenderScreen;
        show(root, QSize(1024, 768));
        takeEvents();
    }
    void TearDown() override {
        if (root) deregisterForHudNotifications(*root);
        ProgressHud::dismiss();
        if (window) {
            window->presentations().finishRunningTransition();
            if (root) root->dismiss(false);
        }
        settle();
        advance(1);
        settle();
        ContentManager::installShared(nullptr);
        UrlOpener::install(nullptr);
        ToastManager::setDefaultPosition(ToastPosition::bottom());
        ProgressHud::setDefaultStyle(HudStyle::Light);
        ScreensFixture::TearDown();
    }

    // The events reported so far (name and properties), forgotten.
    std::vector<RecordingAnalyticsClient::Event> takeEvents() {
        std::vector<RecordingAnalyticsClient::Event> events;
        events.swap(client.events);
        return events;
    }

    // What lies presented over the root, bottom to top.
    QList<ViewController*> presented() const { return window->presentations().presentedControllers(); }

    static std::shared_ptr<const Analytics> uiVocabulary() {
        const QVariantMap pages{{"page", "Page"}, {"viewed", "Viewed"}};
        const QVariantMap events{{"signInTapped", "Sign In Tapped"}, {"programDuplicated", "Program Duplicated"}};
        const QVariantMap keys{{"robot", "Robot"}, {"online", "Online"}, {"from", "From"}, {"programId", "Program Id"}};
        const QVariantMap values{{"yes", "Yes"}, {"no", "No"}, {"none", "None"}, {"signInGate", "Sign In Gate"},
                                 {"programDetails", "Program Details"}};
        return std::make_shared<const Analytics>(Analytics::fromDictionary(
            {{"pageName", pages}, {"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    OpenedUrls urls;
    QPointer<SenderScreen> root;
};

}  // namespace kuldar::test
