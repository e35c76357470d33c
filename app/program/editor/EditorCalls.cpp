/*
 * Turns native requests into script text for the page and runs none of it. Values go in as
 * EditorScript's literals, while names the page has to resolve itself, such as AppBridge, go in
 * bare. Most requests become one script; a large program becomes several that share one global on
 * the page, so they must run in the order of the list. Nothing is kept here between calls: the
 * caller supplies the load's number.
 */
#include "app/program/editor/EditorCalls.h"

#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/platform/StringTable.h"
#include "app/platform/json/JsonMapper.h"
#include "app/program/editor/EditorScript.h"

#include <QJsonArray>

#include <algorithm>

namespace kuldar {

QString EditorCalls::init(const QJsonObject& options) {
    return EditorScript::call(QStringLiteral("init"), {QStringLiteral("AppBridge"), EditorScript::object(options)});
}

QString EditorCalls::loadProgram(const ProgramFileModel& programFile, bool isTutorialProgram) {
    return loadProgram(programFile.toJson(), isTutorialProgram);
}

QString EditorCalls::loadProgram(const QJsonObject& programRecord, bool isTutorialProgram) {
    return EditorScript::call(QStringLiteral("loadProgram"), {EditorScript::object(programRecord), EditorScript::boolean(isTutorialProgram)});
}

// The parts wait on the page in one global: the first part of a load starts it anew, so that no
// part of an earlier load can be taken for one of this load.
QStringList EditorCalls::loadProgramInParts(const QJsonObject& programRecord, bool isTutorialProgram, qint64 load, qsizetype partLength) {
    // Data that is no text cannot be cut, so such a record goes whole in a single script.
    if (!programRecord.value(QStringLiteral("data")).isString()) return {loadProgram(programRecord, isTutorialProgram)};
    QJsonObject rest = programRecord;
    // Taken out of the copy, so that the last script carries only the small rest of the record and
    // puts the data back from the parts.
    const QString data = rest.take(QStringLiteral("data")).toString();
    const QString number = EditorScript::number(load);
    QStringList scripts;
    qsizetype at = 0;
    // Runs once even for empty data: the last script needs the global that the first part makes,
    // and then finds one empty part in it.
    do {
        qsizetype length = std::min(partLength, data.size() - at);
        // A cut between the two halves of a surrogate pair moves back by one. With parts of 4 and
        // a pair at units 3 and 4, this part takes units 0 to 2 and the next begins at 3. A part
        // of one unit is not shortened, or the loop would never advance.
        if (at + length < data.size() && length > 1 && data.at(at + length - 1).isHighSurrogate()) --length;
        const QString part = EditorScript::text(data.mid(at, length));
        // Number and part are filled in by one arg call, which does not look for place markers in
        // what it inserts: a %1 in the program's own text stays as written. Chained calls would
        // replace it.
        scripts.append(at == 0 ? QStringLiteral("window.__kqProgramParts = {load: %1, parts: [%2]};").arg(number, part)
                               : QStringLiteral("var incoming = window.__kqProgramParts;\n"
                                                "if (!incoming || incoming.load !== %1) throw new Error('A part of the program was lost.');\n"
                                                "incoming.parts.push(%2);")
                                     .arg(number, part));
        at += length;
    } while (at < data.size());
    // The size is read before this script is appended, so it counts the parts alone: 600000 units
    // in parts of 262144 give 262144, 262144 and 75712, a count of 3 and four scripts in all. The
    // global is deleted before the count is checked, so a load refused for a lost part leaves none
    // of its data on the page.
    scripts.append(QStringLiteral("var incoming = window.__kqProgramParts;\n"
                                  "if (!incoming || incoming.load !== %1) throw new Error('The program did not arrive whole.');\n"
                                  "delete window.__kqProgramParts;\n"
                                  "if (incoming.parts.length !== %2) throw new Error('The program did not arrive whole.');\n"
                                  "var record = %3;\n"
                                  "record.data = incoming.parts.join('');\n")
                       .arg(number, QString::number(scripts.size()), EditorScript::object(rest)) +
                   EditorScript::call(QStringLiteral("loadProgram"), {QStringLiteral("record"), EditorScript::boolean(isTutorialProgram)}));
    return scripts;
}

QString EditorCalls::unloadProgram() { return plain(QStringLiteral("unloadProgram")); }

QString EditorCalls::requestCode() { return plain(QStringLiteral("requestCode")); }

QString EditorCalls::runtimeError(const std::optional<Error>& error) {
    return EditorScript::call(QStringLiteral("runtimeError"), {error ? EditorScript::object(errorRecord(*error)) : QStringLiteral("null")});
}

QString EditorCalls::keyboardCommand(const QString& commandType, const QString& command) {
    return EditorScript::call(QStringLiteral("keyboardCommand"), {EditorScript::text(commandType), EditorScript::text(command)});
}

QString EditorCalls::updateProgramField(const QString& field, const QString& value) {
    return EditorScript::call(QStringLiteral("modifyProgram"), {EditorScript::text(field), EditorScript::text(value)});
}

QString EditorCalls::setConnectedRobot(int robotType, bool virtualEnv) {
    // Leaves before the model lookup, and the virtual flag is not sent either.
    if (robotType == 0) return plain(QStringLiteral("setConnectedRobot"));
    const auto robot = RobotModelRecord::modelForForRobotType(robotType, virtualEnv);
    return EditorScript::call(QStringLiteral("setConnectedRobot"),
                              {EditorScript::object(JsonMapper::encode(*robot)), EditorScript::boolean(virtualEnv)});
}

QString EditorCalls::setAudioState(bool lowVolume) {
    // These are expressions the page evaluates to its own constants; quoted as text they would be
    // plain strings.
    return EditorScript::call(QStringLiteral("setAudioState"), {lowVolume ? QStringLiteral("Editor.AudioState.LOW_VOLUME")
                                                                          : QStringLiteral("Editor.AudioState.NORMAL_VOLUME")});
}

QString EditorCalls::setAnimationFramesLoaded(bool loaded) {
    return EditorScript::call(QStringLiteral("setAnimationFramesLoaded"), {EditorScript::boolean(loaded)});
}

QString EditorCalls::streamColorData(const RobotColorData& color) {
    return EditorScript::call(QStringLiteral("streamColorData"),
                              {EditorScript::number(color.red), EditorScript::number(color.green), EditorScript::number(color.blue)});
}

QString EditorCalls::pingCanvas() { return plain(QStringLiteral("pingCanvas")); }

QString EditorCalls::programOutput(const ProgramConsoleLines& lines) {
    QJsonArray records;
    for (const ProgramConsoleLine& line : lines)
        records.append(QJsonObject{{QStringLiteral("level"), line.level}, {QStringLiteral("text"), line.text}});
    // The lines keep their order, and an empty list still makes a call, with an empty "lines"
    // array.
    return EditorScript::call(QStringLiteral("programOutput"), {EditorScript::object(QJsonObject{{QStringLiteral("lines"), records}})});
}

QString EditorCalls::plain(const QString& function) { return EditorScript::call(function); }

QJsonObject EditorCalls::errorRecord(const Error& error) {
    const auto position = [&](const QString& key) {
        const QVariant value = error.userInfo().value(key);
        // Only an absent key gives -1; a value that is there but does not convert to a number
        // gives 0.
        return value.isValid() ? value.toLongLong() : qint64(-1);
    };
    return QJsonObject{
        {QStringLiteral("line"), position(QStringLiteral("ProgramError_LineNumber"))},
        {QStringLiteral("column"), position(QStringLiteral("ProgramError_ColumnNumber"))},
        {QStringLiteral("message"), error.message().isEmpty() ? localized(QStringLiteral("Error")) : error.message()},
    };
}

}  // namespace kuldar
