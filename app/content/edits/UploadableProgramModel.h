#pragma once

#include "app/content/models/BaseModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/ProgramFileModel.h"

#include <QJsonObject>
#include <QList>

#include <optional>

namespace kuldar {

// The body of a program's upload: the texts, flags and robots sent as JSON ("title",
// "description", "public", "robots", "virtual_env"), and beside them what goes into the
// multipart body (the program file, the media chosen on the device, the address of media on
// the web) and the program's identifier, none of which is written to JSON.
class UploadableProgramModel : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    QJsonObject toJson() const;

    std::optional<QString> title() const { return text(QStringLiteral("title")); }
    void setTitle(const std::optional<QString>& title) { setOptional(QStringLiteral("title"), title); }
    std::optional<QString> programDescription() const { return text(QStringLiteral("programDescription")); }
    void setProgramDescription(const std::optional<QString>& text) { setOptional(QStringLiteral("programDescription"), text); }
    bool isPublic() const { return boolean(QStringLiteral("isPublic")); }
    void setIsPublic(bool isPublic) { setJsonValue(QStringLiteral("isPublic"), isPublic); }
    bool virtualEnv() const { return boolean(QStringLiteral("virtualEnv")); }
    void setVirtualEnv(bool virtualEnv) { setJsonValue(QStringLiteral("virtualEnv"), virtualEnv); }
    // The robots' service identifiers, in order.
    QList<qint64> robots() const;
    void setRobots(const QList<qint64>& robots);

    const std::optional<QString>& identifier() const { return identifier_; }
    void setIdentifier(const std::optional<QString>& identifier) { identifier_ = identifier; }
    const std::shared_ptr<PHAssetInfo>& assetInfo() const { return assetInfo_; }
    void setAssetInfo(std::shared_ptr<PHAssetInfo> assetInfo) { assetInfo_ = std::move(assetInfo); }
    const ProgramFileModelPtr& programFile() const { return programFile_; }
    void setProgramFile(ProgramFileModelPtr file) { programFile_ = std::move(file); }
    // The address of media on the web that the program shows ("ext_media_url").
    const std::optional<QString>& media() const { return media_; }
    void setMedia(const std::optional<QString>& media) { media_ = media; }

private:
    std::optional<QString> identifier_;
    std::shared_ptr<PHAssetInfo> assetInfo_;
    ProgramFileModelPtr programFile_;
    std::optional<QString> media_;
};

using UploadableProgramModelPtr = std::shared_ptr<UploadableProgramModel>;

}  // namespace kuldar
