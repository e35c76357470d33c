// The activity lists' filters come from the service: the options (the grade scale and the
// languages) and the theme tags. Any bytes are read without crashing, as the mapper's error or as
// records that read back the same from what they write; a grade scale names exactly the numbers
// from its lowest on, one per name, whatever number it is asked about (an activity's grade is the
// service's number too), and a tag list keeps one tag per entry.
#include "app/content/filters/ActivityOptionsModel.h"
#include "app/content/filters/GradeLevelAndLanguageFilterOptionsModel.h"
#include "app/content/filters/GradeLevelsFilterOptionsModel.h"
#include "app/content/filters/TagFilterOptionModel.h"
#include "fuzz/ServiceAnswerFuzz.h"

#include <limits>

namespace {

using kuldar::fuzz::check;
using kuldar::fuzz::checkWrittenReadsBack;
using kuldar::fuzz::tryReading;

void checkScale(const kuldar::GradeLevelsFilterOptionsModel& scale) {
    const QStringList names = scale.displayNames();
    const qint64 lowest = scale.minValue().value_or(0);
    const auto named = [&](qint64 value) -> std::optional<QString> {
        if (value < lowest || quint64(value) - quint64(lowest) >= quint64(names.size())) return std::nullopt;
        return names.at(qsizetype(quint64(value) - quint64(lowest)));
    };
    qint64 probes[] = {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), lowest, 0, 0, 0};
    __builtin_sub_overflow(lowest, 1, &probes[3]);
    __builtin_add_overflow(lowest, names.size() - 1, &probes[4]);
    __builtin_add_overflow(lowest, names.size(), &probes[5]);
    for (const qint64 value : probes) check(scale.displayNameForValue(value) == named(value), "a grade is named by its place on the scale");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QJsonValue reply = kuldar::fuzz::answerOf(data, size);
    tryReading([&] {
        const auto options = kuldar::ActivityOptionsModel::fromJson(reply);
        checkWrittenReadsBack(*options, [](const QJsonObject& written) { return kuldar::ActivityOptionsModel::fromJson(written); });
        if (const auto both = options->gradeLevelsAndLanguages())
            if (const auto scale = both->gradeLevels()) checkScale(*scale);
    });
    tryReading([&] {
        const auto tags = kuldar::TagFilterOptionModel::listFromJson(reply);
        check(tags.size() == (reply.isArray() ? reply.toArray().size() : 0), "one tag per entry of the list");
        for (const auto& tag : tags)
            checkWrittenReadsBack(*tag, [](const QJsonObject& written) { return kuldar::JsonMapper::decodeAs<kuldar::TagFilterOptionModel>(written); });
    });
    return 0;
}
