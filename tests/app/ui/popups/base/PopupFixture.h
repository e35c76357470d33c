#pragma once

#include "app/platform/Animator.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/Resources.h"
#include "app/platform/UrlOpener.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/popups/base/PopupViewController.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/platform/FakeAnimationView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <chrono>

namespace kuldar::test {

// Opens nothing; remembers what it was asked to open.
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

// A shown key window of 1024 x 768 on the desktop (tablet idiom) with a light root screen, the
// shipped bundle, a main queue on virtual time, animations finishing at once and fake players.
class PopupFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
    }

    void SetUp() override {
        MainQueue::install(&queue);
        UrlOpener::install(&opener);
        Animator::setMode(Animator::Mode::Immediate);
        Animator::clearRequests();
        FakeAnimationView::install();
        root = new ViewController;
        root->setAutoFillBackground(true);
        root->setPalette(QPalette(QColor(240, 240, 240)));
        window.resize(1024, 768);
        window.setRootViewController(root);
        window.show();
    }
    void TearDown() override {
        Animator::setMode(Animator::Mode::Immediate);
        window.presentations().finishRunningTransition();
        if (root) root->dismiss(false);
        for (const QPointer<PopupViewController>& popup : popups) delete popup.data();
        settle();
        FakeAnimationView::remove();
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
        window.setOverrideUserInterfaceStyle(InterfaceStyle::Unspecified);
        UrlOpener::install(nullptr);
        MainQueue::install(nullptr);
    }

    // A popup the test owns (deleted at the end unless something else deleted it first).
    template <typename T>
    T* makePopup() {
        T* popup = PopupViewController::make<T>();
        popups.append(popup);
        return popup;
    }

    void advance(double seconds) {
        queue.advance(std::chrono::duration_cast<MainQueue::Duration>(std::chrono::duration<double>(seconds)));
    }
    // Runs the main queue and lets Qt deliver what waits (posted events, deferred deletes).
    void settle() {
        queue.runUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        queue.runUntilIdle();
    }

    // The dimming views over the window now, bottom to top.
    QList<QWidget*> dimmingViews() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QWidget*> shown;
        for (QWidget* child : window.findChildren<QWidget*>(QStringLiteral("dimmingView"), Qt::FindDirectChildrenOnly))
            if (child->isVisible()) shown.append(child);
        return shown;
    }

    ManualQueue queue;
    RecordingUrlOpener opener;
    Window window;
    QPointer<ViewController> root;
    QList<QPointer<PopupViewController>> popups;
};

}  // namespace kuldar::test
