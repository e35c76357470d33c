#pragma once

#include <QFile>
#include <QString>
#include <QVariantMap>

#include <mutex>

namespace kuldar {

// Our stand-in for a crash reporter: a local log of breadcrumbs (analytics reports among them),
// records of non-fatal errors, and a crash record when the process dies of a fatal signal, all
// in one folder readable by the user only. The log is capped: past the limit it moves to
// "<name>.1" (replacing the older one) and starts afresh. Safe to call from any thread; writes
// nothing until a log is open.
class CrashReporter {
public:
    static inline const QString logFileName = QStringLiteral("crash-reporter.log");
    static constexpr qint64 defaultLogSizeLimit = 1024 * 1024;

    static CrashReporter& shared();

    // The application's state folder: $XDG_STATE_HOME (or ~/.local/state), then the organisation
    // and application names.
    static QString defaultFolder();

    // What the application does first at start-up: opens the log in the default folder and has
    // a fatal signal leave a crash record there.
    void configure();
    // Opens (or switches to) the log in `folder`, made when missing; false when it cannot be
    // written, and then nothing is logged.
    bool openLog(const QString& folder);
    QString logPath() const;
    void setLogSizeLimit(qint64 bytes);

    // Appends one line with the time; line breaks inside it become spaces.
    void log(const QString& line);
    // Records an error the application recovered from.
    void recordError(const QString& domain, int code, const QVariantMap& userInfo);

private:
    void rotate();

    mutable std::mutex mutex_;
    QFile file_;
    qint64 limit_ = defaultLogSizeLimit;
};

}  // namespace kuldar
