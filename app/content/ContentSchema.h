#pragma once

#include "app/platform/store/StoreConfiguration.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace kuldar {

// What the user's content store holds: its schema version, the nine record classes in the
// order the store registers them, and the steps that bring a store of an older version up to
// date. The steps are cumulative: a store below a step's version gets that step and every later
// one, in order.
//
//   below 13  every ProgramModel: "contentType" takes the old "programType" (then the list a
//             program belonged to; "programType" is now the canvas word)
//   below 18  every RobotModel: "identifier" becomes the number at the start of the old text
//   below 26  every ProgramModel, then every SampleProgramModel: "virtualEnv" NO
//   below 30  every ChallengeModel, then every ChallengeAnswerModel: "databaseStatus" 1 (changed
//             on the device), which the challenge sync looks for
//   32        new columns only (a challenge's description, like count and thumbnail; its
//             link's addresses and order), which start empty
class ContentSchema {
public:
    static constexpr int schemaVersion = 32;

    static QList<RecordClassPtr> storedClasses();
    static QStringList storedClassNames();
    static QList<StoreMigrationStep> migrationSteps();
    static StoreConfiguration configuration(const QString& path);

    // The number at the start of a text, after blanks and an optional sign; 0 when there is none
    // ("3" 3, "12abc" 12, "x" 0).
    static qint64 leadingInteger(const QVariant& value);
};

}  // namespace kuldar
