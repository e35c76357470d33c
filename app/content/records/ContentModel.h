#pragma once

#include "app/content/records/ContentCreator.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/JsonStoreRecord.h"
#include "app/content/records/LocalMediaInfoModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/YoutubePlayable.h"
#include "app/platform/json/JsonClass.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QFuture>
#include <QJsonValue>

namespace kuldar {

// One item shared on the content service (a program or a media post): stored by its localId and
// read from the service's replies. Titles are cut to 200 characters and descriptions to 10,000,
// both trimmed; an item read without robots gets the classic robot.
class ContentModel : public JsonStoreRecord,
                     public ContentCreator,
                     public MediaDetails,
                     public YoutubePlayable,
                     public std::enable_shared_from_this<ContentModel> {
public:
    static const RecordClassPtr& storedClass();
    static const JsonClass& describedClass();
    // The fields kept in memory only, never stored.
    static QStringList ignoredProperties();
    static QString primaryKey() { return QStringLiteral("localId"); }

    explicit ContentModel(RecordClassPtr recordClass = storedClass()) : JsonStoreRecord(std::move(recordClass)) {}
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a reply that does not map.
    static std::shared_ptr<ContentModel> fromJson(const QJsonValue& value);

    // The item's details from the service (a ContentModel, or a ProgramModel with contentType 2
    // when the reply has a program); an item that is not public fails with domain "ContentModel",
    // code -1.
    static QFuture<std::shared_ptr<ContentModel>> loadContentDetailsForId(const QString& identifier);
    // The same for this item: the loaded displayName is copied here, and the future gives this.
    QFuture<std::shared_ptr<ContentModel>> loadContentDetails();
    // Likes the item, or takes the like back, at once here and then on the service; a failed
    // request puts both back and fails with its error.
    QFuture<QJsonValue> favoriteContent();
    // favorited = liked and the count one up or down: in a write transaction on this record when
    // it is stored, else on the stored program with this localId and then on this record.
    void updateFavouriteStatus(bool liked);

    // The canvas: "block" 0, "draw" 1, "text" 2, anything else 0.
    int programTypeValue() const;
    void setProgramTypeValue(int programType);
    QString statusString() const;
    std::optional<TrovColor> statusColor() const;
    // Of exactly the same class, with equal identifiers.
    bool isEqual(const Record& other) const;
    size_t hash() const;
    bool isVideo() const;
    // The media chosen here, else the attached media of the device, else none.
    std::shared_ptr<PHAssetInfo> getLocalAsset() const;

    std::optional<QString> creatorName() const override;
    std::optional<QString> creatorImageUrl() const override { return userProfilePictureUrl(); }
    // The robots except the no-robot row (identifier 0), in order.
    RobotModelList compatibleRobots() const override;
    std::optional<QString> thumbnailUrl() const override;
    std::optional<QString> fullSizeMediaUrl() const override;

    std::optional<QString> localId() const { return textValue(QStringLiteral("localId")); }
    void setLocalId(const std::optional<QString>& localId) { setTextValue(QStringLiteral("localId"), localId); }
    std::optional<QString> identifier() const { return textValue(QStringLiteral("identifier")); }
    void setIdentifier(const std::optional<QString>& identifier) { setTextValue(QStringLiteral("identifier"), identifier); }
    std::optional<QString> title() const { return textValue(QStringLiteral("title")); }
    void setTitle(const std::optional<QString>& title) { setTextValue(QStringLiteral("title"), title); }
    std::optional<QString> contentDescription() const { return textValue(QStringLiteral("contentDescription")); }
    void setContentDescription(const std::optional<QString>& text) { setTextValue(QStringLiteral("contentDescription"), text); }
    RobotModelList robots() const { return listedAs<RobotModelRecord>(QStringLiteral("robots")); }
    void setRobots(const RobotModelList& robots) { setListOf(QStringLiteral("robots"), robots); }
    qint64 favoriteCount() const { return integerValue(QStringLiteral("favoriteCount")); }
    void setFavoriteCount(qint64 count) { setValue(QStringLiteral("favoriteCount"), qlonglong(count)); }
    bool isPublic() const { return booleanValue(QStringLiteral("isPublic")); }
    void setIsPublic(bool isPublic) { setValue(QStringLiteral("isPublic"), isPublic); }
    bool vorinApproved() const { return booleanValue(QStringLiteral("vorinApproved")); }
    bool favorited() const { return booleanValue(QStringLiteral("favorited")); }
    void setFavorited(bool favorited) { setValue(QStringLiteral("favorited"), favorited); }
    bool byPartner() const { return booleanValue(QStringLiteral("byPartner")); }
    bool featured() const { return booleanValue(QStringLiteral("featured")); }
    void setFeatured(bool featured) { setValue(QStringLiteral("featured"), featured); }
    std::optional<QDateTime> createdDate() const { return dateValue(QStringLiteral("createdDate")); }
    void setCreatedDate(const std::optional<QDateTime>& date) { setDateValue(QStringLiteral("createdDate"), date); }
    std::optional<QDateTime> modifiedDate() const override { return dateValue(QStringLiteral("modifiedDate")); }
    void setModifiedDate(const std::optional<QDateTime>& date) { setDateValue(QStringLiteral("modifiedDate"), date); }
    std::optional<QString> displayName() const { return textValue(QStringLiteral("displayName")); }
    void setDisplayName(const std::optional<QString>& name) { setTextValue(QStringLiteral("displayName"), name); }
    std::optional<QString> ownerName() const { return textValue(QStringLiteral("ownerName")); }
    void setOwnerName(const std::optional<QString>& name) { setTextValue(QStringLiteral("ownerName"), name); }
    std::optional<QString> creator() const { return textValue(QStringLiteral("creator")); }
    void setCreator(const std::optional<QString>& name) { setTextValue(QStringLiteral("creator"), name); }
    std::optional<QString> userProfilePictureUrl() const { return textValue(QStringLiteral("userProfilePictureUrl")); }
    std::optional<QString> status() const { return textValue(QStringLiteral("status")); }
    void setStatus(const std::optional<QString>& status) { setTextValue(QStringLiteral("status"), status); }
    std::optional<QString> mediaType() const { return textValue(QStringLiteral("mediaType")); }
    void setMediaType(const std::optional<QString>& type) { setTextValue(QStringLiteral("mediaType"), type); }
    std::optional<QString> thumbnail() const { return textValue(QStringLiteral("thumbnail")); }
    void setThumbnail(const std::optional<QString>& address) { setTextValue(QStringLiteral("thumbnail"), address); }
    std::optional<QString> fullImage() const { return textValue(QStringLiteral("fullImage")); }
    void setFullImage(const std::optional<QString>& address) { setTextValue(QStringLiteral("fullImage"), address); }
    std::optional<QString> media() const { return textValue(QStringLiteral("media")); }
    void setMedia(const std::optional<QString>& address) { setTextValue(QStringLiteral("media"), address); }
    std::shared_ptr<LocalMediaInfoModel> localMedia() const { return linkedAs<LocalMediaInfoModel>(QStringLiteral("localMedia")); }
    void setLocalMedia(const std::shared_ptr<LocalMediaInfoModel>& media) { setLink(QStringLiteral("localMedia"), media); }
    std::optional<QString> programType() const { return textValue(QStringLiteral("programType")); }
    void setProgramType(const std::optional<QString>& word) { setTextValue(QStringLiteral("programType"), word); }
    std::optional<QString> youtubeId() const override { return textValue(QStringLiteral("youtubeId")); }

    ImageContainerList images() const { return memoryObjects<ImageContainerModel>(QStringLiteral("images")); }
    void setImages(const ImageContainerList& images) { setMemoryObjects(QStringLiteral("images"), images); }
    const std::shared_ptr<PHAssetInfo>& assetInfo() const { return assetInfo_; }
    void setAssetInfo(std::shared_ptr<PHAssetInfo> asset) { assetInfo_ = std::move(asset); }
    double currentPlaybackTime() const override { return currentPlaybackTime_; }
    void setCurrentPlaybackTime(double seconds) override { currentPlaybackTime_ = seconds; }

protected:
    // The stored fields of every content class, and its JSON key table.
    static QList<RecordProperty> contentProperties();
    static QList<JsonProperty> contentJsonProperties();
    // A content class of `properties`, with the service's dates.
    static JsonClass contentClass(const QString& name, QList<JsonProperty> properties);
    // Decodes into `model` and completes it (its robots).
    static void decodeInto(ContentModel& model, const QJsonValue& value);
    // After the mapper: an item without robots gets the classic robot.
    virtual void didDecode();

private:
    std::shared_ptr<PHAssetInfo> assetInfo_;
    double currentPlaybackTime_ = 0;
};

using ContentModelPtr = std::shared_ptr<ContentModel>;

}  // namespace kuldar
