#pragma once

#include "app/content/filters/DisplayNameValueModel.h"

namespace kuldar {

// A learning-standard jurisdiction: its "id" and "abbreviation" (its own "displayName", if the
// service sends one, is not read).
class JurisdictionFilterOptionModel : public DisplayNameValueModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a reply that is no array of objects.
    static QList<std::shared_ptr<JurisdictionFilterOptionModel>> listFromJson(const QJsonValue& reply);
};

}  // namespace kuldar
