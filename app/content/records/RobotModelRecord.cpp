/*
 * Carries a robot model between its plain value form and its object-store record. JSON is read
 * into a RobotModel first and copied from there, so every way in ends in fromRobotModel, and
 * toRobotModel is the way back. The store holds 64-bit integers and the model holds int, so two
 * small helpers convert between the widths and keep none as none.
 */
#include "app/content/records/RobotModelRecord.h"

#include "app/content/records/RecordFields.h"

#include <climits>

namespace kuldar {

namespace {

QVariant optionalInt(const std::optional<int>& value) { return value ? QVariant(qlonglong(*value)) : QVariant(); }

// Out-of-range numbers become none, because the cast alone would yield a different robot's number:
// 2147483647 is kept, 2147483648 gives none.
std::optional<int> intOf(const std::optional<qint64>& value) {
    if (!value || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
    return int(*value);
}

}  // namespace

const RecordClassPtr& RobotModelRecord::storedClass() {
    using namespace RecordFields;
    static const RecordClassPtr declared = RecordClass::declare<RobotModelRecord>(
        {QStringLiteral("RobotModel"),
         {key(QStringLiteral("identifier"), QMetaType::LongLong), text(QStringLiteral("name")), optionalInteger(QStringLiteral("displayOrder"))}});
    return declared;
}

const JsonClass& RobotModelRecord::describedClass() {
    static const JsonClass described{QStringLiteral("RobotModel"),
                                     {{QStringLiteral("identifier"), QStringLiteral("id"), JsonType::Integer}, {QStringLiteral("name")}}};
    return described;
}

std::shared_ptr<RobotModelRecord> RobotModelRecord::fromJson(const QJsonObject& object) {
    return fromRobotModel(RobotModel::fromJson(object));
}

std::shared_ptr<RobotModelRecord> RobotModelRecord::fromRobotModel(const RobotModel& model) {
    auto record = std::make_shared<RobotModelRecord>();
    record->setValue(QStringLiteral("identifier"), optionalInt(model.identifier));
    record->setTextValue(QStringLiteral("name"), model.name);
    record->setValue(QStringLiteral("displayOrder"), optionalInt(model.displayOrder));
    return record;
}

RobotModel RobotModelRecord::toRobotModel() const {
    RobotModel model;
    model.identifier = intOf(identifier());
    model.name = name();
    model.displayOrder = intOf(displayOrder());
    return model;
}

std::shared_ptr<RobotModelRecord> RobotModelRecord::modelForForRobotType(int robotType, bool isVirtual) {
    RobotModel model = RobotModel::modelForForRobotType(robotType, isVirtual);
    // This must come before the conversion: optionalInt turns a missing identifier into an empty
    // QVariant, which would leave the record's key field without a number.
    if (!model.identifier) model.identifier = 0;
    return fromRobotModel(model);
}

}  // namespace kuldar
