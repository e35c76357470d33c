/*
 * Turns samples into table rows and back over the handle's one connection. Inserts pass through
 * insertRows(), which picks statement sizes and binds by position; reads that return rows share
 * selectFrom() and rowOf(), so both directions depend on the column order of
 * SensorSchema::columnList(). Table and column names are put into the SQL text, while values are
 * bound to placeholders in the order these stand in the text.
 */
#include "app/drive/sensors/SensorStoreHandle.h"

#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/drive/sensors/SensorSchema.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/SqliteStatement.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <utility>

namespace kuldar {

namespace {

// None becomes a null QVariant, bound as SQL NULL, which IS finds equal to a stored NULL.
QVariant programValue(const std::optional<QString>& programId) { return programId ? QVariant(*programId) : QVariant(); }

// "IS" rather than "=", so that none matches none.
const QString ofProgram = QStringLiteral("\"programId\" IS ?");
// Callers bind the program first, then the run, then whatever their own text adds after this.
const QString ofRun = QStringLiteral("\"programId\" IS ? AND \"runIndex\" = ?");

// The query must stand on a row selected with selectFrom(). A NULL program stays none rather than
// turning into an empty string.
SensorRow rowOf(const QSqlQuery& query, size_t fieldCount) {
    SensorRow row;
    const QVariant program = query.value(0);
    if (!program.isNull()) row.programId = program.toString();
    row.runIndex = query.value(1).toLongLong();
    row.timeStamp = query.value(2).toDouble();
    row.isValid = query.value(3).toBool();
    const int common = SensorSchema::commonColumnCount();
    row.fields.reserve(fieldCount);
    // The kind's fields follow the four common columns, so field 0 is column 4 and field 2 is
    // column 6. A NULL here reads as 0.
    for (size_t i = 0; i < fieldCount; ++i) row.fields.push_back(query.value(common + int(i)).toDouble());
    return row;
}

// Ends in a space, so callers append WHERE or ORDER BY directly.
QString selectFrom(const RobotSensorDataClass& sensorClass) {
    return QStringLiteral("SELECT %1 FROM %2 ").arg(SensorSchema::columnList(sensorClass), SensorSchema::table(sensorClass));
}

// Rows one statement inserts. A statement's own work (its cursors opened and closed, its end)
// cost a third of a row's, so a commit's samples of a kind go in as few statements as these
// sizes make.
constexpr int rowsAtOnce[] = {64, 16, 4, 1};

// Placeholders per row: the row text in insertStatement() and the offsets in insertRows() must
// both use this number.
int columnCount(const RobotSensorDataClass& sensorClass) {
    return SensorSchema::commonColumnCount() + int(sensorClass.fields().size());
}

// Built once per kind, size and thread: a packet adds up to seven samples, many times a second.
const QString& insertStatement(const RobotSensorDataClass& sensorClass, int rows) {
    // Each thread has its own map, so no lock is needed. Entries are keyed by the class's address,
    // and a returned reference stays valid as others are added, since map nodes do not move.
    thread_local std::map<std::pair<const RobotSensorDataClass*, int>, QString> statements;
    QString& statement = statements[{&sensorClass, rows}];
    if (statement.isEmpty()) {
        // A kind with two fields has six columns, so a row is "(?,?,?,?,?,?)", and four rows make
        // 24 placeholders.
        const QString row = QLatin1Char('(') + QStringList(columnCount(sensorClass), QStringLiteral("?")).join(QLatin1Char(',')) +
                            QLatin1Char(')');
        statement = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                        .arg(SensorSchema::table(sensorClass), SensorSchema::columnList(sensorClass),
                             QStringList(rows, row).join(QLatin1Char(',')));
    }
    return statement;
}

// The sample's columns from `first` on.
void bindRow(SqliteStatement& insert, int first, const RobotSensorData& sample) {
    // `first` counts from 1. The four common values must come in the order of the column list, or
    // they land in the wrong columns without an error.
    const RobotSensorDataClass& sensorClass = sample.sensorClass();
    insert.bind(first, sample.programId);
    insert.bind(first + 1, qint64(sample.runIndex));
    insert.bind(first + 2, sample.timeStamp);
    insert.bind(first + 3, qint64(sample.isValid));
    const std::vector<double> fields = sample.fieldValues();
    const int common = SensorSchema::commonColumnCount();
    for (size_t i = 0; i < fields.size(); ++i) {
        const int position = first + common + int(i);
        // The cast drops a fraction: 2.9 is stored as 2. Either way the value is read back as a
        // double.
        if (sensorClass.fields()[i].isInteger)
            insert.bind(position, qint64(fields[i]));
        else
            insert.bind(position, fields[i]);
    }
}

}  // namespace

// Uses the connection unchecked, as the other operations do, so isOpen() must hold first.
SqliteTransaction SensorStoreHandle::write(SqliteTransaction::Wait wait) { return SqliteTransaction(*connection_, wait); }

void SensorStoreHandle::add(const RobotSensorData& sample) { insertRows(sample.sensorClass(), {&sample}); }

void SensorStoreHandle::addAll(const std::vector<std::shared_ptr<const RobotSensorData>>& samples) {
    // Kinds are tables of their own: only the order within a kind is kept.
    std::vector<std::pair<const RobotSensorDataClass*, std::vector<const RobotSensorData*>>> kinds;
    // Kinds are told apart by address and kept in order of first appearance: A1, B1, A2 gives A
    // with A1, A2 and then B with B1. The raw pointers are borrowed from `samples`, which outlives
    // the inserts.
    for (const auto& sample : samples) {
        const RobotSensorDataClass* sensorClass = &sample->sensorClass();
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& entry) { return entry.first == sensorClass; });
        if (kind == kinds.end()) kind = kinds.insert(kinds.end(), {sensorClass, {}});
        kind->second.push_back(sample.get());
    }
    for (const auto& [sensorClass, rows] : kinds) insertRows(*sensorClass, rows);
}

