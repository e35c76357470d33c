/*
 * Gives sample programs a record class of their own while taking the fields and JSON mapping from
 * ProgramModel. The static lookups hide the base's functions of the same names and pass this
 * class's name to firstOfClass, so the type a caller names decides which class is searched.
 */
#include "app/content/records/SampleProgramModel.h"


namespace kuldar {

namespace {
const QString className = QStringLiteral("SampleProgramModel");
}  // namespace

const RecordClassPtr& SampleProgramModel::storedClass() {
    static const RecordClassPtr declared = RecordClass::declare<SampleProgramModel>({className, programProperties()});
    return declared;
}

const JsonClass& SampleProgramModel::describedClass() {
    static const JsonClass described = contentClass(className, programJsonProperties());
    return described;
}

std::shared_ptr<SampleProgramModel> SampleProgramModel::fromJson(const QJsonValue& value) {
    auto program = std::make_shared<SampleProgramModel>();
    decodeInto(*program, value);
    return program;
}

std::shared_ptr<SampleProgramModel> SampleProgramModel::programFromIdentifier(const QString& identifier) {
    // The cast passes a null result through, so callers must check for null.
    return std::dynamic_pointer_cast<SampleProgramModel>(firstOfClass(className, QStringLiteral("identifier == %@"), identifier));
}

std::optional<QString> SampleProgramModel::localIdFromIdentifier(const QString& identifier) {
    const std::shared_ptr<SampleProgramModel> found = programFromIdentifier(identifier);
    // None has two meanings here: no such program is stored, or the one found has no local
    // identifier.
    return found ? found->localId() : std::nullopt;
}

std::shared_ptr<SampleProgramModel> SampleProgramModel::programFromChallengeLocalId(const QString& challengeLocalId) {
    return std::dynamic_pointer_cast<SampleProgramModel>(firstOfClass(className, QStringLiteral("challengeId == %@"), challengeLocalId));
}

}  // namespace kuldar
