/*
 * Keeps each learner's work on an activity as a challenge: starting it, storing answers per step,
 * attaching a program, and a teacher's approval. Most handlers that take a challenge id first pass
 * through one access check, which yields either the challenge or the refusal to send back. The
 * challenge they get is a copy, so a change lasts only once it is put back in the store.
 * Unqualified names such as kind, answerKind and reply come from SchoolChallenges, while programs
 * and media use the SchoolPrograms kinds. Handlers use the caller's id without a check, so every
 * route must require sign-in.
 */
#include "app/tools/school/ChallengeRoutes.h"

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
using namespace SchoolChallenges;

ServiceReply json(const QJsonValue& value, int status = 200) { return ServiceReply::json(value, status); }

// A read that may also write: startAssigned runs before the store is listed, so any challenge it
// starts is already in this reply.
ServiceReply list(SchoolCall& call) {
    SchoolChallenges::startAssigned(call.store(), call.user->id, call.school.now());
    QJsonArray challenges;
    for (const QJsonValue& challenge : call.store().list(kind, call.user->id)) challenges.append(reply(challenge.toObject()));
    return json(SchoolReplies::page(call, challenges));
}

// Starts the challenge if the learner has none for this activity, and answers 200 either way. The
// activity is looked up by id only; an activity code is not accepted here.
ServiceReply getOrAssign(SchoolCall& call) {
    const std::optional<QJsonObject> activity = call.store().get(QStringLiteral("activity"), call.segment(QStringLiteral("activity")));
    if (!activity) return SchoolReplies::error(404, 96, QStringLiteral("This activity has been deleted."));
    return json(reply(getOrStart(call.store(), call.user->id, *activity, call.school.now())));
}

// Unlike getOrAssign this never starts anything: an activity the learner has not begun gives a
// 404.
ServiceReply getOwn(SchoolCall& call) {
    const std::optional<QJsonObject> found = challengeOf(call.store(), call.user->id, call.segment(QStringLiteral("activity")));
    if (!found) return SchoolReplies::notFound();
    return json(reply(*found));
}

// Reading is open to the owner's teacher as well, while changing or deleting is left to the owner.
enum class Reader { OwnerOnly, OwnerOrTeacher };

// The challenge of the path when the caller may see it (or change it): else why not.
std::variant<QJsonObject, ServiceReply> challengeFor(SchoolCall& call, Reader reader) {
    // A missing challenge gives 404 and someone else's gives 403. Callers must test for the
    // ServiceReply first, since std::get throws when the variant holds the other type.
    const QString id = call.segment(QStringLiteral("id"));
    const std::optional<QJsonObject> challenge = call.store().get(kind, id);
    if (!challenge) return SchoolReplies::notFound();
    const QString owner = call.store().ownerOf(kind, id).value_or(QString());
    if (owner == call.user->id) return *challenge;
    if (reader == Reader::OwnerOrTeacher && SchoolPeople::teaches(call.store(), call.user->id, owner)) return *challenge;
    return SchoolReplies::forbidden();
}

ServiceReply details(SchoolCall& call) {
    auto found = challengeFor(call, Reader::OwnerOrTeacher);
    if (auto* problem = std::get_if<ServiceReply>(&found)) return *problem;
    return json(reply(std::get<QJsonObject>(found)));
}

ServiceReply remove(SchoolCall& call) {
    auto found = challengeFor(call, Reader::OwnerOnly);
    if (auto* problem = std::get_if<ServiceReply>(&found)) return *problem;
    // Answers go first, while the challenge they hang on still exists; they are separate records
    // and are not removed by the line that removes the challenge. The loop runs over an array
    // already fetched, so removing records does not disturb it.
    for (const QJsonValue& answer : answersOf(call.store(), call.segment(QStringLiteral("id"))))
        call.store().remove(answerKind, answer.toObject().value(QStringLiteral("id")).toString());
    call.store().remove(kind, call.segment(QStringLiteral("id")));
    return ServiceReply::raw(204, {}, {});
}

// Finds the step by its "order" field, not by its place in the array, so order 3 is the step
// marked 3 wherever it stands. Gives nothing when the activity itself is gone.
std::optional<QJsonObject> stepOf(SchoolStore& store, const QJsonObject& challenge, int order) {
    const std::optional<QJsonObject> activity = store.get(QStringLiteral("activity"), challenge.value(QStringLiteral("activity_id")).toString());
    if (!activity) return std::nullopt;
    for (const QJsonValue& step : activity->value(QStringLiteral("steps")).toArray())
        if (step.toObject().value(QStringLiteral("order")).toInt() == order) return step.toObject();
    return std::nullopt;
}

