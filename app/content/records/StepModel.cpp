#include "app/content/records/StepModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

namespace {

bool hasRegularAddress(const std::shared_ptr<ImageContainerModel>& image) {
    return image && image->regular() && image->regular()->imageUrl();
}

}  // namespace

const JsonClass& StepModel::describedClass() {
    static const JsonClass described{
        QStringLiteral("StepModel"),
        {{QStringLiteral("identifier"), QStringLiteral("id")},
         {QStringLiteral("title")},
         {QStringLiteral("order"), {}, JsonType::Integer},
         {QStringLiteral("videos"), {}, JsonType::ObjectList,
          [](const QJsonObject& object) -> JsonModelPtr { return StepVideoModel::fromJson(object); }},
         {QStringLiteral("images"), QStringLiteral("images_add_sizes"), JsonType::ObjectList,
          [](const QJsonObject& object) -> JsonModelPtr { return ImageContainerModel::fromJson(object); }},
         {QStringLiteral("stepAnswer"), QStringLiteral("answer"), JsonType::Object,
          [](const QJsonObject& object) -> JsonModelPtr { return StepAnswerModel::fromJson(object); }}}};
    return described;
}

std::shared_ptr<StepModel> StepModel::fromJson(const QJsonObject& object) { return JsonMapper::decodeAs<StepModel>(object); }

void StepModel::setStepAnswer(const std::shared_ptr<StepAnswerModel>& answer) {
    setJsonObjects(QStringLiteral("stepAnswer"), answer ? QList<JsonModelPtr>{answer} : QList<JsonModelPtr>{});
}

std::shared_ptr<ImageContainerModel> StepModel::heroImage() const {
    for (const auto& image : images())
        if (hasRegularAddress(image)) return image;
    return nullptr;
}

ImageContainerList StepModel::stepImages() const {
    const ImageContainerList all = images();
    ImageContainerList found;
    for (qsizetype i = 1; i < all.size(); ++i)
        if (hasRegularAddress(all.at(i))) found.append(all.at(i));
    return found;
}

}  // namespace kuldar