// Takes the largest size that still fits: 90 samples go in as 64, 16, 4, 4, 1 and 1. The last size
// must be 1, or a remainder would be left out. All samples must be of `sensorClass`, whose column
// count sets the offsets.
void SensorStoreHandle::insertRows(const RobotSensorDataClass& sensorClass, const std::vector<const RobotSensorData*>& samples) {
    const int columns = columnCount(sensorClass);
    size_t next = 0;
    for (const int rows : rowsAtOnce) {
        for (; samples.size() - next >= size_t(rows); next += size_t(rows)) {
            SqliteStatement& insert = connection_->statement(insertStatement(sensorClass, rows));
            // With six columns, row 0 binds from 1, row 1 from 7 and row 2 from 13.
            for (int row = 0; row < rows; ++row) bindRow(insert, row * columns + 1, *samples[next + size_t(row)]);
            insert.run();
        }
    }
}

// A limit of 0 gives an empty list. Samples with equal time stamps come in no set order.
std::vector<std::shared_ptr<RobotSensorData>> SensorStoreHandle::samplesOfRun(const RobotSensorDataClass& sensorClass,
                                                                              const std::optional<QString>& programId,
                                                                              qint64 run, std::optional<qint64> limit) {
    // LIMIT -1 is SQLite's "no limit".
    QSqlQuery query = connection_->exec(selectFrom(sensorClass) + QStringLiteral("WHERE ") + ofRun +
                                            QStringLiteral(" ORDER BY \"timeStamp\" ASC LIMIT ?"),
                                        {programValue(programId), run, limit.value_or(-1)});
    std::vector<std::shared_ptr<RobotSensorData>> samples;
    while (query.next()) samples.push_back(sensorClass.makeSample(rowOf(query, sensorClass.fields().size())));
    return samples;
}

bool SensorStoreHandle::hasSamplesOfRun(const RobotSensorDataClass& sensorClass, const std::optional<QString>& programId,
                                        qint64 run) {
    // EXISTS stops at the first match and answers 0 or 1, so a long run costs no more than a short
    // one.
    return connection_
        ->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(SensorSchema::table(sensorClass), ofRun),
                 {programValue(programId), run})
        .toBool();
}

