#include "app/program/editor/EditorCalls.h"

#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/platform/StringTable.h"
#include "app/platform/json/JsonMapper.h"
#include "app/program/editor/EditorScript.h"

#include <QJsonArray>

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
    if (robotType == 0) return plain(QStringLiteral("setConnectedRobot"));
    const auto robot = RobotModelRecord::modelForForRobotType(robotType, virtualEnv);
    return EditorScript::call(QStringLiteral("setConnectedRobot"),
                              {EditorScript::object(JsonMapper::encode(*robot)), EditorScript::boolean(virtualEnv)});
}

QString EditorCalls::setAudioState(bool lowVolume) {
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
    return EditorScript::call(QStringLiteral("programOutput"), {EditorScript::object(QJsonObject{{QStringLiteral("lines"), records}})});
}

QString EditorCalls::plain(const QString& function) { return EditorScript::call(function); }

QJsonObject EditorCalls::errorRecord(const Error& error) {
    const auto position = [&](const QString& key) {
        const QVariant value = error.userInfo().value(key);
        return value.isValid() ? value.toLongLong() : qint64(-1);
    };
    return QJsonObject{
        {QStringLiteral("line"), position(QStringLiteral("ProgramError_LineNumber"))},
        {QStringLiteral("column"), position(QStringLiteral("ProgramError_ColumnNumber"))},
        {QStringLiteral("message"), error.message().isEmpty() ? localized(QStringLiteral("Error")) : error.message()},
    };
}

}  // namespace kuldar
