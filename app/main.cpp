#include "app/shell/AppOptions.h"
#include "app/shell/Application.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Help needs no display; the GUI application does.
    if (const auto exitCode = kuldar::AppOptions::answerWithoutWindow(argc, argv)) return *exitCode;
    QApplication app(argc, argv);
    return kuldar::runApplication(app);
}
