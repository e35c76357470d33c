/*
 * Answers a teacher's requests about classes and assignments, and a learner's request to share a
 * program with a class. An assignment is one stored record, owned by the teacher who made it, that
 * names an activity, its class ids and, once someone has been withdrawn, the excluded learners.
 * Progress is not kept in it: the list works it out anew from each learner's challenge. Both
 * cancelling handlers load the record through ownAssignment(), change their copy and hand it to
 * keep(), which writes it back or drops it. The handlers use call.user without a check, so their
 * routes have to stay behind Access::SignedIn.
 */
#include "app/tools/school/ClassRoutes.h"

#include "app/tools/school/SchoolCall.h"
#include "app/tools/school/SchoolChallenges.h"
#include "app/tools/school/SchoolPeople.h"
#include "app/tools/school/SchoolPrograms.h"
#include "app/tools/school/SchoolReplies.h"
#include "app/tools/school/SchoolRouter.h"
#include "app/tools/school/SimulatedSchool.h"

#include <QJsonArray>

#include <variant>

namespace kuldar {

namespace {

using Access = SchoolRouter::Access;
// The store kind under which assignments are written, read, listed and removed; all the handlers
// have to use the same one to find each other's records.
const QString assignmentKind = QStringLiteral("assignment");

ServiceReply json(const QJsonValue& value, int status = 200) { return ServiceReply::json(value, status); }

// A class's members as the assignment rows name them, so the teacher's list of a class shows
// who is in it before anything is assigned.
QJsonArray membersOf(SchoolCall& call, const QJsonObject& schoolClass) {
    // A student id without an account still gets a row, with the id as its username and an empty
    // avatar, so the list keeps the length of the class.
    QJsonArray members;
    for (const QJsonValue& learnerId : schoolClass.value(QStringLiteral("students")).toArray()) {
        const std::optional<SchoolAccount> learner = call.store().account(learnerId.toString());
        members.append(QJsonObject{{QStringLiteral("id"), learnerId},
                                   {QStringLiteral("username"), learner ? SchoolPeople::displayName(*learner) : learnerId.toString()},
                                   {QStringLiteral("avatar"), learner ? learner->profile.value(QStringLiteral("image_url")) : QJsonValue(QString())}});
    }
    return members;
}

ServiceReply classes(SchoolCall& call) {
    QJsonArray rows;
    // The caller's id alone decides which classes are listed; someone without classes gets a page
    // with no rows, not an error.
    for (const QJsonValue& entry : SchoolPeople::classesOf(call.store(), call.user->id)) {
        const QJsonObject found = entry.toObject();
        // A class record that says nothing about "active" counts as active. The members are looked
        // up on each request, so a changed display name or avatar shows at once.
        rows.append(QJsonObject{{QStringLiteral("id"), found.value(QStringLiteral("id"))},
                                {QStringLiteral("name"), found.value(QStringLiteral("name"))},
                                {QStringLiteral("active"), found.value(QStringLiteral("active")).toBool(true)},
                                {QStringLiteral("class_code"), found.value(QStringLiteral("class_code"))},
                                {QStringLiteral("students"), membersOf(call, found)}});
    }
    return json(SchoolReplies::page(call, rows));
}

// Checks the activity and then each chosen class before it stores anything, so one bad class
// refuses the whole request and no half-made assignment is left behind.
ServiceReply assign(SchoolCall& call) {
    const QString activityId = call.segment(QStringLiteral("activity"));
    const std::optional<QJsonObject> activity = call.store().get(QStringLiteral("activity"), activityId);
    if (!activity) return SchoolReplies::error(404, 96, QStringLiteral("This activity has been deleted."));
    const QJsonValue chosen = call.field(QStringLiteral("classes"));
    if (!chosen.isArray() || chosen.toArray().isEmpty()) return SchoolReplies::missingField(QStringLiteral("classes"));
    QJsonArray classIds;
    for (const QJsonValue& id : chosen.toArray()) {
        // Clients may send ids as JSON numbers or as strings: 12 and "12" both become "12". The
        // text form is what the store is asked for and what cancelForClass() later compares with
        // the path.
        const QString classId = id.isDouble() ? QString::number(id.toInteger()) : id.toString();
        const std::optional<QJsonObject> found = call.store().get(QStringLiteral("class"), classId);
        if (!found) return SchoolReplies::error(404, 37, QStringLiteral("Class not found."));
        // Another teacher's class gives 403, while an unknown one has already given 404 above.
        if (found->value(QStringLiteral("teacher")).toString() != call.user->id) return SchoolReplies::forbidden();
        if (found->value(QStringLiteral("students")).toArray().isEmpty())
            return SchoolReplies::error(400, 105, QStringLiteral("The class has no students."));
        classIds.append(classId);
    }
    // The time comes from the school's own clock, not the machine's, so records follow whatever
    // time the simulation runs on.
    const QJsonObject assignment{{QStringLiteral("activity"), activityId}, {QStringLiteral("classes"), classIds},
                                 {QStringLiteral("created"), SchoolChallenges::dateText(call.school.now())}};
    // The caller becomes the owner, which is what assignments() lists by and ownAssignment()
    // checks. The activity id is also handed to the store beside the record, and keep() has to
    // pass it again on each rewrite.
    return json(call.store().put(assignmentKind, call.store().nextId(QStringLiteral("as")), call.user->id, activityId, assignment), 201);
}

// One learner's line in an assignment, put together from the account and their challenge for the
// activity. A learner who hasn't started has progress 0, is not approved and has neither
// "challenge_id" nor "program_id", so a client can tell "not started" from "started at 0" by the
// missing keys.
QJsonObject studentRow(SchoolCall& call, const QString& learnerId, const QString& activityId) {
    const std::optional<SchoolAccount> learner = call.store().account(learnerId);
    const std::optional<QJsonObject> challenge = SchoolChallenges::challengeOf(call.store(), learnerId, activityId);
    // A challenge awaiting approval has to hold an explicit null under "approved": Qt gives an
    // undefined value for an absent key, isNull() is false for that, and the learner would show as
    // approved.
    QJsonObject row{{QStringLiteral("id"), learnerId},
                    {QStringLiteral("username"), learner ? SchoolPeople::displayName(*learner) : learnerId},
                    {QStringLiteral("avatar"), learner ? learner->profile.value(QStringLiteral("image_url")) : QJsonValue(QString())},
                    {QStringLiteral("progress"), challenge ? challenge->value(QStringLiteral("progression")).toInt() : 0},
                    {QStringLiteral("approved"), challenge && !challenge->value(QStringLiteral("approved")).isNull()}};
    if (challenge) {
        row.insert(QStringLiteral("challenge_id"), challenge->value(QStringLiteral("id")));
        row.insert(QStringLiteral("program_id"), challenge->value(QStringLiteral("program_id")));
    }
    return row;
}

// Turns a stored assignment into the teacher's view of it: class by class the learners' rows, and
// one overall progress. An activity that is gone leaves an empty name and no images, but the
// assignment is still listed and can be cancelled.
QJsonObject assignmentReply(SchoolCall& call, const QJsonObject& assignment) {
    const QString activityId = assignment.value(QStringLiteral("activity")).toString();
    const std::optional<QJsonObject> activity = call.store().get(QStringLiteral("activity"), activityId);
    const QJsonArray excluded = assignment.value(QStringLiteral("excluded")).toArray();
    QJsonArray classRows;
    // Sum and count run over all classes together, so the result is an average per learner, not an
    // average of class averages.
    qint64 progress = 0;
    int learners = 0;
    for (const QJsonValue& classId : assignment.value(QStringLiteral("classes")).toArray()) {
        const std::optional<QJsonObject> found = call.store().get(QStringLiteral("class"), classId.toString());
        // A class that no longer exists is left out of the reply, though its id stays in the
        // record.
        if (!found) continue;
        QJsonArray students;
        for (const QJsonValue& learner : found->value(QStringLiteral("students")).toArray()) {
            // Excluded learners are skipped before the sum, so they count neither in the rows nor
            // in the average. The exclusion holds for every class of the assignment.
            if (excluded.contains(learner)) continue;
            const QJsonObject row = studentRow(call, learner.toString(), activityId);
            progress += row.value(QStringLiteral("progress")).toInt();
            ++learners;
            students.append(row);
        }
        classRows.append(QJsonObject{{QStringLiteral("id"), classId}, {QStringLiteral("name"), found->value(QStringLiteral("name"))},
                                     {QStringLiteral("students"), students}});
    }
    // Whole-number division drops the fraction: learners at 33 and 50 give 83 / 2 = 41. With
    // nobody left to count the progress is 0, which also avoids dividing by zero.
    return {{QStringLiteral("id"), assignment.value(QStringLiteral("id"))},
            {QStringLiteral("name"), activity ? activity->value(QStringLiteral("name")) : QJsonValue(QString())},
            {QStringLiteral("images"), activity ? activity->value(QStringLiteral("images")) : QJsonValue(QJsonArray())},
            {QStringLiteral("progress"), learners ? progress / learners : 0},
            {QStringLiteral("classes"), classRows},
            {QStringLiteral("activities"), QJsonArray{QJsonObject{{QStringLiteral("activity_id"), activityId},
                                                                  {QStringLiteral("public_activity_id"), activityId}}}}};
}

// Lists what the caller owns, as a plain array and not in the page form that classes() uses.
ServiceReply assignments(SchoolCall& call) {
    QJsonArray replies;
    for (const QJsonValue& assignment : call.store().list(assignmentKind, call.user->id)) replies.append(assignmentReply(call, assignment.toObject()));
    return json(replies);
}

// Gives a copy of the assignment named in the path, or the reply that refuses it: 404 when there
// is none, 403 when someone else owns it. Changes to the copy take effect only once keep() stores
// them.
std::variant<QJsonObject, ServiceReply> ownAssignment(SchoolCall& call) {
    const QString id = call.segment(QStringLiteral("assignment"));
    const std::optional<QJsonObject> assignment = call.store().get(assignmentKind, id);
    if (!assignment) return SchoolReplies::notFound();
    if (call.store().ownerOf(assignmentKind, id) != call.user->id) return SchoolReplies::forbidden();
    return *assignment;
}

// Stores a changed assignment under its own id, or removes it when no class is left. The id is
// read from the record itself, so callers have to pass one that came from the store.
void keep(SchoolCall& call, const QJsonObject& assignment) {
    const QString id = assignment.value(QStringLiteral("id")).toString();
    if (assignment.value(QStringLiteral("classes")).toArray().isEmpty())
        call.store().remove(assignmentKind, id);
    else
        call.store().put(assignmentKind, id, call.user->id, assignment.value(QStringLiteral("activity")).toString(), assignment);
}

// Withdraws the assignment from one class. With classes "3" and "7", withdrawing "7" stops the
// search at index 1 and leaves "3"; withdrawing "3" next empties the list, and keep() deletes the
// assignment.
ServiceReply cancelForClass(SchoolCall& call) {
    auto found = ownAssignment(call);
    if (auto* problem = std::get_if<ServiceReply>(&found)) return *problem;
    QJsonObject& assignment = std::get<QJsonObject>(found);
    QJsonArray classIds = assignment.value(QStringLiteral("classes")).toArray();
    const QString withdrawn = call.segment(QStringLiteral("class"));
    qsizetype at = 0;
    while (at < classIds.size() && classIds.at(at).toString() != withdrawn) ++at;
    // The search ran to the end, so the class isn't part of this assignment and nothing is
    // written.
    if (at == classIds.size()) return SchoolReplies::notFound();
    classIds.removeAt(at);
    assignment.insert(QStringLiteral("classes"), classIds);
    keep(call, assignment);
    return ServiceReply::raw(204, {}, {});
}

// Withdraws one learner by adding them to "excluded"; they stay in their class and keep their
// challenge. An assignment whose learners are all excluded still exists, because keep() looks at
// the classes only.
ServiceReply cancelForStudent(SchoolCall& call) {
    auto found = ownAssignment(call);
    if (auto* problem = std::get_if<ServiceReply>(&found)) return *problem;
    const QString learner = call.segment(QStringLiteral("student"));
    if (!SchoolPeople::teaches(call.store(), call.user->id, learner)) return SchoolReplies::notFound();
    QJsonObject& assignment = std::get<QJsonObject>(found);
    QJsonArray excluded = assignment.value(QStringLiteral("excluded")).toArray();
    // Cancelling twice leaves a single entry and answers 204 both times.
    if (!excluded.contains(learner)) excluded.append(learner);
    assignment.insert(QStringLiteral("excluded"), excluded);
    keep(call, assignment);
    return ServiceReply::raw(204, {}, {});
}

// A class-code learner's choice of who sees one of their programs.
ServiceReply shareProgram(SchoolCall& call) {
    const std::optional<QJsonObject> schoolClass = SchoolPeople::classWithCode(call.store(), call.segment(QStringLiteral("code")));
    if (!schoolClass) return SchoolReplies::error(404, 37, QStringLiteral("Class not found."));
    // Belonging to the class is checked first, then, below, that the program is the caller's own.
    if (!schoolClass->value(QStringLiteral("students")).toArray().contains(call.user->id)) return SchoolReplies::forbidden();
    const QString id = call.segment(QStringLiteral("program"));
    std::optional<QJsonObject> program = call.store().get(SchoolPrograms::kind, id);
    if (!program) return SchoolReplies::notFound();
    if (call.store().ownerOf(SchoolPrograms::kind, id) != call.user->id) return SchoolReplies::forbidden();
    // Only the choices that were sent are changed; an absent one keeps its stored value instead of
    // turning to false.
    for (const QString& key : {QStringLiteral("shared_with_teacher"), QStringLiteral("shared_with_classmates")})
        if (!call.field(key).isUndefined()) program->insert(key, call.flag(key));
    return json(SchoolPrograms::listed(call, call.store().put(SchoolPrograms::kind, id, call.user->id, {}, *program)));
}

}  // namespace

// The two DELETE routes carry the assignment id and then the class or student; the names in angle
// brackets have to match those the handlers pass to call.segment().
void ClassRoutes::addTo(SchoolRouter& router) {
    router.add("GET", SchoolRouter::v1(QStringLiteral("classes/")), Access::SignedIn, classes);
    router.add("POST", SchoolRouter::v1(QStringLiteral("classes/assign_activity/<activity>/")), Access::SignedIn, assign);
    router.add("GET", SchoolRouter::v1(QStringLiteral("classes/assignments")), Access::SignedIn, assignments);
    router.add("DELETE", SchoolRouter::v1(QStringLiteral("classes/assignments/<assignment>/class/<class>/")), Access::SignedIn, cancelForClass);
    router.add("DELETE", SchoolRouter::v1(QStringLiteral("classes/assignments/<assignment>/student/<student>/")), Access::SignedIn, cancelForStudent);
    router.add("POST", SchoolRouter::v1(QStringLiteral("rurorivad/<code>/share_program/<program>/")), Access::SignedIn, shareProgram);
}

}  // namespace kuldar
