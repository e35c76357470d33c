/*
 * Declares the stored fields of a challenge, finds, lists, saves and deletes challenges in the
 * default store, and picks the picture address to show. Statuses 1 and 4 mark work still to send:
 * localChallenges takes both in and removeObjects spares both, so the two must change together.
 * The class operations and save fetch the default store on each call and change nothing without
 * one, whereas write goes to the store that holds the challenge.
 */
#include "app/content/challenges/ChallengeModel.h"

#include "app/content/records/RecordFields.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/StoreHelpers.h"

namespace kuldar {

namespace {

const QString className = QStringLiteral("ChallengeModel");
// Known to the service with answers or a program still to send.
constexpr int knownWithWorkToSend = 4;
constexpr int changedHere = 1;

}  // namespace

const RecordClassPtr& ChallengeModel::storedClass() {
    using namespace RecordFields;
    // Built once, on first use. The field names must match the strings that the accessors in the
    // header pass; pictures and activity details are missing here because they live in memory
    // only.
    static const RecordClassPtr declared = RecordClass::declare<ChallengeModel>(
        {className,
         {key(QStringLiteral("identifier")), text(QStringLiteral("localId")),
          listField(QStringLiteral("activities"), QStringLiteral("ChallengeActivityModel")), text(QStringLiteral("activityIdentifier")),
          text(QStringLiteral("programIdentifier")), listField(QStringLiteral("answers"), QStringLiteral("ChallengeAnswerModel")),
          integer(QStringLiteral("databaseStatus")), integer(QStringLiteral("statusOrder")), text(QStringLiteral("name")),
          text(QStringLiteral("media")), date(QStringLiteral("modifiedDate")), boolean(QStringLiteral("selfAssignedChallenge")),
          integer(QStringLiteral("progression")), date(QStringLiteral("approvedDate")), text(QStringLiteral("challengeDescription")),
          integer(QStringLiteral("favoriteCount")), text(QStringLiteral("thumbnail"))}});
    return declared;
}

std::shared_ptr<ChallengeModel> ChallengeModel::challengeFromActivityId(const QString& activityIdentifier) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return nullptr;
    const StoreResults found = store->objects(className, QStringLiteral("activityIdentifier == %@"), {activityIdentifier});
    return found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ChallengeModel>(found.at(0));
}

QList<std::shared_ptr<ChallengeModel>> ChallengeModel::localChallenges() {
    QList<std::shared_ptr<ChallengeModel>> local;
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return local;
    const StoreResults all = store->objects(className);
    for (qsizetype i = 0; i < all.count(); ++i) {
        auto challenge = std::dynamic_pointer_cast<ChallengeModel>(all.at(i));
        if (!challenge) continue;
        const qint64 status = challenge->databaseStatus();
        const std::optional<QString> identifier = challenge->identifier();
        // Two absent optionals compare equal, so without the first test a challenge lacking both
        // identifiers would count as made here. With differing identifiers, status 3 is left out
        // and status 4 is listed.
        if ((identifier && identifier == challenge->localId()) || status == changedHere || status == knownWithWorkToSend)
            local.append(challenge);
    }
    return local;
}

void ChallengeModel::removeObjects() {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return;
    StoreWrites::inWrite(*store, [store] {
        // Status alone decides: 0 and 3 are deleted, 1 and 4 stay.
        const StoreResults settled = store->objects(className, QStringLiteral("databaseStatus != %@ AND databaseStatus != %@"),
                                                    {changedHere, knownWithWorkToSend});
        StoreHelpers::deleteObjectsWithNullProtect(*store, StoreHelpers::arrayFromResults(settled));
    });
}

// An absent or empty identifier is never local, even when localId is just as empty.
bool ChallengeModel::isLocalChallenge() const {
    const std::optional<QString> own = identifier();
    return own && !own->isEmpty() && own == localId();
}

void ChallengeModel::write(const std::function<void()>& change) const {
    if (ObjectStore* held = store())
        StoreWrites::inWrite(*held, change);
    else
        change();
}

std::optional<QString> ChallengeModel::thumbnailUrl() const {
    if (!images_.isEmpty()) {
        // While pictures are held they decide alone: a first picture without a thumbnail gives
        // none, and the stored address is not tried.
        const auto first = images_.first() ? images_.first()->thumbnail() : nullptr;
        return first ? first->imageUrl() : std::nullopt;
    }
    const std::optional<QString> stored = thumbnail();
    return stored && !stored->isEmpty() ? stored : std::nullopt;
}

std::optional<QString> ChallengeModel::regularSizeUrl() const {
    if (!images_.isEmpty()) {
        const auto first = images_.first() ? images_.first()->regular() : nullptr;
        return first ? first->imageUrl() : std::nullopt;
    }
    return media();
}

void ChallengeModel::save() {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) {
        qWarning("Challenge not saved: there is no object store");
        return;
    }
    // shared_from_this needs a shared_ptr that already owns the challenge; on one built on the
    // stack it throws std::bad_weak_ptr.
    store->write([&] { store->addOrUpdate(shared_from_this()); });
}

}  // namespace kuldar
