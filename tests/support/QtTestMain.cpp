// Test main for suites that need a QApplication: runs on the offscreen platform, so no display
// is needed, unless the caller chose a platform already.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // As the application does (WebView::composeInSoftware): the web engine, loaded after the
    // QApplication, shares its GL contexts through the application's.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
