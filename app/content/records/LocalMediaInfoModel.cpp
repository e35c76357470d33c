/*
 * Declares the stored fields of an attached media item and fills new records from an asset. The
 * field names must stay the same in the declaration, the setters and the header's getters, since
 * they are matched as text.
 */
#include "app/content/records/LocalMediaInfoModel.h"

#include "app/content/records/RecordFields.h"

namespace kuldar {

const RecordClassPtr& LocalMediaInfoModel::storedClass() {
    using namespace RecordFields;
    static const RecordClassPtr declared = RecordClass::declare<LocalMediaInfoModel>(
        {QStringLiteral("LocalMediaInfoModel"), {text(QStringLiteral("path")), text(QStringLiteral("assetId")), integer(QStringLiteral("type"))}});
    return declared;
}

std::shared_ptr<LocalMediaInfoModel> LocalMediaInfoModel::initWithPath(const QString& path, const QString& assetId, int mediaType) {
    auto media = std::make_shared<LocalMediaInfoModel>();
    media->setTextValue(QStringLiteral("path"), path);
    media->setTextValue(QStringLiteral("assetId"), assetId);
    media->setValue(QStringLiteral("type"), qlonglong(mediaType));
    return media;
}

std::shared_ptr<LocalMediaInfoModel> LocalMediaInfoModel::localMediaInfoFrom(const PHAssetInfo& asset) {
    return initWithPath(asset.mediaUrl().toString(), asset.localAssetId(), asset.mediaType());
}

}  // namespace kuldar
