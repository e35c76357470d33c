/*
 * Takes over the base challenge page's JSON description under its own name and leaves the list's
 * key to the base's read, which is passed "challenges" instead of having a property rewritten
 * here.
 */
#include "app/classes/RurorivadChallengeContainerModel.h"

namespace kuldar {

const JsonClass& RurorivadChallengeContainerModel::describedClass() {
    static const JsonClass described = [] {
        JsonClass page = ChallengeContainerModel::describedClass();
        page.name = QStringLiteral("RurorivadChallengeContainerModel");
        return page;
    }();
    return described;
}

std::shared_ptr<RurorivadChallengeContainerModel> RurorivadChallengeContainerModel::fromJson(const QJsonValue& value) {
    auto page = std::make_shared<RurorivadChallengeContainerModel>();
    page->read(value, QStringLiteral("challenges"));
    return page;
}

}  // namespace kuldar
