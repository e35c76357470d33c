#pragma once

#include "app/content/models/BaseModel.h"
#include "app/content/records/PHAssetInfo.h"

#include <QJsonObject>
#include <QList>

#include <optional>

namespace kuldar {

// The body of a media upload: "title" and "description" (left out when none), "robots" (the
// robots' service identifiers) and "public"; the media itself, chosen on the device, is never
// written to JSON.
class UploadableMediaModel : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    QJsonObject toJson() const;

    std::optional<QString> title() const { return text(QStringLiteral("title")); }
    void setTitle(const std::optional<QString>& title) { setOptional(QStringLiteral("title"), title); }
    std::optional<QString> mediaDescription() const { return text(QStringLiteral("mediaDescription")); }
    void setMediaDescription(const std::optional<QString>& text) { setOptional(QStringLiteral("mediaDescription"), text); }
    bool isPublic() const { return boolean(QStringLiteral("isPublic")); }
    void setIsPublic(bool isPublic) { setJsonValue(QStringLiteral("isPublic"), isPublic); }
    QList<qint64> robots() const;
    void setRobots(const QList<qint64>& robots);

    const std::shared_ptr<PHAssetInfo>& assetInfo() const { return assetInfo_; }
    void setAssetInfo(std::shared_ptr<PHAssetInfo> assetInfo) { assetInfo_ = std::move(assetInfo); }

private:
    std::shared_ptr<PHAssetInfo> assetInfo_;
};

}  // namespace kuldar
