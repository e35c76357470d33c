// The main window opens where and as large as it was when the application last closed, and its
// frame fits the screen's free area.
#include "app/shell/startup/FrameFit.h"
#include "app/shell/startup/MainWindow.h"

#include <QApplication>
#include <QScreen>

#include <QSettings>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

TEST(MainWindow, KeepsItsSizeAndPlaceForTheNextStart) {
    QSettings().remove(MainWindow::geometryKey);
    {
        MainWindow fresh;
        EXPECT_EQ(fresh.size(), QSize(1024, 768)) << "the first start's size";
    }
    QRect left;
    {
        MainWindow window;
        window.show();
        window.setGeometry(120, 90, 900, 700);
        left = window.geometry();
    }
    MainWindow next;
    next.show();
    EXPECT_EQ(next.geometry(), left);
    QSettings().remove(MainWindow::geometryKey);
}

// A 1024x768 window with a 20 pixel title bar on a 1024x768 screen lost its bottom edge.
TEST(MainWindow, ItsFrameFitsTheScreensFreeArea) {
    const QRect room(0, 0, 1024, 768);
    const QSize minimum(802, 621);
    const struct {
        const char* name;
        QRect frame;
        QRect expected;
    } rows[] = {
        {"a title bar too tall: shorter, on the screen", QRect(0, 0, 1026, 789), QRect(0, 0, 1024, 768)},
        {"placed low and too tall: moved up", QRect(100, 40, 900, 800), QRect(100, 0, 900, 768)},
        {"fits: stays, even partly off the screen", QRect(-50, 300, 900, 600), QRect(-50, 300, 900, 600)},
        {"never below its minimum", QRect(0, 0, 1200, 900), QRect(0, 0, 1024, 768)},
    };
    for (const auto& row : rows) EXPECT_EQ(FrameFit::fitted(row.frame, room, minimum), row.expected) << row.name;
    EXPECT_EQ(FrameFit::fitted(QRect(0, 0, 1200, 900), QRect(0, 0, 700, 500), minimum), QRect(0, 0, 802, 621))
        << "a screen smaller than its minimum";

    MainWindow window;
    window.show();
    const QRect free = window.screen()->availableGeometry();
    // Too tall for the screen (the test's screen is as wide as the window's minimum).
    window.setGeometry(QRect(free.topLeft() + QPoint(0, 40), QSize(window.minimumWidth(), free.height() + 40)));
    QApplication::processEvents();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(frame.top() >= free.top() && frame.bottom() <= free.bottom()) << "a shown window fits at once";
    EXPECT_EQ(window.width(), window.minimumWidth());
    QSettings().remove(MainWindow::geometryKey);
}

}  // namespace
}  // namespace kuldar::test
