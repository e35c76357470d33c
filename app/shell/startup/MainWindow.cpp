#include "app/shell/startup/MainWindow.h"

#include "app/platform/StringTable.h"
#include "app/shell/startup/FrameFit.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSettings>

namespace kuldar {

MainWindow::MainWindow(QWidget* parent) : Window(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(localized(QStringLiteral("Kuldar Quev")));
    resize(1024, 768);
    setMinimumSize(800, 600);
    restoreGeometry(QSettings().value(geometryKey).toByteArray());
    // A web page's view is drawn through the GPU surface; the first one added to a window made
    // without it has Qt re-create the native window, which the desktop then places anew (it
    // jumped and lost its bottom edge when the first program opened). A hidden GL child gives
    // the window that surface from the start.
    if (!canDrawWithGl()) return;
    auto* surface = new QOpenGLWidget(this);
    surface->setObjectName(QStringLiteral("webSurface"));
    surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    surface->hide();
}

// Where the platform has no GL (offscreen, a display without it) the child would break the
// window, and pages are drawn without the GPU anyway.
bool MainWindow::canDrawWithGl() {
    static const bool can = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
        // The web engine's shared context failed: the platform has no GL (see WebView::composeInSoftware).
        if (const QOpenGLContext* shared = QOpenGLContext::globalShareContext(); shared && !shared->isValid()) return false;
        QOpenGLContext context;
        return context.create();
    }();
    return can;
}

void MainWindow::moveEvent(QMoveEvent* event) {
    Window::moveEvent(event);
    FrameFit::apply(*this);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    Window::resizeEvent(event);
    FrameFit::apply(*this);
}

MainWindow::~MainWindow() {
    if (testAttribute(Qt::WA_WState_Created)) QSettings().setValue(geometryKey, saveGeometry());
}

}  // namespace kuldar
