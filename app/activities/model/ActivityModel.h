#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/content/records/StepModel.h"

#include <memory>
#include <optional>

namespace kuldar {

// One activity (lesson) as the program screen reads it: its identifier, name, ordered steps and
// the program it starts from. Held in memory only. The least of the activity record, until the
// activities subsystem brings the record the service's replies are read into.
class ActivityModel {
public:
    std::optional<QString> identifier() const { return identifier_; }
    void setIdentifier(std::optional<QString> identifier) { identifier_ = std::move(identifier); }
    std::optional<QString> name() const { return name_; }
    void setName(std::optional<QString> name) { name_ = std::move(name); }
    // Ordered by the steps' `order`.
    const StepList& steps() const { return steps_; }
    void setSteps(StepList steps) { steps_ = std::move(steps); }
    ProgramModelPtr defaultProgram() const { return defaultProgram_; }
    void setDefaultProgram(ProgramModelPtr program) { defaultProgram_ = std::move(program); }

private:
    std::optional<QString> identifier_;
    std::optional<QString> name_;
    StepList steps_;
    ProgramModelPtr defaultProgram_;
};

using ActivityModelPtr = std::shared_ptr<ActivityModel>;

}  // namespace kuldar
