#pragma once

#include "app/content/edits/UploadableModel.h"

namespace kuldar {

// The body of a media upload: the shared fields and "description" (left out when none).
class UploadableMediaModel : public UploadableModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }

    std::optional<QString> mediaDescription() const { return text(QStringLiteral("mediaDescription")); }
    void setMediaDescription(const std::optional<QString>& text) { setOptional(QStringLiteral("mediaDescription"), text); }
};

}  // namespace kuldar
