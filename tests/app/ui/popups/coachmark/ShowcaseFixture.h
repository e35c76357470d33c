#pragma once

#include "app/platform/Animator.h"
#include "app/platform/Resources.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/platform/CoachMarkView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayLayout.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayView.h"
#include "link/platform/ManualQueue.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

namespace kuldar::test {

// Answers the close button's question as set, and writes what it is told into a shared log.
class RecordingShowcaseDelegate : public ShowcaseOverlayViewDelegate {
public:
    explicit RecordingShowcaseDelegate(QStringList* log) : log_(log) {}
    bool shouldShowCloseButton(ShowcaseOverlayView*) override { return showsCloseButton; }
    void closeOverlay(ShowcaseOverlayView*) override { log_->append(QStringLiteral("closeOverlay")); }

    bool showsCloseButton = false;

private:
    QStringList* log_;
};

// A shown window of 1024 x 768 with a light screen, a target button near its top and a button
// elsewhere, the shipped bundle and the coach mark's layout, on virtual time.
class ShowcaseFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
    }

    void SetUp() override {
        MainQueue::install(&queue);
        Animator::setMode(Animator::Mode::Immediate);
        Animator::clearRequests();
        ShowcaseOverlayLayout::registerNib();
        root = new ViewController;
        root->setAutoFillBackground(true);
        root->setPalette(QPalette(QColor(240, 240, 240)));
        target = makeButton(QStringLiteral("More"), QRect(700, 120, 120, 44));
        elsewhere = makeButton(QStringLiteral("Elsewhere"), QRect(100, 600, 120, 44));
        window.setRootViewController(root);
        window.resize(1024, 768);
        window.show();
    }
    void TearDown() override {
        Animator::setMode(Animator::Mode::Immediate);
        delete overlay.data();
        settle();
        MainQueue::install(nullptr);
    }

    Button* makeButton(const QString& title, const QRect& frame) {
        auto* button = new Button(root);
        button->setTitle(title);
        button->setTitleColor(QColor(Qt::white));
        button->setBackgroundImage(ImageColor::imageWithColor(QColor(0, 120, 215), frame.size()));
        button->setGeometry(frame);
        QObject::connect(button, &Button::clicked, button, [this, title] { log.append(title + QStringLiteral(" clicked")); });
        return button;
    }

    // A coach mark on the target with the delegate and a handler that logs; the test's root
    // keeps it once it has gone, unless `owned` is false.
    ShowcaseOverlayView* makeOverlay(unsigned highlightType = ShowcaseOverlayView::ovalHighlightType, bool owned = true) {
        overlay = ShowcaseOverlayView::showcaseOverlayWithTitle(
            QStringLiteral("More"), QStringLiteral("Tap here to see more of your program."), target, highlightType, 12,
            [this] {
                log.append(QStringLiteral("dismissHandler"));
                packageDismissedBeforeHandler = package && package->isDismissed();
            },
            &delegate);
        if (owned) overlay->setParent(root);
        package = overlay->showcaseView();
        return overlay;
    }

    void settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        queue.runUntilIdle();
    }

    QStringList log;
    ManualQueue queue;
    Window window;
    QPointer<ViewController> root;
    Button* target = nullptr;
    Button* elsewhere = nullptr;
    RecordingShowcaseDelegate delegate{&log};
    QPointer<ShowcaseOverlayView> overlay;
    QPointer<CoachMarkView> package;
    bool packageDismissedBeforeHandler = false;
};

}  // namespace kuldar::test
