/*
 * Turns the service's assignment replies into models and picks the pictures to show for them. The
 * mapper fills the described properties first; fromJson() then converts the decoded activity links
 * into the separate activities_ list, which the description does not cover. listFromJson() sends
 * each entry through the same two steps. The picture addresses are worked out from the images
 * property at each call.
 */
#include "app/content/classes/assignment/ActivityAssignmentModel.h"

#include "app/content/models/ServiceKeys.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

namespace {

// An activity link as the assignment reply gives it, before it becomes the (unstored) link
// record the activity screens read.
class ActivityLinkReply : public JsonObject {
public:
    static const JsonClass& describedClass() {
        static const JsonClass described{QStringLiteral("ChallengeActivityModel"),
                                         {{QStringLiteral("activityId"), QStringLiteral("activity_id"), JsonType::Text, {}, ServiceKeys::identifierText},
                                          {QStringLiteral("publicActivityId"), QStringLiteral("public_activity_id"), JsonType::Text, {},
                                           ServiceKeys::identifierText}}};
        return described;
    }
    const JsonClass& jsonClass() const override { return describedClass(); }

    // Copies both identifiers into a new record; one missing from the reply is handed on as none.
    std::shared_ptr<ChallengeActivityModel> link() const {
        auto link = std::make_shared<ChallengeActivityModel>();
        link->setActivityId(text(QStringLiteral("activityId")));
        link->setPublicActivityId(text(QStringLiteral("publicActivityId")));
        return link;
    }
};

// The member pointer chooses the size, so thumbnail and large share one lookup. Only the first
// container counts: if it lacks that size the answer is none, even when a later one has it.
std::optional<QString> firstImageUrl(const ImageContainerList& images, std::shared_ptr<ImageModel> (ImageContainerModel::*size)() const) {
    if (images.isEmpty() || !images.first()) return std::nullopt;
    // shared_ptr has no ->* operator, hence the raw pointer for this one call.
    const std::shared_ptr<ImageModel> image = (images.first().get()->*size)();
    return image ? image->imageUrl() : std::nullopt;
}

}  // namespace

const JsonClass& ActivityAssignmentModel::describedClass() {
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("ActivityAssignmentModel"),
        {{QStringLiteral("identifier"), QStringLiteral("id"), JsonType::Text, {}, ServiceKeys::identifierText},
         {QStringLiteral("activityName"), QStringLiteral("name")},
         {QStringLiteral("images"), {}, JsonType::ObjectList, [](const QJsonObject& object) -> JsonModelPtr { return ImageContainerModel::fromJson(object); }},
         {QStringLiteral("progress"), {}, JsonType::Integer},
         {QStringLiteral("classes"), {}, JsonType::ObjectList,
          [](const QJsonObject& object) -> JsonModelPtr { return AssignmentClassModel::fromJson(object); }},
         {QStringLiteral("activities"), {}, JsonType::ObjectList,
          [](const QJsonObject& object) -> JsonModelPtr { return JsonMapper::decodeAs<ActivityLinkReply>(object); }}});
    return described;
}

// Decoding alone leaves activities_ empty, so an assignment must be read through here, not by
// decodeAs directly, for activities() to have its links.
std::shared_ptr<ActivityAssignmentModel> ActivityAssignmentModel::fromJson(const QJsonObject& object) {
    auto assignment = JsonMapper::decodeAs<ActivityAssignmentModel>(object);
    ActivityLinks links;
    // The cast skips an entry that is null or of another type, so the list can be shorter than the
    // reply's; the order is kept.
    for (const JsonModelPtr& reply : assignment->jsonObjects(QStringLiteral("activities")))
        if (auto read = std::dynamic_pointer_cast<ActivityLinkReply>(reply)) links.append(read->link());
    assignment->activities_ = links;
    return assignment;
}

QList<std::shared_ptr<ActivityAssignmentModel>> ActivityAssignmentModel::listFromJson(const QJsonValue& value) {
    const QList<JsonModelPtr> decoded = JsonMapper::decodeList(
        value, [](const QJsonObject& object) -> JsonModelPtr { return fromJson(object); }, describedClass().name);
    QList<std::shared_ptr<ActivityAssignmentModel>> assignments;
    // The static cast holds because the factory above makes its models with fromJson, which
    // returns this type.
    for (const JsonModelPtr& model : decoded) assignments.append(std::static_pointer_cast<ActivityAssignmentModel>(model));
    return assignments;
}

void ActivityAssignmentModel::setImages(const ImageContainerList& images) {
    // The property holds base-class pointers, so the list is converted; the image objects
    // themselves are shared with the caller, not copied.
    setJsonObjects(QStringLiteral("images"), QList<JsonModelPtr>(images.begin(), images.end()));
}

void ActivityAssignmentModel::setClasses(const AssignmentClassList& classes) {
    setJsonObjects(QStringLiteral("classes"), QList<JsonModelPtr>(classes.begin(), classes.end()));
}

std::optional<QString> ActivityAssignmentModel::thumbnailUrl() const { return firstImageUrl(images(), &ImageContainerModel::thumbnail); }

std::optional<QString> ActivityAssignmentModel::fullSizeMediaUrl() const { return firstImageUrl(images(), &ImageContainerModel::large); }

}  // namespace kuldar
