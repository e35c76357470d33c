#pragma once

#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/TypedStoreRecord.h"

namespace kuldar {

// A media item of the device attached to a stored content item: its address as text, its local
// identifier and its kind (1 image, 2 video). No primary key.
class LocalMediaInfoModel : public TypedStoreRecord {
public:
    static const RecordClassPtr& storedClass();

    explicit LocalMediaInfoModel(RecordClassPtr recordClass = storedClass()) : TypedStoreRecord(std::move(recordClass)) {}
    static std::shared_ptr<LocalMediaInfoModel> initWithPath(const QString& path, const QString& assetId, int mediaType);
    static std::shared_ptr<LocalMediaInfoModel> localMediaInfoFrom(const PHAssetInfo& asset);

    std::optional<QString> path() const { return textValue(QStringLiteral("path")); }
    std::optional<QString> assetId() const { return textValue(QStringLiteral("assetId")); }
    qint64 type() const { return integerValue(QStringLiteral("type")); }
};

}  // namespace kuldar
