#pragma once

#include "app/content/records/RobotModelRecord.h"

#include <QDateTime>

namespace kuldar {

// Who made a content item and for which robots: what content cards and detail screens read.
class ContentCreator {
public:
    virtual ~ContentCreator() = default;
    virtual std::optional<QString> creatorName() const = 0;
    virtual std::optional<QString> creatorImageUrl() const = 0;
    virtual RobotModelList compatibleRobots() const = 0;
    virtual std::optional<QDateTime> modifiedDate() const = 0;
};

// The pictures of a content item, small and full size.
class MediaDetails {
public:
    virtual ~MediaDetails() = default;
    virtual std::optional<QString> thumbnailUrl() const = 0;
    virtual std::optional<QString> fullSizeMediaUrl() const = 0;
};

}  // namespace kuldar
