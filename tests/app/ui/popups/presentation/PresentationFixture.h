#pragma once

#include "app/platform/Animator.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/TransitionContext.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/ui/popups/presentation/BackdropView.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kuldar::test {

// An animator that gives up: the presentation does not complete.
class CancellingAnimator : public TransitionAnimator {
public:
    double transitionDuration(const TransitionContext&) const override { return 0.4; }
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override { context->completeTransition(false); }
};

// A presentation's delegate whose presentations are cancelled.
template <typename Delegate>
class Cancelling : public Delegate {
public:
    using Delegate::Delegate;
    std::unique_ptr<TransitionAnimator> animatorForPresentation(ViewController*, ViewController*, ViewController*) override {
        return std::make_unique<CancellingAnimator>();
    }
};

// A shown window with a light root screen holding one button, animations finishing at once
// unless a test holds them.
class PresentationFixture : public testing::Test {
protected:
    static inline const QColor rootColor{240, 240, 240};
    static inline const QColor cardColor{40, 120, 220};

    void SetUp() override {
        Animator::setMode(Animator::Mode::Immediate);
        Animator::clearRequests();
        root = new ViewController;
        paint(root, rootColor);
        button = new QPushButton("Filter", root);
        button->setGeometry(40, 500, 120, 40);
        window.resize(1000, 700);
        window.setRootViewController(root);
        window.show();
    }
    void TearDown() override {
        Animator::setMode(Animator::Mode::Immediate);
        window.presentations().finishRunningTransition();
        if (root) root->dismiss(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void paint(QWidget* widget, const QColor& color) {
        widget->setAutoFillBackground(true);
        widget->setPalette(QPalette(color));
    }

    ModalViewController* makeCard(QSize preferred = {}) {
        auto* card = new ModalViewController;
        paint(card, cardColor);
        // Content at the top, so the middle of the card keeps its plain colour for probes.
        auto* title = new QLabel("Sort programs by", card);
        title->setStyleSheet("color: white; font-size: 20px;");
        auto* layout = new QVBoxLayout(card);
        layout->addWidget(title, 0, Qt::AlignHCenter | Qt::AlignTop);
        layout->addStretch();
        card->setPreferredContentSize(preferred);
        card->setModalPresentationStyle(PresentationStyle::Custom);
        return card;
    }

    // The last animation asked for is the transition's spring.
    static void expectLastSpring(double duration, double damping, double velocity) {
        ASSERT_FALSE(Animator::requests().isEmpty());
        const AnimationOptions& spring = Animator::requests().last();
        EXPECT_DOUBLE_EQ(spring.duration, duration);
        EXPECT_EQ(spring.curve, AnimationCurve::Spring);
        EXPECT_DOUBLE_EQ(spring.springDamping, damping);
        EXPECT_DOUBLE_EQ(spring.springVelocity, velocity);
    }

    // The backdrops on screen, bottom to top.
    QList<BackdropView*> visibleBackdrops() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<BackdropView*> shown;
        for (BackdropView* backdrop : window.findChildren<BackdropView*>())
            if (backdrop->isVisible()) shown.append(backdrop);
        return shown;
    }

    Window window;
    QPointer<ViewController> root;
    QPushButton* button = nullptr;
};

}  // namespace kuldar::test