bool SensorStoreHandle::hasSampleAt(const RobotSensorDataClass& sensorClass, const std::optional<QString>& programId,
                                    qint64 run, double timeStamp) {
    // The time is compared exactly, with no tolerance: pass a stored value unchanged.
    return connection_
        ->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 AND \"timeStamp\" = ?)")
                     .arg(SensorSchema::table(sensorClass), ofRun),
                 {programValue(programId), run, timeStamp})
        .toBool();
}

std::optional<qint64> SensorStoreHandle::largestRunIndex(const RobotSensorDataClass& sensorClass,
                                                         const std::optional<QString>& programId) {
    const QVariant largest = connection_->scalar(
        QStringLiteral("SELECT MAX(\"runIndex\") FROM %1 WHERE %2").arg(SensorSchema::table(sensorClass), ofProgram),
        {programValue(programId)});
    // MAX over no rows still answers one row, holding NULL. Testing for it keeps "no samples"
    // apart from run 0.
    if (largest.isNull()) return std::nullopt;
    return largest.toLongLong();
}

qint64 SensorStoreHandle::count(const RobotSensorDataClass& sensorClass) {
    return connection_->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(SensorSchema::table(sensorClass))).toLongLong();
}

// Counts across all programs and runs: with 1000 samples, position 999 is the oldest and 1000
// gives none.
std::optional<SensorRow> SensorStoreHandle::newestAt(const RobotSensorDataClass& sensorClass, qint64 position) {
    QSqlQuery query = connection_->exec(selectFrom(sensorClass) + QStringLiteral("ORDER BY \"timeStamp\" DESC LIMIT 1 OFFSET ?"),
                                        {position});
    if (!query.next()) return std::nullopt;
    return rowOf(query, sensorClass.fields().size());
}

std::optional<double> SensorStoreHandle::newestTimeStampOfRun(const RobotSensorDataClass& sensorClass,
                                                              const std::optional<QString>& programId, qint64 run) {
    const QVariant newest = connection_->scalar(
        QStringLiteral("SELECT MAX(\"timeStamp\") FROM %1 WHERE %2").arg(SensorSchema::table(sensorClass), ofRun),
        {programValue(programId), run});
    // NULL means the run has no samples of this kind, as in largestRunIndex().
    if (newest.isNull()) return std::nullopt;
    return newest.toDouble();
}

// Takes in every program and run, and the given time itself. With the time of newestAt(100), that
// sample and all older ones go, leaving at most 100.
void SensorStoreHandle::deleteUpToTimeStamp(const RobotSensorDataClass& sensorClass, double timeStamp) {
    connection_->exec(QStringLiteral("DELETE FROM %1 WHERE \"timeStamp\" <= ?").arg(SensorSchema::table(sensorClass)),
                      {timeStamp});
}

// Includes `run` itself and touches only this program's samples, or those without a program when
// the id is none.
void SensorStoreHandle::deleteRunsUpTo(const RobotSensorDataClass& sensorClass, const std::optional<QString>& programId,
                                       qint64 run) {
    connection_->exec(
        QStringLiteral("DELETE FROM %1 WHERE %2 AND \"runIndex\" <= ?").arg(SensorSchema::table(sensorClass), ofProgram),
        {programValue(programId), run});
}

// Empties the table but keeps it and its index, so later inserts need no schema work.
void SensorStoreHandle::deleteAll(const RobotSensorDataClass& sensorClass) {
    connection_->exec(QStringLiteral("DELETE FROM %1").arg(SensorSchema::table(sensorClass)));
}

// SET stands before WHERE in the text, so `to` is bound first, against the parameter order.
// Samples already under `to` stay, so runs with the same index merge into one.
void SensorStoreHandle::changeProgram(const RobotSensorDataClass& sensorClass, const QString& from, const QString& to) {
    connection_->exec(
        QStringLiteral("UPDATE %1 SET \"programId\" = ? WHERE %2").arg(SensorSchema::table(sensorClass), ofProgram),
        {to, from});
}

}  // namespace kuldar
