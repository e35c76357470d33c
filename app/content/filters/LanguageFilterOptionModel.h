#pragma once

#include "app/content/filters/DisplayNameValueModel.h"

namespace kuldar {

// A language of the activities: its "value" and "name".
class LanguageFilterOptionModel : public DisplayNameValueModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
};

}  // namespace kuldar
