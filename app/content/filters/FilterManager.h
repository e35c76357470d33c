#pragma once

#include "app/content/filters/ActivityOptionsModel.h"
#include "app/content/filters/GradeLevelsFilterOptionsModel.h"
#include "app/content/filters/JurisdictionFilterOptionModel.h"
#include "app/content/filters/LanguageFilterOptionModel.h"
#include "app/content/filters/TagFilterOptionModel.h"

#include <QFuture>
#include <QJsonValue>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

namespace kuldar {

class FilterOptionsRequests;

// The keeper of the list screens' filter catalogues: the standards jurisdictions, the theme tags,
// the languages and the grade scale in force (the default scale until the service's activity
// options bring a scale with names), loaded from the service with a three-state flag. Made by
// the start-up chain. Main thread: the flag alone keeps loads from overlapping.
class FilterManager : public QObject {
    Q_OBJECT
public:
    enum State : qint64 { NotLoaded = 0, Loading = 1, Loaded = 2 };
    static inline const QString jurisdictionsPath = QStringLiteral("quev-standards/jurisdictions/");
    static inline const QString themeTagsPath = QStringLiteral("activities/theme_tags/");
    static inline const QString activityOptionsPath = QStringLiteral("activities/");

    static FilterManager& sharedInstance();

    FilterManager() : gradeLevels_(GradeLevelsFilterOptionsModel::defaultGradeLevels()) {}

    // Not owned; none sends nothing. The application installs requests over the content service.
    void setRequests(FilterOptionsRequests* requests) { requests_ = requests; }
    // Not loaded and online: the three catalogues at once; all loaded gives state 2, any failure
    // state 0 (catalogues already replaced stay). Otherwise settled at once, nothing sent. The
    // future settles when the requests have; it carries nothing and never fails.
    QFuture<void> initializeFilterOptionsFromServer();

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
    struct Round;
    void load(QFuture<QJsonValue> reply, std::function<void(const QJsonValue&)> take, const std::shared_ptr<Round>& round);
    void settle(Round& round, bool succeeded);
    void takeJurisdictions(const QJsonValue& reply);
    void takeTags(const QJsonValue& reply);
    void takeOptions(const QJsonValue& reply);

    FilterOptionsRequests* requests_ = nullptr;
    int rounds_ = 0;
    std::shared_ptr<GradeLevelsFilterOptionsModel> gradeLevels_;
    QList<std::shared_ptr<JurisdictionFilterOptionModel>> jurisdictions_;
    QList<std::shared_ptr<TagFilterOptionModel>> tags_;
    QList<std::shared_ptr<LanguageFilterOptionModel>> languages_;
    qint64 state_ = 0;
};

}  // namespace kuldar
