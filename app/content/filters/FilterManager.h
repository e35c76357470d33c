#pragma once

#include "app/content/filters/ActivityOptionsModel.h"
#include "app/content/filters/GradeLevelsFilterOptionsModel.h"
#include "app/content/filters/JurisdictionFilterOptionModel.h"
#include "app/content/filters/LanguageFilterOptionModel.h"
#include "app/content/filters/TagFilterOptionModel.h"

#include <QList>

#include <memory>

namespace kuldar {

// The keeper of the list screens' filter catalogues; so far the grade scale in force: the default
// scale until the service's activity options bring a scale with names. Made by the start-up
// chain. Main thread.
class FilterManager {
public:
    static FilterManager& sharedInstance();

    FilterManager() : gradeLevels_(GradeLevelsFilterOptionsModel::defaultGradeLevels()) {}

    const std::shared_ptr<GradeLevelsFilterOptionsModel>& gradeLevels() const { return gradeLevels_; }
    // Takes the options' grade scale when it names at least one grade; otherwise the scale in
    // force stays.
    void takeActivityOptions(const ActivityOptionsModel& options);

    // The standards jurisdictions and theme tags the dropdowns offer; empty until loaded.
    const QList<std::shared_ptr<JurisdictionFilterOptionModel>>& jurisdictions() const { return jurisdictions_; }
    void setJurisdictions(QList<std::shared_ptr<JurisdictionFilterOptionModel>> list) { jurisdictions_ = std::move(list); }
    const QList<std::shared_ptr<TagFilterOptionModel>>& tags() const { return tags_; }
    void setTags(QList<std::shared_ptr<TagFilterOptionModel>> list) { tags_ = std::move(list); }
    const QList<std::shared_ptr<LanguageFilterOptionModel>>& languages() const { return languages_; }
    void setLanguages(QList<std::shared_ptr<LanguageFilterOptionModel>> list) { languages_ = std::move(list); }
    // 0 not loaded, 1 loading, 2 loaded.
    qint64 filterOptionsInitializationState() const { return state_; }
    void setFilterOptionsInitializationState(qint64 state) { state_ = state; }
    void setGradeLevels(std::shared_ptr<GradeLevelsFilterOptionsModel> table) { gradeLevels_ = std::move(table); }

private:
    std::shared_ptr<GradeLevelsFilterOptionsModel> gradeLevels_;
    QList<std::shared_ptr<JurisdictionFilterOptionModel>> jurisdictions_;
    QList<std::shared_ptr<TagFilterOptionModel>> tags_;
    QList<std::shared_ptr<LanguageFilterOptionModel>> languages_;
    qint64 state_ = 0;
};

}  // namespace kuldar
