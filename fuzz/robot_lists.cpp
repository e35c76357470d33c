// The robots a content item, a program or a program file lists come from the service as a list of
// records ("id" and "name"). Any bytes are read without crashing; each entry reads alike as the
// robot model and as the stored record, a robot the table knows takes the table's identifier,
// name and place in lists, and what the record keeps reads again as the same robot.
#include "app/content/records/RobotModelRecord.h"
#include "app/content/robots/RobotModel.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "fuzz/ServiceAnswerFuzz.h"

namespace {

using kuldar::RobotModel;
using kuldar::fuzz::check;

bool same(const RobotModel& a, const RobotModel& b) {
    return a.identifier == b.identifier && a.name == b.name && a.displayOrder == b.displayOrder;
}

void checkEntry(const QJsonObject& entry) {
    const RobotModel model = RobotModel::fromJson(entry);
    const auto record = kuldar::RobotModelRecord::fromJson(entry);
    check(same(record->toRobotModel(), model), "the record reads the entry as the model does");
    if (const kuldar::RobotTypeDictionary* row = model.robotInfoDict()) {
        check(model.identifier == row->identifier() && model.name == row->name(), "a known robot is the table's");
        check(model.displayOrder == row->displayOrder(), "a known robot has the table's place in lists");
    } else {
        check(!model.displayOrder, "only a known robot has a place in lists");
    }
    QJsonObject kept;
    if (model.identifier) kept.insert(RobotModel::identifierJsonKey, *model.identifier);
    if (model.name) kept.insert(RobotModel::nameJsonKey, *model.name);
    check(same(RobotModel::fromJson(kept), model), "a robot read again from what it keeps is the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QJsonValue answer = kuldar::fuzz::answerOf(data, size);
    const QJsonArray robots = answer.isArray() ? answer.toArray() : answer.toObject().value(QStringLiteral("robots")).toArray();
    for (const QJsonValue& entry : robots) checkEntry(entry.toObject());
    return 0;
}
