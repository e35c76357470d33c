/*
 * Decodes a page of sample programs by handing pageClass a decoder that makes each entry a
 * SampleProgramModel, the type results() reads back.
 */
#include "app/content/records/SampleProgramContainerModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& SampleProgramContainerModel::describedClass() {
    static const JsonClass described = pageClass(QStringLiteral("SampleProgramContainerModel"), [](const QJsonObject& object) -> JsonModelPtr {
        return SampleProgramModel::fromJson(object);
    });
    return described;
}

std::shared_ptr<SampleProgramContainerModel> SampleProgramContainerModel::fromJson(const QJsonValue& value) {
    auto page = std::make_shared<SampleProgramContainerModel>();
    // A throw here leaves before the return, so callers never receive a half-read page.
    JsonMapper::decode(*page, value);
    return page;
}

}  // namespace kuldar
