/*
 * Tells the user that the running instance did not take this start's files and links, on standard
 * error and, unless the platform is offscreen, in a message box.
 */
#include "app/shell/startup/AlreadyRunningNotice.h"

#include "app/platform/StringTable.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace kuldar {

void AlreadyRunningNotice::show() {
    const QString message = localized(QStringLiteral(
        "Kuldar Quev is already running, but it did not answer in time, so the files and links given to this start were not "
        "opened. Try again in a moment."));
    // Written before the box, which blocks until it is closed.
    std::fprintf(stderr, "%s\n", qPrintable(message));
    // Offscreen, nobody could close the box.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QMessageBox::information(nullptr, QStringLiteral("Kuldar Quev"), message);
}

}  // namespace kuldar
