#pragma once

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/models/PageableModel.h"

namespace kuldar {

// The pages of the user's challenges loaded so far: their challenges in order and the address of
// the next page. A loaded list is never changed: each page makes a new container. The challenges
// are records of the store, read by their own reader, so the container holds them itself.
class ChallengeContainerModel : public PageableModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a page that does not map (results that are no list of
    // challenge objects included).
    static std::shared_ptr<ChallengeContainerModel> fromJson(const QJsonValue& value);
    // What was loaded followed by the page, with the page's next address.
    static std::shared_ptr<ChallengeContainerModel> appending(const ChallengeContainerModel& loaded, const ChallengeContainerModel& page);

    const QList<std::shared_ptr<ChallengeModel>>& results() const { return results_; }
    void setResults(QList<std::shared_ptr<ChallengeModel>> results) { results_ = std::move(results); }

protected:
    // Reads the page's fields, and its challenges from `resultsKey`.
    void read(const QJsonValue& value, const QString& resultsKey);

private:
    QList<std::shared_ptr<ChallengeModel>> results_;
};

using ChallengeContainerPtr = std::shared_ptr<ChallengeContainerModel>;

}  // namespace kuldar
