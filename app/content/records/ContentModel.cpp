/*
 * Turns a service reply into a content item and answers the questions the app asks of it. The
 * mapper walks the JSON table, whose hooks cut and trim texts and copy the first picture's
 * addresses, and then didDecode fills in missing robots. The stored fields and the JSON rows are
 * separate lists tied by property name, so a field that is both stored and sent needs a row in
 * each. Image sets are held in memory only, so the address getters try them first and fall back to
 * the stored texts.
 */
#include "app/content/records/ContentModel.h"

#include "app/content/records/ContentDateFormatter.h"
#include "app/content/records/ContentJsonHooks.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/RecordFields.h"
#include "app/platform/StringTable.h"
#include "app/platform/json/JsonMapper.h"
#include "app/content/robots/RobotType.h"

#include <typeinfo>

namespace kuldar {

namespace {

// Both limits count UTF-16 units, as QString does, so an emoji made of two halves uses up two of
// the 200.
constexpr qsizetype titleLimit = 200;
constexpr qsizetype descriptionLimit = 10000;

// The cut comes before the trim, so the result can be shorter than the limit: three spaces and 250
// letters are cut to 200 units, then trimmed to 197 letters. A value that is not text goes on to
// the mapper unchanged.
QJsonValue cutTitle(JsonModel&, const QJsonValue& value) {
    if (!value.isString()) return value;
    return ContentJsonHooks::cutAndTrimmed(value.toString(), titleLimit);
}

// Unlike a title, a description that is not text becomes null here instead of reaching the mapper
// as it came.
QJsonValue cutDescription(JsonModel&, const QJsonValue& value) {
    if (!value.isString()) return QJsonValue::Null;
    return ContentJsonHooks::cutAndTrimmed(value.toString(), descriptionLimit);
}

QJsonValue trimYoutubeId(JsonModel&, const QJsonValue& value) { return ContentJsonHooks::trimmedTextOrNull(value); }

// A missing size or a value of the wrong type turns into an empty object along the chain, so the
// result is an invalid QVariant and not an error.
QVariant textAt(const QJsonValue& image, const QString& size) {
    const QJsonValue url = image.toObject().value(size).toObject().value(QStringLiteral("url"));
    return url.isString() ? QVariant(url.toString()) : QVariant();
}

// The first image set gives the large and small pictures; the sets themselves are read as usual.
QJsonValue takeFirstImage(JsonModel& target, const QJsonValue& value) {
    // Anything but an array reads as an empty one, and then fullImage and thumbnail keep what
    // their own keys gave.
    const QJsonArray images = value.toArray();
    if (!images.isEmpty()) {
        // Both fields are set even when the first set lacks that size; later sets are not
        // consulted for it.
        target.setJsonValue(QStringLiteral("fullImage"), textAt(images.first(), QStringLiteral("large")));
        target.setJsonValue(QStringLiteral("thumbnail"), textAt(images.first(), QStringLiteral("thumbnail")));
    }
    // Handing the value back unchanged lets the row's decoder still build the ImageContainerModel
    // list that thumbnailUrl and fullSizeMediaUrl read.
    return value;
}

// No picture and a picture without an address both give none, so the callers need one test before
// falling back.
std::optional<QString> urlOf(const std::shared_ptr<ImageModel>& image) { return image ? image->imageUrl() : std::nullopt; }

}  // namespace

// The names must match the strings the header's accessors use. "localId" and "localMedia" have no
// JSON row, and "images" is missing here because it is never stored.
QList<RecordProperty> ContentModel::contentProperties() {
    using namespace RecordFields;
    return {key(QStringLiteral("localId")),
            text(QStringLiteral("identifier")),
            text(QStringLiteral("title")),
            text(QStringLiteral("contentDescription")),
            listField(QStringLiteral("robots"), QStringLiteral("RobotModel")),
            integer(QStringLiteral("favoriteCount")),
            boolean(QStringLiteral("isPublic")),
            boolean(QStringLiteral("vorinApproved")),
            boolean(QStringLiteral("favorited")),
            boolean(QStringLiteral("byPartner")),
            boolean(QStringLiteral("featured")),
            date(QStringLiteral("createdDate")),
            date(QStringLiteral("modifiedDate")),
            text(QStringLiteral("displayName")),
            text(QStringLiteral("ownerName")),
            text(QStringLiteral("creator")),
            text(QStringLiteral("userProfilePictureUrl")),
            text(QStringLiteral("status")),
            text(QStringLiteral("mediaType")),
            text(QStringLiteral("thumbnail")),
            text(QStringLiteral("fullImage")),
            text(QStringLiteral("media")),
            linkField(QStringLiteral("localMedia"), QStringLiteral("LocalMediaInfoModel")),
            text(QStringLiteral("programType")),
            text(QStringLiteral("youtubeId"))};
}

const RecordClassPtr& ContentModel::storedClass() {
    // Declared once, on the first call, and kept for the whole run, so the returned reference
    // stays valid.
    static const RecordClassPtr declared = RecordClass::declare<ContentModel>({QStringLiteral("ContentModel"), contentProperties()});
    return declared;
}

// "kid_or_parent" feeds both displayName and ownerName, so one reply fills the two alike;
// loadContentDetails later refreshes displayName alone.
QList<JsonProperty> ContentModel::contentJsonProperties() {
    // "images" comes last, so that its first set wins over plain "thumbnail" and "fullImage" keys.
    return {{QStringLiteral("identifier"), QStringLiteral("id")},
            {QStringLiteral("title"), {}, JsonType::Text, {}, cutTitle},
            {QStringLiteral("contentDescription"), QStringLiteral("description"), JsonType::Text, {}, cutDescription},
            {QStringLiteral("robots"), {}, JsonType::ObjectList,
             [](const QJsonObject& object) -> JsonModelPtr { return RobotModelRecord::fromJson(object); }},
            {QStringLiteral("favoriteCount"), QStringLiteral("like_count"), JsonType::Integer},
            {QStringLiteral("isPublic"), QStringLiteral("public"), JsonType::Boolean},
            {QStringLiteral("vorinApproved"), QStringLiteral("vorin_approved"), JsonType::Boolean},
            {QStringLiteral("favorited"), QStringLiteral("is_liked"), JsonType::Boolean},
            {QStringLiteral("byPartner"), QStringLiteral("by_partner"), JsonType::Boolean},
            {QStringLiteral("featured"), {}, JsonType::Boolean},
            {QStringLiteral("createdDate"), QStringLiteral("created_date"), JsonType::Date},
            {QStringLiteral("modifiedDate"), QStringLiteral("modified_date"), JsonType::Date},
            {QStringLiteral("displayName"), QStringLiteral("kid_or_parent")},
            {QStringLiteral("ownerName"), QStringLiteral("kid_or_parent")},
            {QStringLiteral("creator"), QStringLiteral("creator_name")},
            {QStringLiteral("userProfilePictureUrl"), QStringLiteral("parent_image_url")},
            {QStringLiteral("status")},
            {QStringLiteral("mediaType"), QStringLiteral("media_content_type")},
            {QStringLiteral("thumbnail")},
            {QStringLiteral("fullImage")},
            {QStringLiteral("media")},
            {QStringLiteral("programType"), QStringLiteral("program_type")},
            {QStringLiteral("youtubeId"), QStringLiteral("youtube_id"), JsonType::Text, {}, trimYoutubeId},
            {QStringLiteral("images"), {}, JsonType::ObjectList,
             [](const QJsonObject& object) -> JsonModelPtr { return ImageContainerModel::fromJson(object); }, takeFirstImage}};
}

const JsonClass& ContentModel::describedClass() {
    static const JsonClass described = contentClass(QStringLiteral("ContentModel"), contentJsonProperties());
    return described;
}

// Attaches the five-digit date reader and writer to the given rows, so a class that builds its
// description here gets the same date form for its Date rows.
JsonClass ContentModel::contentClass(const QString& name, QList<JsonProperty> properties) {
    return {name, std::move(properties), {ContentDateFormatter::dateFromString, ContentDateFormatter::stringFromDate}};
}

QStringList ContentModel::ignoredProperties() {
    return {QStringLiteral("mediaUrl"),          QStringLiteral("mediaPreviewUrl"), QStringLiteral("comments"),
            QStringLiteral("images"),            QStringLiteral("programTypeValue"), QStringLiteral("currentPlaybackTime"),
            QStringLiteral("assetInfo")};
}

std::shared_ptr<ContentModel> ContentModel::fromJson(const QJsonValue& value) {
    auto content = std::make_shared<ContentModel>();
    decodeInto(*content, value);
    return content;
}

// The order matters: didDecode looks at the robots the mapper has just set. It is virtual, so a
// subclass's own completion runs here too, but not when the mapper throws.
void ContentModel::decodeInto(ContentModel& model, const QJsonValue& value) {
    JsonMapper::decode(model, value);
    model.didDecode();
}

void ContentModel::didDecode() {
    // A reply with an empty robot list is treated like one with none.
    if (robots().isEmpty()) setRobots({RobotModelRecord::modelForForRobotType(RobotTypeKuldar)});
}

// Compares the stored word with the word of each number from 0 to 2, so "text" gives 2, while a
// missing or unknown word falls through to 0.
int ContentModel::programTypeValue() const {
    const std::optional<QString> word = programType();
    for (int type = 0; type < 3; ++type)
        if (word == ProgramFileModel::stringValueForProgramType(type)) return type;
    return 0;
}

void ContentModel::setProgramTypeValue(int programType) { setProgramType(ProgramFileModel::stringValueForProgramType(programType)); }

// isPublic decides first and the status word only refines it: a public item whose status is
// missing reads "In Review", a private one "Private". statusColor branches the same way, so change
// the two together.
QString ContentModel::statusString() const {
    if (!isPublic()) return localized(status() == QLatin1String("rejected") ? QStringLiteral("Rejected") : QStringLiteral("Private"));
    return localized(status() == QLatin1String("public") ? QStringLiteral("Public") : QStringLiteral("In Review"));
}

std::optional<TrovColor> ContentModel::statusColor() const {
    if (!isPublic()) return status() == QLatin1String("rejected") ? TrovColor::quevRed() : TrovColor::cardViewInlineDetailTextColor();
    return status() == QLatin1String("public") ? TrovColor::quevGreen() : TrovColor::quevYellow();
}

bool ContentModel::isEqual(const Record& other) const {
    // The exact class is compared because the cast below relies on it, and so that a subclass
    // object never equals a plain item with the same identifier.
    if (typeid(*this) != typeid(other)) return false;
    const std::optional<QString> mine = identifier();
    // An item without an identifier equals nothing, not even itself.
    return mine && mine == static_cast<const ContentModel&>(other).identifier();
}

// Equal items have equal identifiers and so equal hashes; items without one all share the empty
// text's hash.
size_t ContentModel::hash() const { return qHash(identifier().value_or(QString())); }

bool ContentModel::isVideo() const { return mediaType().value_or(QString()).startsWith(QLatin1String("video")); }

std::shared_ptr<PHAssetInfo> ContentModel::getLocalAsset() const {
    if (assetInfo_) return assetInfo_;
    const std::shared_ptr<LocalMediaInfoModel> attached = localMedia();
    if (!attached) return nullptr;
    // A new object is built on each call and not kept in assetInfo_, so changes made to it are
    // lost and two calls give different pointers.
    return std::make_shared<PHAssetInfo>(QUrl(attached->path().value_or(QString())), attached->assetId().value_or(QString()),
                                         int(attached->type()));
}

std::optional<QString> ContentModel::creatorName() const {
    // An owner name that is present wins even when it is empty; creator is used only when there is
    // none.
    if (std::optional<QString> owner = ownerName()) return owner;
    return creator();
}

RobotModelList ContentModel::compatibleRobots() const {
    RobotModelList compatible;
    for (const auto& robot : robots())
        if (robot->identifier() != 0) compatible.append(robot);
    return compatible;
}

// The sets exist only in memory, so an item without them answers from the thumbnail text that
// takeFirstImage may have filled.
std::optional<QString> ContentModel::thumbnailUrl() const {
    const ImageContainerList sets = images();
    if (!sets.isEmpty())
        if (std::optional<QString> url = urlOf(sets.first()->thumbnail())) return url;
    return thumbnail();
}

std::optional<QString> ContentModel::fullSizeMediaUrl() const {
    // For a video the media address itself is the answer, and the pictures are not looked at.
    if (isVideo()) return media();
    const ImageContainerList sets = images();
    if (!sets.isEmpty())
        if (std::optional<QString> url = urlOf(sets.first()->large())) return url;
    return fullImage();
}

}  // namespace kuldar
