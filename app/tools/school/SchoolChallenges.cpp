/*
 * Keeps a learner's work on an activity as one stored record and derives its reply links and
 * progress. Every new record is made by the get-or-start path, which looks for an existing one
 * first, so starting all of a learner's assignments can be repeated without duplicates. Whether
 * work counts as assigned or self-chosen is settled once, at creation, from the learner's classes.
 * Progress is counted from the stored answers on each call, not read from the record.
 */
#include "app/tools/school/SchoolChallenges.h"

#include "app/tools/school/SchoolPeople.h"

#include <QJsonArray>

#include <algorithm>

namespace kuldar::SchoolChallenges {

QString dateText(const QDateTime& when) { return when.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

std::optional<QJsonObject> challengeOf(SchoolStore& store, const QString& learnerId, const QString& activityId) {
    const QJsonArray found = store.list(kind, learnerId, activityId);
    if (found.isEmpty()) return std::nullopt;
    return found.first().toObject();
}

namespace {

// Whether the assignment reaches the learner through one of their classes.
bool reaches(const QJsonObject& assignment, const QList<QJsonObject>& classes, const QString& learnerId) {
    // Exclusion beats membership: a learner listed here is not reached even when their class was
    // given the activity.
    if (assignment.value(QStringLiteral("excluded")).toArray().contains(learnerId)) return false;
    const QJsonArray assigned = assignment.value(QStringLiteral("classes")).toArray();
    // One shared class is enough; a learner without classes is never reached, as any_of is false
    // on an empty list.
    return std::any_of(classes.begin(), classes.end(),
                       [&](const QJsonObject& found) { return assigned.contains(found.value(QStringLiteral("id"))); });
}

std::optional<QString> assignmentFor(SchoolStore& store, const QString& learnerId, const QString& activityId) {
    const QList<QJsonObject> classes = SchoolPeople::classesOfLearner(store, learnerId);
    // The first assignment that reaches the learner, in the store's order, is taken; later ones
    // for the same activity are ignored.
    for (const QJsonValue& entry : store.list(QStringLiteral("assignment"), std::nullopt, activityId))
        if (reaches(entry.toObject(), classes, learnerId)) return entry.toObject().value(QStringLiteral("id")).toString();
    return std::nullopt;
}

}  // namespace

QJsonObject getOrStart(SchoolStore& store, const QString& learnerId, const QJsonObject& activity, const QDateTime& now) {
    const QString activityId = activity.value(QStringLiteral("id")).toString();
    // An existing challenge comes back unchanged, so its progress is not reset. An assignment
    // given afterwards does not alter its "is_myself" or "assignment_id" either.
    if (auto existing = challengeOf(store, learnerId, activityId)) return *existing;
    const std::optional<QString> assignment = assignmentFor(store, learnerId, activityId);
    // Name, description and images are copied, so later edits of the activity do not reach a
    // challenge already started. "is_myself" and "assignment_id" must agree: a found assignment
    // gives false and its id, none gives true and an empty string.
    const QJsonObject challenge{{QStringLiteral("name"), activity.value(QStringLiteral("name"))},
                                {QStringLiteral("description"), activity.value(QStringLiteral("description"))},
                                {QStringLiteral("progression"), 0},
                                {QStringLiteral("modified"), dateText(now)},
                                {QStringLiteral("approved"), QJsonValue::Null},
                                {QStringLiteral("is_myself"), !assignment},
                                {QStringLiteral("assignment_id"), assignment.value_or(QString())},
                                {QStringLiteral("like_count"), 0},
                                {QStringLiteral("images"), activity.value(QStringLiteral("images"))},
                                {QStringLiteral("activity_id"), activityId},
                                {QStringLiteral("program_id"), QString()}};
    // The local object has no "id", so callers get the record the store answers with; reply() and
    // progressionOf() both read the id from it.
    return store.put(kind, store.nextId(QStringLiteral("c")), learnerId, activityId, challenge);
}

void startAssigned(SchoolStore& store, const QString& learnerId, const QDateTime& now) {
    const QList<QJsonObject> classes = SchoolPeople::classesOfLearner(store, learnerId);
    for (const QJsonValue& entry : store.list(QStringLiteral("assignment"))) {
        const QJsonObject assignment = entry.toObject();
        if (!reaches(assignment, classes, learnerId)) continue;
        // An assignment whose activity is not in the store is skipped, and the remaining ones
        // still start.
        if (const auto activity = store.get(QStringLiteral("activity"), assignment.value(QStringLiteral("activity")).toString()))
            getOrStart(store, learnerId, *activity, now);
    }
}

// Works on a copy, so the links never enter the stored record. For activity "a3" the steps link
// reads "{{base}}api/v1/activities/a3/steps/": the marker stays in the text, and as no slash
// follows it, its replacement has to end in one.
QJsonObject reply(const QJsonObject& challenge) {
    QJsonObject answer = challenge;
    const QString id = challenge.value(QStringLiteral("id")).toString();
    const QString activity = challenge.value(QStringLiteral("activity_id")).toString();
    answer.insert(QStringLiteral("activities"),
                  QJsonArray{QJsonObject{{QStringLiteral("activity_id"), activity},
                                         {QStringLiteral("public_activity_id"), activity},
                                         {QStringLiteral("activity_url"), QStringLiteral("{{base}}api/v1/activities/%1/").arg(activity)},
                                         {QStringLiteral("answers_url"), QStringLiteral("{{base}}api/v1/challenges/%1/answers/").arg(id)},
                                         {QStringLiteral("steps_url"), QStringLiteral("{{base}}api/v1/activities/%1/steps/").arg(activity)},
                                         {QStringLiteral("order"), 0}}});
    return answer;
}

QJsonArray answersOf(SchoolStore& store, const QString& challengeId) {
    // Answers are filed under their challenge's id, in the place where challenges carry their
    // activity's id. No learner is given, as the challenge already belongs to one.
    QJsonArray found = store.list(answerKind, std::nullopt, challengeId);
    return found;
}

int progressionOf(SchoolStore& store, const QJsonObject& challenge) {
    const std::optional<QJsonObject> activity = store.get(QStringLiteral("activity"), challenge.value(QStringLiteral("activity_id")).toString());
    const qsizetype steps = activity ? activity->value(QStringLiteral("steps")).toArray().size() : 0;
    // An activity that is missing or has no steps counts as no progress, which also keeps the
    // division below from dividing by zero.
    if (steps == 0) return 0;
    int answered = 0;
    // An answer record with empty text does not count as answered.
    for (const QJsonValue& answer : answersOf(store, challenge.value(QStringLiteral("id")).toString()))
        if (!answer.toObject().value(QStringLiteral("answer")).toString().isEmpty()) ++answered;
    // Integer division rounds down: 2 answers on 3 steps give 66. The cap matters when there are
    // more answers than steps: 4 on 3 would give 133.
    return int(std::min<qsizetype>(100, answered * 100 / steps));
}

}  // namespace kuldar::SchoolChallenges
