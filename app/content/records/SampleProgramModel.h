#pragma once

#include "app/content/records/ProgramModel.h"

namespace kuldar {

// The maker's sample programs: programs kept in a class of their own, apart from the user's.
class SampleProgramModel : public ProgramModel {
public:
    static const RecordClassPtr& storedClass();
    static const JsonClass& describedClass();

    explicit SampleProgramModel(RecordClassPtr recordClass = storedClass()) : ProgramModel(std::move(recordClass)) {}
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<SampleProgramModel> fromJson(const QJsonValue& value);

    static std::shared_ptr<SampleProgramModel> programFromIdentifier(const QString& identifier);
    static std::optional<QString> localIdFromIdentifier(const QString& identifier);
    static std::shared_ptr<SampleProgramModel> programFromChallengeLocalId(const QString& challengeLocalId);
};

}  // namespace kuldar
