/*
 * Loads three filter catalogues side by side and keeps them for the filter dropdowns. Each load
 * belongs to a round shared by its three requests: a reply goes to its take method, which replaces
 * the catalogue, and then to settle, which counts the round down and moves the state. A catalogue
 * is replaced as soon as its own reply is read, even when another request of the round fails or a
 * newer round has begun.
 */
#include "app/content/filters/FilterManager.h"

#include "app/content/filters/FilterOptionsRequests.h"
#include "app/content/filters/GradeLevelAndLanguageFilterOptionsModel.h"
#include "app/platform/Error.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"

#include <QCollator>
#include <QLocale>
#include <QPromise>

#include <algorithm>

namespace kuldar {

namespace {

// Must equal the number of load calls in initializeFilterOptionsFromServer: a higher count would
// leave the future unfinished, a lower one would finish it before the last request.
constexpr int requestsPerRound = 3;

template <typename T>
void sortByDisplayName(QList<std::shared_ptr<T>>& list) {
    // Compares by character code, so "Z" comes before "a"; entries without a name count as empty
    // and come first, and equal names keep the service's order.
    std::stable_sort(list.begin(), list.end(), [](const std::shared_ptr<T>& left, const std::shared_ptr<T>& right) {
        return left->displayName().value_or(QString()) < right->displayName().value_or(QString());
    });
}

}  // namespace

// One load of the three catalogues.
struct FilterManager::Round {
    int number = 0;
    int pending = requestsPerRound;
    bool failed = false;
    QPromise<void> done;
};

FilterManager& FilterManager::sharedInstance() {
    static FilterManager manager;
    return manager;
}

void FilterManager::takeActivityOptions(const ActivityOptionsModel& options) {
    const auto both = options.gradeLevelsAndLanguages();
    const auto scale = both ? both->gradeLevels() : nullptr;
    if (scale && !scale->displayNames().isEmpty()) gradeLevels_ = scale;
}

QFuture<void> FilterManager::initializeFilterOptionsFromServer() {
    if (state_ != NotLoaded || !requests_ || !requests_->isOnline()) return Futures::ready();
    state_ = Loading;
    // The handlers share ownership of the round, which keeps its promise alive after this method
    // returns.
    auto round = std::make_shared<Round>();
    round->number = ++rounds_;
    round->done.start();
    QFuture<void> settled = round->done.future();
    load(requests_->get(jurisdictionsPath), [this](const QJsonValue& reply) { takeJurisdictions(reply); }, round);
    load(requests_->get(themeTagsPath), [this](const QJsonValue& reply) { takeTags(reply); }, round);
    load(requests_->optionsOnVersion2(activityOptionsPath), [this](const QJsonValue& reply) { takeOptions(reply); }, round);
    return settled;
}

void FilterManager::load(QFuture<QJsonValue> reply, std::function<void(const QJsonValue&)> take, const std::shared_ptr<Round>& round) {
    // A failed request, a reply that does not read and a request cut off alike.
    Futures::handleToEnd(
        reply, this,
        [this, take = std::move(take), round](const QJsonValue& value) {
            // Must come before settle: if reading the reply throws, success must not be reported.
            take(value);
            settle(*round, true);
        },
        [this, round](const Error&) { settle(*round, false); });
}

// Only the latest round moves the flag: a round the shell has restarted since (an environment
// change) ends without a say.
void FilterManager::settle(Round& round, bool succeeded) {
    const bool latest = round.number == rounds_;
    if (!succeeded && !round.failed) {
        // The first failure frees the state at once, so a new round may start while this one still
        // has requests out. The mark also stops a later success in this round from setting Loaded.
        round.failed = true;
        if (latest) state_ = NotLoaded;
    }
    if (--round.pending > 0) return;
    if (!round.failed && latest) state_ = Loaded;
    round.done.finish();
}

void FilterManager::takeJurisdictions(const QJsonValue& reply) {
    // Read and sorted in a local list, so the old catalogue stays if reading throws.
    QList<std::shared_ptr<JurisdictionFilterOptionModel>> list = JurisdictionFilterOptionModel::listFromJson(reply);
    sortByDisplayName(list);
    jurisdictions_ = std::move(list);
}

void FilterManager::takeTags(const QJsonValue& reply) {
    QList<std::shared_ptr<TagFilterOptionModel>> list = TagFilterOptionModel::listFromJson(reply);
    // Tags are ordered by value under the default locale's rules, ignoring case, unlike the other
    // two lists.
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(), [&](const auto& left, const auto& right) {
        return collator.compare(left->value().value_or(QString()), right->value().value_or(QString())) < 0;
    });
    tags_ = std::move(list);
}

void FilterManager::takeOptions(const QJsonValue& reply) {
    const std::shared_ptr<ActivityOptionsModel> options = ActivityOptionsModel::fromJson(reply);
    const auto both = options ? options->gradeLevelsAndLanguages() : nullptr;
    // Without the nested object the languages become empty, while the grade scale in force stays.
    QList<std::shared_ptr<LanguageFilterOptionModel>> list = both ? both->languages() : QList<std::shared_ptr<LanguageFilterOptionModel>>();
    sortByDisplayName(list);
    languages_ = std::move(list);
    if (options) takeActivityOptions(*options);
}

}  // namespace kuldar
