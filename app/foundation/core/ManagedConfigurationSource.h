#pragma once

#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <optional>

class QFileSystemWatcher;

namespace kuldar {

// Where a school's device management puts the configuration it forces on the application: a
// JSON object in a file the application only reads, watched so that a change is seen while the
// application runs.
class ManagedConfigurationSource : public QObject {
    Q_OBJECT
public:
    static inline const QString fileName = QStringLiteral("managed-configuration.json");

    // Looks for the file at `candidates`, the first that exists counting, and watches them.
    explicit ManagedConfigurationSource(QStringList candidates, QObject* parent = nullptr);

    // The file in the application's folder of each system configuration folder (XDG_CONFIG_DIRS,
    // /etc/xdg when unset), most important first. The user's own configuration folder is left
    // out: what the school forces must not be a file each user can edit.
    static QStringList systemCandidates();

    // The managed dictionary: the JSON object of the first candidate that exists. None when no
    // candidate exists, or when that file cannot be read or holds no JSON object; each such
    // problem is logged once, until the file is read again.
    std::optional<QJsonObject> read();
    // A file's bytes as the managed dictionary; none, with why in `reason`, when they hold no
    // JSON object.
    static std::optional<QJsonObject> parse(const QByteArray& bytes, QString* reason = nullptr);

    const QStringList& candidates() const { return candidates_; }

signals:
    // A candidate file, or a folder that holds one, was created, changed or removed.
    void changed();

private:
    void watchCandidates();
    void pathChanged();
    void reportOnce(const QString& problem);

    QStringList candidates_;
    QFileSystemWatcher* watcher_;
    QString lastReadPath_;
    QString lastProblem_;
};

}  // namespace kuldar
