#pragma once

#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/StepAnswerModel.h"
#include "app/content/records/StepVideoModel.h"

namespace kuldar {

// One step of an activity, as the activity reply nests it: its number, videos, images and the
// answer it asks for. Held in memory only. (The activities' own code adds its texts and files.)
class StepModel : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<StepModel> fromJson(const QJsonObject& object);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    std::optional<QString> title() const { return text(QStringLiteral("title")); }
    qint64 order() const { return integer(QStringLiteral("order")).value_or(0); }
    void setOrder(qint64 order) { setJsonValue(QStringLiteral("order"), qlonglong(order)); }
    QList<std::shared_ptr<StepVideoModel>> videos() const { return objects<StepVideoModel>(QStringLiteral("videos")); }
    ImageContainerList images() const { return objects<ImageContainerModel>(QStringLiteral("images")); }
    std::shared_ptr<StepAnswerModel> stepAnswer() const { return object<StepAnswerModel>(QStringLiteral("stepAnswer")); }
    void setStepAnswer(const std::shared_ptr<StepAnswerModel>& answer);

    // The first image whose regular size has an address, or none.
    std::shared_ptr<ImageContainerModel> heroImage() const;
    // The images after the first whose regular size has an address, in order: the first image is
    // never among them.
    ImageContainerList stepImages() const;
};

using StepList = QList<std::shared_ptr<StepModel>>;

}  // namespace kuldar