// Takes a photo or a text for one step, stores it, then brings the challenge's progression up to
// date. Only the owner may answer, and only for a step the activity has.
ServiceReply answer(SchoolCall& call) {
    auto found = challengeFor(call, Reader::OwnerOnly);
    if (auto* problem = std::get_if<ServiceReply>(&found)) return *problem;
    QJsonObject& challenge = std::get<QJsonObject>(found);
    bool numbered = false;
    // toInt gives 0 for text that is no number, so the flag is needed to tell that from a real 0.
    const int order = call.segment(QStringLiteral("order")).toInt(&numbered);
    if (!numbered || !stepOf(call.store(), challenge, order)) return SchoolReplies::notFound();
    QString text;
    // Only a part with a file name is a photo. A plain form part called "answer" goes on to the
    // text branches below.
    if (const ServicePart* photo = call.part(QStringLiteral("answer")); photo && photo->fileName) {
        std::optional<QString> kept = SchoolPrograms::keepMedia(call);
        if (!kept) {
            // The photo came under "answer", not "media": kept the same way.
            const QString id = call.store().nextId(QStringLiteral("m"));
            // The bytes are kept as base64 because the record is JSON, which cannot hold raw
            // binary.
            call.store().put(SchoolPrograms::mediaKind, id, call.user->id, {},
                             {{QStringLiteral("type"), QString::fromLatin1(photo->contentType)},
                              {QStringLiteral("data"), QString::fromLatin1(photo->data.toBase64())}});
            // The answer holds an address, not the picture, with the {{base}} placeholder in place
            // of the host.
            kept = QStringLiteral("{{base}}media/") + id;
        }
        text = *kept;
    } else if (call.field(QStringLiteral("answer")).isUndefined()) {
        // Only an absent field is refused. An answer sent as empty text is accepted and stored.
        return SchoolReplies::missingField(QStringLiteral("answer"));
    } else {
        text = call.text(QStringLiteral("answer"));
    }
    const QString challengeId = challenge.value(QStringLiteral("id")).toString();
    // The id is derived from challenge and step, so challenge "c7" and step 2 give "c7-2".
    // Answering the step again writes to the same id instead of adding a second answer.
    const QString answerId = QStringLiteral("%1-%2").arg(challengeId).arg(order);
    const QJsonObject stored = call.store().put(
        answerKind, answerId, call.user->id, challengeId,
        {{QStringLiteral("order"), order}, {QStringLiteral("answer"), text}, {QStringLiteral("timestamp"), call.school.now().toUTC().toString(Qt::ISODateWithMs)},
         {QStringLiteral("url"), QStringLiteral("{{base}}api/v1/challenges/%1/answers/0/%2/").arg(challengeId).arg(order)}});
    // Must follow the put above: the progression is worked out from the store, which has to hold
    // the new answer by then.
    challenge.insert(QStringLiteral("progression"), progressionOf(call.store(), challenge));
    challenge.insert(QStringLiteral("modified"), dateText(call.school.now()));
    // Writes the whole challenge back, with its owner and activity id given again.
    call.store().put(kind, challengeId, call.user->id, challenge.value(QStringLiteral("activity_id")).toString(), challenge);
    return json(stored, 201);
}

ServiceReply answers(SchoolCall& call) {
    auto found = challengeFor(call, Reader::OwnerOrTeacher);
    if (auto* problem = std::get_if<ServiceReply>(&found)) return *problem;
    return json(answersOf(call.store(), call.segment(QStringLiteral("id"))));
}

