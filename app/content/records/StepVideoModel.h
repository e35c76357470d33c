#pragma once

#include "app/content/records/YoutubePlayable.h"
#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

#include <QImage>

namespace kuldar {

// A video of a step: its id on the video-sharing service, or the address of a video file the
// service keeps itself ("url"), and its preview picture's address (over https once read, as the
// file's). The preview picture and the playback position are set by the screens.
class StepVideoModel : public JsonObject, public YoutubePlayable {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<StepVideoModel> fromJson(const QJsonObject& object);

    std::optional<QString> youtubeId() const override { return text(QStringLiteral("youtubeId")); }
    std::optional<QString> preview() const { return text(QStringLiteral("preview")); }
    std::optional<QString> url() const { return text(QStringLiteral("url")); }
    double currentPlaybackTime() const override { return number(QStringLiteral("currentPlaybackTime")).value_or(0); }
    void setCurrentPlaybackTime(double seconds) override { setJsonValue(QStringLiteral("currentPlaybackTime"), seconds); }
    const std::optional<QImage>& previewImage() const { return previewImage_; }
    void setPreviewImage(std::optional<QImage> image) { previewImage_ = std::move(image); }

private:
    std::optional<QImage> previewImage_;
};

}  // namespace kuldar
