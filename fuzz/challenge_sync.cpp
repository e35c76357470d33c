// The challenge sync reads the user's challenges from the service: pages of challenges and the
// challenges themselves. Any bytes are read without crashing, as the mapper's error or as
// challenges that keep the reading rules: texts only from texts, one link per entry of
// "activities", the first picture's address as media, dates only in the service's one form (in
// UTC, written back as they came), one challenge per entry of a page, and pages that join in order.
#include "app/content/ChallengeContainerModel.h"
#include "app/content/challenges/ChallengeModel.h"
#include "fuzz/ServiceAnswerFuzz.h"

#include <QTimeZone>

namespace {

using kuldar::fuzz::check;
using kuldar::fuzz::tryReading;

void checkDate(const std::optional<QDateTime>& date, const QJsonValue& sent) {
    if (!date) return;
    check(date->timeZone() == QTimeZone::utc(), "a challenge's date is in UTC");
    check(date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) == sent.toString(), "a challenge's date reads as the service wrote it");
}

void checkChallenge(const kuldar::ChallengeModel& challenge, const QJsonObject& sent) {
    check(challenge.identifier().has_value() == sent.value(QStringLiteral("id")).isString(), "only a text is an identifier");
    check(challenge.name().has_value() == sent.value(QStringLiteral("name")).isString(), "only a text is a name");
    check(challenge.activities().size() == sent.value(QStringLiteral("activities")).toArray().size(), "one link per listed activity");
    const QJsonArray pictures = sent.value(QStringLiteral("images")).toArray();
    check(challenge.images().size() == pictures.size(), "one picture per listed image");
    if (!pictures.isEmpty()) {
        const QJsonValue first = pictures.first().toObject().value(QStringLiteral("regular")).toObject().value(QStringLiteral("url"));
        check(challenge.media() == (first.isString() ? std::optional<QString>(first.toString()) : std::nullopt),
              "the first picture's address is the media");
    }
    checkDate(challenge.approvedDate(), sent.value(QStringLiteral("approved")));
    checkDate(challenge.modifiedDate(), sent.value(QStringLiteral("modified")));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QJsonValue reply = kuldar::fuzz::answerOf(data, size);
    tryReading([&] { checkChallenge(*kuldar::ChallengeModel::fromJson(reply), reply.toObject()); });
    tryReading([&] {
        const auto page = kuldar::ChallengeContainerModel::fromJson(reply);
        const QJsonArray listed = reply.toObject().value(QStringLiteral("results")).toArray();
        check(page->results().size() == listed.size(), "one challenge per entry of the page");
        for (qsizetype i = 0; i < listed.size(); ++i) checkChallenge(*page->results().at(i), listed.at(i).toObject());
        const auto joined = kuldar::ChallengeContainerModel::appending(*page, *page);
        check(joined->results().size() == 2 * listed.size() && joined->next() == page->next(), "pages join in order, with the last one's next");
    });
    return 0;
}