// Serves both attaching and detaching. Either way the program must exist and belong to the caller,
// so owning the challenge is not enough.
ServiceReply attachProgram(SchoolCall& call, bool attach) {
    auto found = challengeFor(call, Reader::OwnerOnly);
    if (auto* problem = std::get_if<ServiceReply>(&found)) return *problem;
    const QString program = call.segment(QStringLiteral("program"));
    if (!call.store().get(SchoolPrograms::kind, program)) return SchoolReplies::notFound();
    if (call.store().ownerOf(SchoolPrograms::kind, program) != call.user->id) return SchoolReplies::forbidden();
    QJsonObject& challenge = std::get<QJsonObject>(found);
    // Detaching stores an empty string and keeps the key, so the reply still has a "program_id".
    // The programs handler reads the empty string as no program.
    challenge.insert(QStringLiteral("program_id"), attach ? program : QString());
    challenge.insert(QStringLiteral("modified"), dateText(call.school.now()));
    call.store().put(kind, challenge.value(QStringLiteral("id")).toString(), call.user->id, challenge.value(QStringLiteral("activity_id")).toString(), challenge);
    return json(QJsonObject{{QStringLiteral("program_id"), challenge.value(QStringLiteral("program_id"))}});
}

// A challenge holds one program id, so the page has at most one entry. With none attached, or when
// the program is no longer in the store, the page is empty and not an error.
ServiceReply programs(SchoolCall& call) {
    auto found = challengeFor(call, Reader::OwnerOrTeacher);
    if (auto* problem = std::get_if<ServiceReply>(&found)) return *problem;
    QJsonArray attached;
    const QString program = std::get<QJsonObject>(found).value(QStringLiteral("program_id")).toString();
    if (const auto record = program.isEmpty() ? std::nullopt : call.store().get(SchoolPrograms::kind, program))
        attached.append(SchoolPrograms::listed(call, *record));
    return json(SchoolReplies::page(call, attached));
}

// Does its own lookup because challengeFor would let the owner through, which is wrong for an
// approval. "approved" holds the time, so approving again replaces it with the later one.
ServiceReply approve(SchoolCall& call) {
    const QString id = call.segment(QStringLiteral("id"));
    std::optional<QJsonObject> challenge = call.store().get(kind, id);
    if (!challenge) return SchoolReplies::notFound();
    const QString owner = call.store().ownerOf(kind, id).value_or(QString());
    // Only the learner's teacher approves, never the learner.
    if (!SchoolPeople::teaches(call.store(), call.user->id, owner)) return SchoolReplies::forbidden();
    challenge->insert(QStringLiteral("approved"), dateText(call.school.now()));
    challenge->insert(QStringLiteral("modified"), dateText(call.school.now()));
    // The learner's id is passed as owner, not the caller's; with the teacher's id the challenge
    // would change hands.
    return json(reply(call.store().put(kind, id, owner, challenge->value(QStringLiteral("activity_id")).toString(), *challenge)));
}

}  // namespace

// POST and DELETE on the same add_program path attach and detach. The 0 in the answers path is
// fixed text and must agree with the "url" stored in each answer.
void ChallengeRoutes::addTo(SchoolRouter& router) {
    router.add("GET", SchoolRouter::v1(QStringLiteral("challenges/")), Access::SignedIn, list);
    router.add("GET", SchoolRouter::v1(QStringLiteral("challenges/myself/get_or_assign/<activity>/")), Access::SignedIn, getOrAssign);
    router.add("GET", SchoolRouter::v1(QStringLiteral("challenges/myself/get/<activity>/")), Access::SignedIn, getOwn);
    router.add("GET", SchoolRouter::v1(QStringLiteral("challenges/<id>/")), Access::SignedIn, details);
    router.add("DELETE", SchoolRouter::v1(QStringLiteral("challenges/<id>/")), Access::SignedIn, remove);
    router.add("GET", SchoolRouter::v1(QStringLiteral("challenges/<id>/answers/")), Access::SignedIn, answers);
    router.add("POST", SchoolRouter::v1(QStringLiteral("challenges/<id>/answers/0/<order>/")), Access::SignedIn, answer);
    router.add("POST", SchoolRouter::v1(QStringLiteral("challenges/<id>/add_program/<program>/")), Access::SignedIn,
               [](SchoolCall& call) { return attachProgram(call, true); });
    router.add("DELETE", SchoolRouter::v1(QStringLiteral("challenges/<id>/add_program/<program>/")), Access::SignedIn,
               [](SchoolCall& call) { return attachProgram(call, false); });
    router.add("GET", SchoolRouter::v1(QStringLiteral("challenges/<id>/programs/")), Access::SignedIn, programs);
    router.add("POST", SchoolRouter::v1(QStringLiteral("challenges/<id>/approve/")), Access::SignedIn, approve);
}

}  // namespace kuldar
