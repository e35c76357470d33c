#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QString>

namespace kuldar {

class SimulatedSchool;
struct SchoolFault;

// A faults file kept in force on a running school: whenever the file changes, its faults
// (SchoolFaultRule::fromFileText) replace every fault switched on before, so that a person
// switches failures on and off by editing one file. A file that cannot be read as faults leaves
// the faults as they were and says why on the log.
class SchoolFaultsFile : public QObject {
    Q_OBJECT
public:
    // Reads the file at once; throws Error when it cannot be read as faults (a missing file is
    // an empty one, made later).
    SchoolFaultsFile(const QString& path, SimulatedSchool& school, QObject* parent = nullptr);

    // Reads the file again and applies it when it changed; false (logged) when it is malformed.
    bool reload();

private:
    void watch();
    // Puts the faults read from `text` in force in place of every earlier one.
    void apply(const QByteArray& text, const QList<SchoolFault>& faults);

    QString path_;
    SimulatedSchool& school_;
    QFileSystemWatcher watcher_;
    QByteArray applied_;  // the text whose faults are in force
};

}  // namespace kuldar
