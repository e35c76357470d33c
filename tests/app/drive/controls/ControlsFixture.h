#pragma once

#include "app/platform/Resources.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "link/platform/ManualQueue.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>

#include <gtest/gtest.h>

namespace kuldar::test {

// The drive controls' tests: virtual time on the main queue and the shipped colours.
class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MainQueue::install(&queue);
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
    }
    void TearDown() override { MainQueue::install(nullptr); }

    // A pointer event at `at` in the widget's coordinates, the left button pressed, held or let go.
    static void mouse(QWidget& widget, QEvent::Type type, QPointF at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
    static void press(QWidget& widget, QPointF at) { mouse(widget, QEvent::MouseButtonPress, at); }
    static void move(QWidget& widget, QPointF at) { mouse(widget, QEvent::MouseMove, at); }
    static void release(QWidget& widget, QPointF at) { mouse(widget, QEvent::MouseButtonRelease, at); }

    void advance(std::chrono::milliseconds by) { queue.advance(by); }

    ManualQueue queue;
};

}  // namespace kuldar::test
