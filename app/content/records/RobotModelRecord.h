#pragma once

#include "app/content/records/JsonStoreRecord.h"
#include "app/platform/json/JsonClass.h"
#include "app/content/robots/RobotModel.h"

namespace kuldar {

// The stored form of a robot model (class "RobotModel", keyed by the content service's integer
// robot identifier) that content items, programs and program files list. The model itself, its
// table and its rules are robot management's RobotModel; this record carries its fields into the
// object store and back.
class RobotModelRecord : public JsonStoreRecord {
public:
    static const RecordClassPtr& storedClass();
    static const JsonClass& describedClass();

    explicit RobotModelRecord(RecordClassPtr recordClass = storedClass()) : JsonStoreRecord(std::move(recordClass)) {}
    const JsonClass& jsonClass() const override { return describedClass(); }
    // "id" and "name", completed from the robot table as RobotModel::fromJson does.
    static std::shared_ptr<RobotModelRecord> fromJson(const QJsonObject& object);

    static std::shared_ptr<RobotModelRecord> fromRobotModel(const RobotModel& model);
    RobotModel toRobotModel() const;
    // A new, unstored record of the type's row (see RobotModel::modelForForRobotType). The row of
    // no robot, which has no identifier in the table, gets identifier 0, so that it can be stored
    // and is told apart as no robot.
    static std::shared_ptr<RobotModelRecord> modelForForRobotType(int robotType, bool isVirtual = false);

    const RobotTypeDictionary* robotInfoDict() const { return toRobotModel().robotInfoDict(); }

    std::optional<qint64> identifier() const { return optionalIntegerValue(QStringLiteral("identifier")); }
    std::optional<QString> name() const { return textValue(QStringLiteral("name")); }
    std::optional<qint64> displayOrder() const { return optionalIntegerValue(QStringLiteral("displayOrder")); }
};

using RobotModelList = QList<std::shared_ptr<RobotModelRecord>>;

}  // namespace kuldar
