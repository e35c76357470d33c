// Steps, answers and learning standards come from the network inside activity replies: any bytes
// are read without crashing, either as the mapper's error or as records that keep their rules.
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/StandardSetModel.h"
#include "app/content/records/StepModel.h"
#include "fuzz/GuiFuzz.h"
#include "fuzz/MaxLen.h"
#include "fuzz/RecordsFuzz.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

// A step whose texts run past a kilobyte reaches nothing a shorter one does not, and laying out
// long texts made a campaign's inputs more than twice as slow on average.
KQ_FUZZ_MAX_LEN(1024)

namespace {

using kuldar::fuzz::check;
using kuldar::fuzz::tryReading;

bool secure(const std::optional<QString>& address) { return !address || !address->contains(QLatin1String("http://")); }

void checkImages(const kuldar::ImageContainerList& images) {
    for (const auto& image : images)
        for (const auto& size : {image->large(), image->regular(), image->small(), image->thumbnail()})
            check(!size || secure(size->imageUrl()), "image addresses are secure");
}

void checkStep(const kuldar::StepModel& step) {
    for (const auto& video : step.videos()) check(secure(video->preview()), "previews are secure");
    checkImages(step.images());
    check(step.stepImages().size() < qMax<qsizetype>(step.images().size(), 1), "the first image is never a step image");
    if (const auto answer = step.stepAnswer()) {
        const int type = answer->stepAnswerType();
        check(type >= kuldar::StepAnswerTypeInvalid && type <= kuldar::StepAnswerTypeText, "an answer kind is one of five");
        check(!answer->answerHeader().isEmpty() && !answer->answerDescription().isEmpty(), "every kind has its texts");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    kuldar::fuzz::guiApplication();
    const QJsonObject reply = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).object();
    tryReading([&] { checkStep(*kuldar::StepModel::fromJson(reply)); });
    tryReading([&] {
        for (const auto& standard : kuldar::StandardSetModel::fromJson(reply)->standards()) {
            const QString notation = standard->notation().value_or(QString());
            check(!notation.contains(QLatin1Char(' ')) && !notation.contains(QLatin1Char('\t')), "notations are one word");
        }
    });
    tryReading([&] { kuldar::ChallengeAnswerModel::fromJson(reply); });
    return 0;
}
