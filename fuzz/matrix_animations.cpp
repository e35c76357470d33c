// The LED-matrix animation library is downloaded: any text is read without crashing, only a JSON
// array or object goes to the editor page, and every animation record the page can find in it,
// back from the page to a robot, becomes an animation and an upload to a robot with an LED matrix
// without crashing, whatever its frames, palette and speed hold.
#include "app/program/runtime/MatrixAnimationLibrary.h"
#include "app/robot/wrapper/KuldarQuevAnimationRecord.h"
#include "fuzz/RecordsFuzz.h"
#include "fuzz/ToyLayerFuzz.h"
#include "sdk/controls/KDRAnimationControl.h"
#include "sdk/core/KDRToyHasAnimationControlProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

using kuldar::MatrixAnimationLibrary;

namespace {

// The animation control of the first toy that has one, made once: every such toy uploads
// through the same control, and one upload per input keeps the robot side's share small.
const std::shared_ptr<KDRAnimationControl>& animationControl() {
    static const std::shared_ptr<KDRAnimationControl> control = [] {
        for (const auto& toy : kuldar::fuzz::toysOfEveryModel()) {
            auto* has = dynamic_cast<KDRToyHasAnimationControlProtocol*>(toy.get());
            if (auto found = has ? std::dynamic_pointer_cast<KDRAnimationControl>(has->getAnimationControl()) : nullptr) return found;
        }
        return std::shared_ptr<KDRAnimationControl>();
    }();
    return control;
}

// The animation records the editor page finds in what went to it: the list, or the object's
// "animations"; entries that are no object are passed over.
QJsonArray animationsOf(const QJsonValue& library) {
    const QJsonArray list = library.isArray() ? library.toArray() : library.toObject().value(QLatin1String("animations")).toArray();
    QJsonArray animations;
    for (const QJsonValue& entry : list)
        if (entry.isObject()) animations.append(entry);
    return animations;
}

}  // namespace

KQ_FUZZ_MAX_LEN(2048)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QJsonValue> library = MatrixAnimationLibrary::forPage(text);
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    kuldar::fuzz::check(library.has_value() == (document.isArray() || document.isObject()), "only an array or an object goes to the page");
    if (!library) return 0;
    std::vector<KDRAnimation> animations;
    for (const QJsonValue& record : animationsOf(*library)) {
        kuldar::fuzz::check(record.isObject(), "every animation found is a record");
        animations.push_back(kuldar::animationFromRecord(record.toObject()));
    }
    if (const auto& control = animationControl()) control->saveAnimations(animations);
    kuldar::fuzz::quietRobotSide().runUntilIdle();
    return 0;
}
