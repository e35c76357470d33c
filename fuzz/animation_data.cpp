// LED-matrix animations and their palettes come in pattern files from the service. Any bytes are
// read without crashing: a list is read only when every entry is an animation, an animation only
// when each key it has holds the shape it should (whole numbers that fit, rows of them, colours of
// them), and what is read is written out as the same JSON and reads back the same.
#include "app/robot/screens/AnimationData.h"
#include "app/robot/screens/AnimationPalette.h"
#include "fuzz/ServiceAnswerFuzz.h"

namespace {

using kuldar::AnimationData;
using kuldar::AnimationPalette;
using kuldar::fuzz::check;

void checkAnimation(const AnimationData& animation, const QJsonObject& sent) {
    const QJsonObject written = animation.toJson();
    // A colour keeps only its three components, whatever else its entry holds.
    for (const QString& key : written.keys())
        if (key != QLatin1String("palette")) check(written.value(key) == sent.value(key), "an animation writes what it read");
    check(AnimationData::fromJson(written) == animation, "an animation written out reads back the same");
    if (animation.palettes)
        for (const AnimationPalette& colour : *animation.palettes)
            check(AnimationPalette::fromJson(colour.toJson()) == colour, "a colour written out reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonValue answer = kuldar::fuzz::answerOf(data, size);
    const std::optional<QList<AnimationData>> list = AnimationData::listFromJson(bytes);
    if (list) {
        check(answer.isArray() && list->size() == answer.toArray().size(), "one animation per entry of the list");
        for (qsizetype i = 0; i < list->size(); ++i) checkAnimation(list->at(i), answer.toArray().at(i).toObject());
    }
    if (const std::optional<AnimationData> one = AnimationData::fromJson(answer.toObject())) checkAnimation(*one, answer.toObject());
    if (const std::optional<AnimationPalette> colour = AnimationPalette::fromJson(answer.toObject()))
        check(AnimationPalette::fromJson(colour->toJson()) == colour, "a colour written out reads back the same");
    return 0;
}
