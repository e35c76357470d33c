#include "app/platform/DesktopOpenProcess.h"

#include "app/platform/UrlOpener.h"

#include <QProcess>

namespace kuldar {

bool DesktopOpenProcess::start(const QString& program, const QUrl& url) {
    // No parent on purpose: a process object that goes with the application kills its process,
    // and the browser the opener waits for must outlive the application.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, [process, url](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) UrlOpener::failed(url);
        process->deleteLater();
    });
    process->start();
    if (process->waitForStarted(-1)) return true;
    qWarning("The link opener %s could not be started: %s", qPrintable(program), qPrintable(process->errorString()));
    process->deleteLater();
    return false;
}

}  // namespace kuldar
