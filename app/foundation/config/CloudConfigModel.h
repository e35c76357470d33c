#pragma once

#include "app/foundation/config/CloudConfigParts.h"

#include <QJsonValue>
#include <QList>

#include <optional>

namespace kuldar {

// The cloud configuration: a small JSON document the maker changes without a release (newest
// application version, longest video, LED-matrix animation limits, home page categories, service
// API version). Unknown keys are ignored; a missing key, or one of another type, leaves its field
// at zero or empty.
struct CloudConfigModel {
    std::optional<VersionModel> version;    // "version"
    quint32 videoLength = 0;                // "video_length", minutes
    quint32 matrixAnimTotalFrameLimit = 0;  // "matrix_anim_total_frame_limit"
    quint32 matrixAnimFrameLimit = 0;       // "matrix_anim_frame_limit"
    QList<CorvaneCategoryModel> categories; // "corvane"
    std::optional<PlatformModel> platform;  // "platform"

    // None when `document` is not a JSON object.
    static std::optional<CloudConfigModel> fromJson(const QJsonValue& document);

    friend bool operator==(const CloudConfigModel&, const CloudConfigModel&) = default;
};

}  // namespace kuldar
