// Activities come from the network in list pages and details replies: any bytes are read without
// crashing, either as the mapper's error or as an activity that keeps its rules, and what the
// screens derive from it (tags, pictures, the details merge, the grade names) holds up.
#include "app/content/ActivityModel.h"
#include "fuzz/GuiFuzz.h"
#include "fuzz/MaxLen.h"
#include "fuzz/RecordsFuzz.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

// An activity with a step or two of text fits in two kilobytes; longer inputs only lay out longer
// texts, which made a campaign's inputs more than twice as slow on average.
KQ_FUZZ_MAX_LEN(2048)

namespace {

using kuldar::fuzz::check;
using kuldar::fuzz::tryReading;

bool trimmed(const std::optional<QString>& text) { return !text || *text == text->trimmed(); }

bool withoutLeadingZero(const std::optional<QString>& grade) {
    return !grade || grade->size() < 2 || !grade->startsWith(QLatin1Char('0')) || !grade->at(1).isDigit() ||
           kuldar::ActivityModel::removePotentialLeadingZeroFromString(*grade) == *grade;
}

void checkActivity(kuldar::ActivityModel& activity) {
    check(trimmed(activity.activityDescription()), "descriptions are trimmed");
    check(withoutLeadingZero(activity.minimumGrade()) && withoutLeadingZero(activity.maximumGrade()), "plain grades lose leading zeros");
    const auto standards = activity.learningStandards();
    for (qsizetype i = 1; i < standards.size(); ++i)
        check(standards.at(i - 1)->abbreviation().value_or(QString()) <= standards.at(i)->abbreviation().value_or(QString()), "standards are sorted");
    for (const auto& robot : activity.compatibleRobots()) check(robot->identifier() != 0, "no-robot rows are not compatible");
    activity.tagString();
    activity.mediaUrlsForDetailsCarousel();
    activity.thumbnailUrl();
    activity.updateDetails(activity);
    const auto steps = activity.steps();
    for (qsizetype i = 1; i < steps.size(); ++i) check(steps.at(i - 1)->order() <= steps.at(i)->order(), "merged steps are in order");
    activity.convertV1ResponseGradeLevelsToV2ResponseGradeLevels();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    kuldar::fuzz::guiApplication();
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QJsonValue reply = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    tryReading([&] { checkActivity(*kuldar::ActivityModel::fromJson(reply)); });
    return 0;
}
