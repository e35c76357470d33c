#pragma once

#include "app/platform/Animator.h"
#include "app/platform/PresentationStack.h"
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
