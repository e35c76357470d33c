#pragma once

#include "app/content/models/BaseModel.h"
#include "app/content/records/PHAssetInfo.h"

#include <QJsonObject>
#include <QList>

#include <memory>
#include <optional>

namespace kuldar {

// What the bodies of program and media uploads share: "title" (left out when none), "public" and
// "robots" (the robots' service identifiers, in order) in the JSON, and beside it the media chosen
// on the device, which is never written to JSON.
class UploadableModel : public BaseModel {
public:
    QJsonObject toJson() const;

    std::optional<QString> title() const { return text(QStringLiteral("title")); }
    void setTitle(const std::optional<QString>& title) { setOptional(QStringLiteral("title"), title); }
    bool isPublic() const { return boolean(QStringLiteral("isPublic")); }
    void setIsPublic(bool isPublic) { setJsonValue(QStringLiteral("isPublic"), isPublic); }
    QList<qint64> robots() const;
    void setRobots(const QList<qint64>& robots);

    const std::shared_ptr<PHAssetInfo>& assetInfo() const { return assetInfo_; }
    void setAssetInfo(std::shared_ptr<PHAssetInfo> assetInfo) { assetInfo_ = std::move(assetInfo); }

protected:
    // A body's class: the shared properties, then its own.
    static JsonClass describedClass(const QString& name, const QList<JsonProperty>& own);

private:
    std::shared_ptr<PHAssetInfo> assetInfo_;
};

}  // namespace kuldar
