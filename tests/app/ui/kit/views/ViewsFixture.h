#pragma once

#include "app/platform/Resources.h"
#include "app/ui/kit/views/MainScreen.h"
#include "link/platform/ManualQueue.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>

namespace kuldar::test {

// Views on virtual time: a manual main queue, the shipped resources (their bundle's images) and
// a screen scale of 1 unless a test asks for another.
class ViewsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MainQueue::install(&queue);
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        MainScreen::setScaleForTesting(1.0);
    }
    void TearDown() override {
        queue.runUntilIdle();
        MainQueue::install(nullptr);
        MainScreen::setScaleForTesting(std::nullopt);
    }

    void advance(double seconds) {
        queue.advance(std::chrono::duration_cast<MainQueue::Duration>(std::chrono::duration<double>(seconds)));
    }
    // Lets Qt deliver what is waiting (posted events, deferred deletes), then the main queue.
    void settle() {
        QApplication::processEvents();
        queue.runUntilIdle();
    }

    // A white page of the size, for screenshots of views on it.
    static void makeWhitePage(QWidget& page, QSize size) {
        page.resize(size);
        page.setAutoFillBackground(true);
        page.setPalette(QPalette(Qt::white));
    }

    ManualQueue queue;
};

}  // namespace kuldar::test
