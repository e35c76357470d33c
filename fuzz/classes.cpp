// A teacher's classes and assignments come from the service: pages of classes, a class, a learner
// of a class with their progress, an assignment's class and the assignments themselves. Any bytes
// are read without crashing, as the mapper's error or as records; a page keeps one class per
// entry, an assignment list one assignment per entry, and every record reads back the same from
// what it writes.
#include "app/content/classes/AssignmentClassModel.h"
#include "app/content/classes/ClassContainerModel.h"
#include "app/content/classes/ClassModel.h"
#include "app/content/classes/ClassStudentModel.h"
#include "app/content/classes/assignment/ActivityAssignmentModel.h"
#include "fuzz/ServiceAnswerFuzz.h"

namespace {

using kuldar::fuzz::check;
using kuldar::fuzz::checkWrittenReadsBack;
using kuldar::fuzz::tryReading;

template <class Record>
void checkRecord(const QJsonValue& reply) {
    tryReading([&] {
        const std::shared_ptr<Record> record = Record::fromJson(reply.toObject());
        checkWrittenReadsBack(*record, [](const QJsonObject& written) { return Record::fromJson(written); });
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QJsonValue reply = kuldar::fuzz::answerOf(data, size);
    tryReading([&] {
        const auto page = kuldar::ClassContainerModel::fromJson(reply);
        const QJsonValue results = reply.toObject().value(QStringLiteral("results"));
        check(page->results().size() == (results.isArray() ? results.toArray().size() : 0), "one class per entry of the page");
        checkWrittenReadsBack(*page, [](const QJsonObject& written) { return kuldar::ClassContainerModel::fromJson(written); });
    });
    checkRecord<kuldar::ClassModel>(reply);
    checkRecord<kuldar::ClassStudentModel>(reply);
    checkRecord<kuldar::AssignmentClassModel>(reply);
    checkRecord<kuldar::ActivityAssignmentModel>(reply);
    tryReading([&] {
        const auto assignments = kuldar::ActivityAssignmentModel::listFromJson(reply);
        check(assignments.size() == (reply.isArray() ? reply.toArray().size() : 0), "one assignment per entry of the list");
    });
    return 0;
}
