/*
 * Reads one page of programs and joins pages as the user loads more. The page table comes from
 * pageClass, which is handed the factory that turns an element of the page into a ProgramModel.
 */
#include "app/content/records/ProgramContainerModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& ProgramContainerModel::describedClass() {
    static const JsonClass described = pageClass(QStringLiteral("ProgramContainerModel"), [](const QJsonObject& object) -> JsonModelPtr {
        return ProgramModel::fromJson(object);
    });
    return described;
}

std::shared_ptr<ProgramContainerModel> ProgramContainerModel::fromJson(const QJsonValue& value) {
    auto page = std::make_shared<ProgramContainerModel>();
    JsonMapper::decode(*page, value);
    return page;
}

std::shared_ptr<ProgramContainerModel> ProgramContainerModel::appending(const ProgramContainerModel& loaded, const ProgramContainerModel& page) {
    // Neither input is changed. The merged page holds the same program objects, loaded ones first,
    // and a program present in both is listed twice.
    auto merged = std::make_shared<ProgramContainerModel>();
    merged->setJsonValue(QStringLiteral("next"), page.jsonValue(QStringLiteral("next")));
    merged->setJsonObjects(QStringLiteral("results"), loaded.jsonObjects(QStringLiteral("results")) + page.jsonObjects(QStringLiteral("results")));
    return merged;
}

}  // namespace kuldar
