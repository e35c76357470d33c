#pragma once

#include "app/platform/Error.h"
#include "app/robot/ProgramConsoleLine.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace kuldar {

class ProgramFileModel;
class RobotColorData;

// The script text of every call the editor bridge makes into the page's `Editor` object, built
// with EditorScript's literals.
class EditorCalls {
public:
    // Editor.init with the injected AppBridge object itself and the options.
    static QString init(const QJsonObject& options);
    static QString loadProgram(const ProgramFileModel& programFile, bool isTutorialProgram);
    // The same from the file's record; safe on any thread.
    static QString loadProgram(const QJsonObject& programRecord, bool isTutorialProgram);
    // A large program's opening as several scripts, for the page to run as tasks of their own:
    // the program's data in parts of at most `partLength` code units (never cut inside a
    // character), gathered on the page under the number `load`, then the script that opens the
    // program with them. That script refuses (throws) unless every part of its own load, and no
    // other, arrived before it. Safe on any thread.
    static QStringList loadProgramInParts(const QJsonObject& programRecord, bool isTutorialProgram, qint64 load, qsizetype partLength);
    static QString unloadProgram();
    static QString requestCode();
    // "null" without an error.
    static QString runtimeError(const std::optional<Error>& error);
    static QString keyboardCommand(const QString& commandType, const QString& command);
    // The page's modifyProgram.
    static QString updateProgramField(const QString& field, const QString& value);
    // The robot model record of the RobotType (virtual: its identifier + 100) and the virtual flag;
    // no argument at all for 0, no robot.
    static QString setConnectedRobot(int robotType, bool virtualEnv);
    static QString setAudioState(bool lowVolume);
    static QString setAnimationFramesLoaded(bool loaded);
    static QString streamColorData(const RobotColorData& color);
    static QString pingCanvas();
    // Editor.programOutput with {"lines": [{"level", "text"}, ...]}.
    static QString programOutput(const ProgramConsoleLines& lines);
    // Calls without arguments: reformatCode, resetView, showCode, showHelp, hideModal.
    static QString plain(const QString& function);

    // The runtime error record: line and column from the error's "ProgramError_LineNumber" and
    // "ProgramError_ColumnNumber" (-1 when absent), and its message (the localised "Error" when
    // it has none).
    static QJsonObject errorRecord(const Error& error);
};

}  // namespace kuldar
