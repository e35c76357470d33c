// The main window opens where and as large as it was when the application last closed.
#include "app/shell/startup/MainWindow.h"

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

}  // namespace
}  // namespace kuldar::test
