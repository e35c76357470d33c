#pragma once

#include "app/content/records/ContentModel.h"
#include "app/content/records/ProgramFileModel.h"

#include <functional>

namespace kuldar {

// A program: a content item with its program file, sharing flags, virtual-robot flag, sync status
// ("databaseStatus", see ProgramDatabaseStatus) and the list it belongs to ("contentType"). The
// class lookups answer records of the receiving class only.
class ProgramModel : public ContentModel {
public:
    // The lists a program belongs to.
    enum ContentType : int { ContentTypeUser = 0, ContentTypeSample = 1, ContentTypeDetails = 2, ContentTypeClass = 3 };
    // How a program made from a file gets its robots: the program's and the file's merged. The
    // content manager installs its own; until then both lists are kept in order without repeats.
    using RobotSync = std::function<RobotModelList(ProgramModel& program, ProgramFileModel& file)>;

    static const RecordClassPtr& storedClass();
    static const JsonClass& describedClass();

    explicit ProgramModel(RecordClassPtr recordClass = storedClass()) : ContentModel(std::move(recordClass)) {}
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<ProgramModel> fromJson(const QJsonValue& value);

    // A program for a file (a new localId, the file's identifier, texts, canvas, pictures and
    // media; robots from the robot sync, given to both), or a new program with a new file of
    // its canvas. Neither is stored.
    static std::shared_ptr<ProgramModel> initWithProgramFile(const ProgramFileModelPtr& file);
    static std::shared_ptr<ProgramModel> initWithTitle(const QString& title, int programType, bool virtualEnv);
    static void installRobotSync(RobotSync sync);
    // An unstored copy under two new identifiers, with an unstored copy of its file under the
    // same two; nothing else changes. What else the copy is (its activity, public or not) is its
    // caller's choice.
    std::shared_ptr<ProgramModel> detachedCopy() const;
    static RobotModelList mergedRobots(ProgramModel& program, ProgramFileModel& file);

    // The first stored program of this class with the identifier (or with the challenge's local
    // identifier), in the default store; none without one.
    static std::shared_ptr<ProgramModel> programFromIdentifier(const QString& identifier);
    static std::optional<QString> localIdFromIdentifier(const QString& identifier);
    static std::shared_ptr<ProgramModel> programFromChallengeLocalId(const QString& challengeLocalId);
    // The record's virtualEnv when it is a program, else NO.
    static bool isUseVirtualRobotForProgram(const Record* record);

    bool isDirty() const;
    bool pendingDelete() const;
    bool syncing() const;
    // The linked file; when it was deleted from the store, the first stored file with this
    // program's identifier, kept here when the program can take it (a plain program, or one
    // whose store is in a write transaction).
    ProgramFileModelPtr programFile() const;
    void setProgramFile(const ProgramFileModelPtr& file) { setLink(QStringLiteral("programFile"), file); }
    // The owner's name, else the creator's, else the signed-in user's.
    std::optional<QString> creatorName() const override;

    std::optional<QString> program() const { return textValue(QStringLiteral("program")); }
    void setProgram(const std::optional<QString>& address) { setTextValue(QStringLiteral("program"), address); }
    bool sharedWithTeacher() const { return booleanValue(QStringLiteral("sharedWithTeacher")); }
    bool sharedWithClassmates() const { return booleanValue(QStringLiteral("sharedWithClassmates")); }
    bool virtualEnv() const { return booleanValue(QStringLiteral("virtualEnv")); }
    void setVirtualEnv(bool virtualEnv) { setValue(QStringLiteral("virtualEnv"), virtualEnv); }
    qint64 databaseStatus() const { return integerValue(QStringLiteral("databaseStatus")); }
    void setDatabaseStatus(qint64 status) { setValue(QStringLiteral("databaseStatus"), qlonglong(status)); }
    qint64 contentType() const { return integerValue(QStringLiteral("contentType")); }
    void setContentType(qint64 type) { setValue(QStringLiteral("contentType"), qlonglong(type)); }
    qint64 rank() const { return integerValue(QStringLiteral("rank")); }
    void setRank(qint64 rank) { setValue(QStringLiteral("rank"), qlonglong(rank)); }
    std::optional<QString> challengeId() const { return textValue(QStringLiteral("challengeId")); }
    void setChallengeId(const std::optional<QString>& challengeId) { setTextValue(QStringLiteral("challengeId"), challengeId); }

protected:
    static QList<RecordProperty> programProperties();
    static QList<JsonProperty> programJsonProperties();
    // The lookups, for the class named.
    static std::shared_ptr<ProgramModel> firstOfClass(const QString& className, const QString& predicate, const QString& argument);
    // After the mapper: no robots give the classic robot (or the virtual world's); every robot
    // becomes its table row's model, virtual when the program is.
    void didDecode() override;
};

using ProgramModelPtr = std::shared_ptr<ProgramModel>;

}  // namespace kuldar
