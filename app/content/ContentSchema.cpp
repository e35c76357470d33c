/*
 * Describes the content store to whoever opens it and carries older stores forward. The
 * configuration joins a path and the schema version with one list of record classes and one list
 * of migration steps. Each step walks the records of a class, reads the old values where it needs
 * them and writes into the new ones. Since a store may run several steps in a row, their order is
 * part of the result. The class list also yields the stored class names, so the two cannot drift
 * apart.
 */
#include "app/content/ContentSchema.h"

#include "app/content/challenges/ChallengeActivityModel.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/ContentModel.h"
#include "app/content/records/LocalMediaInfoModel.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/content/records/SampleProgramModel.h"
#include "app/platform/store/StoreMigration.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"

namespace kuldar {

namespace {

const QString programType = QStringLiteral("programType");
const QString contentType = QStringLiteral("contentType");
const QString virtualEnv = QStringLiteral("virtualEnv");
const QString identifier = QStringLiteral("identifier");

// Overwrites the property on every record of the class, whatever it held before.
void setEvery(StoreMigration& migration, const QString& className, const QString& property, const QVariant& value) {
    migration.enumerateObjects(className, [&](const QVariantMap&, QVariantMap& newValues) { newValues.insert(property, value); });
}

// Asks for the word of 0, 1, 2 and so on until there is none, so the type numbers must run without
// a gap.
QStringList canvasWords() {
    QStringList words;
    for (int type = 0; ProgramFileModel::stringValueForProgramType(type); ++type) words.append(*ProgramFileModel::stringValueForProgramType(type));
    return words;
}

// The old "programType" said which list a program was on; it moves to "contentType". Only a
// canvas word may stay in "programType".
void contentTypeFromProgramType(StoreMigration& migration) {
    migration.enumerateObjects(ProgramModel::storedClass()->schema.className, [](const QVariantMap& oldValues, QVariantMap& newValues) {
        // Read from the old values, as both properties are derived from it. An old "3" gives
        // contentType 3 and an empty programType; a canvas word stays, and gives contentType 0 if
        // it starts with no number.
        const QVariant old = oldValues.value(programType);
        newValues.insert(contentType, ContentSchema::leadingInteger(old));
        const bool canvasWord = old.typeId() == QMetaType::QString && canvasWords().contains(old.toString());
        if (!canvasWord)
            newValues.insert(programType, QVariant());
    });
}

void integerRobotIdentifiers(StoreMigration& migration) {
    migration.enumerateObjects(RobotModelRecord::storedClass()->schema.className, [](const QVariantMap& oldValues, QVariantMap& newValues) {
        // Robots are looked up by an integer primary key, so the text form would no longer be
        // found.
        newValues.insert(identifier, ContentSchema::leadingInteger(oldValues.value(identifier)));
    });
}

void noVirtualWorlds(StoreMigration& migration) {
    setEvery(migration, ProgramModel::storedClass()->schema.className, virtualEnv, false);
    setEvery(migration, SampleProgramModel::storedClass()->schema.className, virtualEnv, false);
}

void challengesToSync(StoreMigration& migration) {
    // Stored as a plain integer, the form in which the status is kept, not as the enum.
    const qlonglong changed = qlonglong(ProgramDatabaseStatus::Changed);
    setEvery(migration, ChallengeModel::storedClass()->schema.className, databaseStatusProperty, changed);
    setEvery(migration, ChallengeAnswerModel::storedClass()->schema.className, databaseStatusProperty, changed);
}

}  // namespace

QList<RecordClassPtr> ContentSchema::storedClasses() {
    return {ChallengeActivityModel::storedClass(), ChallengeAnswerModel::storedClass(), ChallengeModel::storedClass(),
            ContentModel::storedClass(),           ProgramModel::storedClass(),         RobotModelRecord::storedClass(),
            ProgramFileModel::storedClass(),       SampleProgramModel::storedClass(),   LocalMediaInfoModel::storedClass()};
}

QStringList ContentSchema::storedClassNames() {
    QStringList names;
    for (const RecordClassPtr& recordClass : storedClasses()) names.append(recordClass->schema.className);
    return names;
}

// Listed in ascending order: a store at version 20 gets the steps of 26 and 30, one at 12 gets all
// four.
QList<StoreMigrationStep> ContentSchema::migrationSteps() {
    return {{13, contentTypeFromProgramType}, {18, integerRobotIdentifiers}, {26, noVirtualWorlds}, {30, challengesToSync}};
}

StoreConfiguration ContentSchema::configuration(const QString& path) {
    return {path, schemaVersion, storedClasses(), migrationSteps()};
}

qint64 ContentSchema::leadingInteger(const QVariant& value) {
    // Values that are already integers pass through; everything else is read as text, and an empty
    // value ends as 0.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) return value.toLongLong();
    const QString text = value.toString().trimmed();
    // Marks the end of the sign and digits: "-7b" stops at 2 and gives -7. Only ASCII digits
    // count, though isDigit also accepts those of other scripts.
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == u'+' || text.at(end) == u'-')) ++end;
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128) ++end;
    bool ok = false;
    const qint64 number = text.left(end).toLongLong(&ok);
    // The conversion fails for no digits, for a sign alone and for a number beyond 64 bits; all of
    // them give 0.
    return ok ? number : 0;
}

}  // namespace kuldar
