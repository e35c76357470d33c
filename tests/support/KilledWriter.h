#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>

namespace kuldar::test {

// Starts `writer` with `arguments` and kills it with SIGKILL once it has printed `commits` more
// numbers, one a line, each after its commit returned; answers every number it printed.
inline QList<qint64> writeUntilKilled(const QString& writer, const QStringList& arguments, int commits) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(writer, arguments);
    EXPECT_TRUE(process.waitForStarted(30'000));
    QList<qint64> printed;
    QByteArray pending;
    // The time limit only ends a writer that hangs; the test waits for printed lines, not time.
    while (printed.size() < commits && process.state() == QProcess::Running && process.waitForReadyRead(30'000)) {
        pending += process.readAllStandardOutput();
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
            printed.append(pending.left(end).toLongLong());
    }
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished(30'000);
    // Numbers printed before the kill and not read yet were committed too.
    pending += process.readAllStandardOutput();
    QList<QByteArray> lines = pending.split('\n');
    lines.removeLast();  // empty, or a number cut short by the kill
    for (const QByteArray& line : lines) printed.append(line.toLongLong());
    return printed;
}

}  // namespace kuldar::test
