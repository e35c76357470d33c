/*
 * Decodes a service reply into one page of classes: the static description gives the page
 * machinery a factory that builds each entry through ClassModel::fromJson.
 */
#include "app/content/classes/ClassContainerModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& ClassContainerModel::describedClass() {
    static const JsonClass described = PageableModel::pageClass(
        QStringLiteral("ClassContainerModel"), [](const QJsonObject& object) -> JsonModelPtr { return ClassModel::fromJson(object); });
    return described;
}

std::shared_ptr<ClassContainerModel> ClassContainerModel::fromJson(const QJsonValue& reply) {
    auto page = std::make_shared<ClassContainerModel>();
    // Fills the page in place; if this throws, the caller gets the error and no page.
    JsonMapper::decode(*page, reply);
    return page;
}

void ClassContainerModel::setResults(const ClassList& classes) {
    setJsonObjects(QStringLiteral("results"), QList<JsonModelPtr>(classes.begin(), classes.end()));
}

}  // namespace kuldar
