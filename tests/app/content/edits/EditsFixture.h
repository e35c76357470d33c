#pragma once

#include "app/analytics/AnalyticsManager.h"
#include "app/content/edits/ProgramEdits.h"
#include "app/foundation/util/StoreHelpers.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/content/records/RecordsFixture.h"

namespace kuldar::test {

// The content records in a default store of their own, with analytics recorded under the
// vocabulary's wire words.
class EditsTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(QVariantMap{
            {"eventName", QVariantMap{{"classroomSharedProgram", "classroom_shared_program"}}},
            {"propertyKey", QVariantMap{{"type", "type"}, {"robot", "robot"}, {"online", "online"}}},
            {"propertyValue", QVariantMap{{"teacher", "teacher"}, {"classmates", "classmates"}, {"none", "none"}}}})));
        AnalyticsManager::sharedInstance().setReachability(&online);
    }
    void TearDown() override {
        AnalyticsManager::sharedInstance().setReachability(nullptr);
        Analytics::setShared(nullptr);
        RecordsTest::TearDown();
    }

    static std::shared_ptr<RobotModelRecord> robot(qint64 identifier) {
        auto record = std::make_shared<RobotModelRecord>();
        record->setValue("identifier", qlonglong(identifier));
        return record;
    }
    // A program of the user's list, with its file.
    static ProgramModelPtr program(const QString& localId) {
        auto made = std::make_shared<ProgramModel>();
        made->setLocalId(localId);
        auto file = ProgramFileModel::initWithType(0);
        file->setLocalId(localId);
        file->setData("when started");
        made->setProgramFile(file);
        return made;
    }
    // A plain copy of a stored program, as an edit screen works on.
    static ProgramModelPtr editableCopy(const ProgramModelPtr& stored) {
        return std::dynamic_pointer_cast<ProgramModel>(StoreHelpers::deepCopy(*stored));
    }
    // The "type" of each classroom_shared_program event so far.
    QStringList sharedEvents() const {
        QStringList types;
        for (const auto& event : analytics.events)
            if (event.name == "classroom_shared_program") types.append(event.properties.value("type").toString());
        return types;
    }

    RecordingAnalyticsClient analytics;
    InstalledClient installed{&analytics};
    FakeReachability online;
};

}  // namespace kuldar::test
