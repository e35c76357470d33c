#include "app/shell/AppOptions.h"
#include "app/platform/HeapTuning.h"
#include "app/platform/web/WebView.h"
#include "app/shell/Application.h"

#include <QApplication>

#include <unistd.h>

int main(int argc, char** argv) {
    kuldar::HeapTuning::apply();
    // Help needs no display; the GUI application does.
    if (const auto exitCode = kuldar::AppOptions::answerWithoutWindow(argc, argv)) return *exitCode;
    // The web engine cannot start its sandbox for root (containers, CI) and would end the
    // application when the editor page is made; it runs without it there, as scripts/run does.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qWarning("Running as root: the web engine's sandbox is off");
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    kuldar::WebView::composeInSoftware();
    QApplication app(argc, argv);
    return kuldar::runApplication(app);
}
