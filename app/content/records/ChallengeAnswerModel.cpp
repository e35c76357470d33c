/*
 * Keeps answers to challenge steps in the default object store and maps them to and from JSON. Two
 * tables describe the fields, one for the store and one for the mapper, and the queries filter on
 * the same field names. New answers are marked Changed when they are made, and that mark is what
 * spares them when removeObjects() clears the rest. Without a store, lookups come back empty and
 * nothing is saved or deleted.
 */
#include "app/content/records/ChallengeAnswerModel.h"

#include "app/content/records/RecordFields.h"
#include "app/platform/json/JsonMapper.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

#include <QUuid>

namespace kuldar {

namespace {

const QString className = QStringLiteral("ChallengeAnswerModel");

// Copies the results into a plain list; an entry that is not a ChallengeAnswerModel fails the cast
// and is left out.
ChallengeAnswerList answersOf(const StoreResults& results) {
    ChallengeAnswerList answers;
    for (qsizetype i = 0; i < results.count(); ++i)
        if (auto answer = std::dynamic_pointer_cast<ChallengeAnswerModel>(results.at(i))) answers.append(answer);
    return answers;
}

}  // namespace

const RecordClassPtr& ChallengeAnswerModel::storedClass() {
    using namespace RecordFields;
    // Declared once, on the first call, and shared by every record after that. The names here must
    // match those used by the accessors and the query strings.
    static const RecordClassPtr declared = RecordClass::declare<ChallengeAnswerModel>(
        {className,
         {key(QStringLiteral("identifier")), text(QStringLiteral("challengeIdentifier")), integer(QStringLiteral("order")),
          text(QStringLiteral("answer")), date(QStringLiteral("timestamp")), text(QStringLiteral("challengeAnswerUrl")),
          integer(QStringLiteral("answerType")), integer(QStringLiteral("databaseStatus"))}});
    return declared;
}

const JsonClass& ChallengeAnswerModel::describedClass() {
    // Two fields have a JSON key that differs from their own name: "id" fills identifier and "url"
    // fills challengeAnswerUrl.
    static const JsonClass described{className,
                                     {{QStringLiteral("identifier"), QStringLiteral("id")},
                                      {QStringLiteral("challengeIdentifier")},
                                      {QStringLiteral("order"), {}, JsonType::Integer},
                                      {QStringLiteral("answer")},
                                      {QStringLiteral("timestamp"), {}, JsonType::Date},
                                      {QStringLiteral("challengeAnswerUrl"), QStringLiteral("url")},
                                      {QStringLiteral("answerType"), {}, JsonType::Integer},
                                      {QStringLiteral("databaseStatus"), {}, JsonType::Integer}}};
    return described;
}

// Both live in plain C++ members and appear in neither table above, so they are lost once the
// object is gone.
QStringList ChallengeAnswerModel::ignoredProperties() { return {QStringLiteral("mediaPreviewUrl"), QStringLiteral("wrongAnswer")}; }

std::shared_ptr<ChallengeAnswerModel> ChallengeAnswerModel::fromJson(const QJsonObject& object) {
    return JsonMapper::decodeAs<ChallengeAnswerModel>(object);
}

ChallengeAnswerList ChallengeAnswerModel::makeAnswerForSteps(const StepList& steps, const QString& challengeId) {
    ChallengeAnswerList answers;
    for (const auto& step : steps) {
        // A null step yields no answer, so the list can be shorter than the steps; match answers
        // to steps by order, not by position.
        if (!step) continue;
        auto answer = std::make_shared<ChallengeAnswerModel>();
        // The identifier is the primary key, so a fresh UUID makes saveListAnswers() add a record
        // rather than update one. A second call for the same challenge therefore stores a second
        // set.
        answer->setIdentifier(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        answer->setOrder(step->order());
        answer->setChallengeIdentifier(challengeId);
        answer->setDatabaseStatus(int(ProgramDatabaseStatus::Changed));
        // A step that has no answer description still gets a record, marked with the invalid type.
        answer->setAnswerType(step->stepAnswer() ? step->stepAnswer()->stepAnswerType() : StepAnswerTypeInvalid);
        answers.append(answer);
    }
    // The answers are returned even when there is no store to save them in.
    saveListAnswers(answers);
    return answers;
}

void ChallengeAnswerModel::saveListAnswers(const ChallengeAnswerList& answers) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) {
        qWarning("Challenge answers not saved: there is no object store");
        return;
    }
    // Null entries are skipped inside the transaction, and the rest are matched to stored records
    // by primary key.
    store->write([&] {
        for (const auto& answer : answers)
            if (answer) store->addOrUpdate(answer);
    });
}

ChallengeAnswerList ChallengeAnswerModel::answersForChallengeId(const QString& challengeId) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return {};
    return answersOf(store->objects(className, QStringLiteral("challengeIdentifier == %@"), {challengeId}));
}

std::shared_ptr<ChallengeAnswerModel> ChallengeAnswerModel::objectFromId(const QString& identifier) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return nullptr;
    const ChallengeAnswerList found = answersOf(store->objects(className, QStringLiteral("identifier == %@"), {identifier}));
    // value(0) gives a null pointer for an empty list, where at(0) would be out of range.
    return found.value(0);
}

void ChallengeAnswerModel::removeObjects() {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return;
    const StoreResults sent = store->objects(className, QStringLiteral("databaseStatus != %@"), {int(ProgramDatabaseStatus::Changed)});
    // Taken out first: the results follow the store while the records go.
    StoreHelpers::deleteObjectsWithNullProtect(*store, StoreHelpers::arrayFromResults(sent));
}

}  // namespace kuldar
