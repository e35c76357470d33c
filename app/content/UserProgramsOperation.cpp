/*
 * Merges a page of the service's programs into the store without losing local work. takeReply()
 * maps the reply and passes it to mergePage(), which is static and so can also run without an
 * operation. Inside one write it looks up the known programs, resets abandoned uploads if forced,
 * lets the listing take the page, and only then stores the programs one by one.
 */
#include "app/content/UserProgramsOperation.h"

#include "app/content/ContentManager.h"
#include "app/content/ProgramSending.h"
#include "app/content/UserProgramsListing.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

#include <QHash>

namespace kuldar {

namespace {

// What only the device knows of a program stays with it when the service's fields come in.
void keepLocalFields(ProgramModel& listed, const ProgramModel& stored) {
    // Copied onto the incoming program because that is the record written afterwards; a local
    // field left out here would be stored with whatever the reply gave it.
    listed.setLocalId(stored.localId());
    listed.setProgramFile(stored.programFile());
    listed.setLocalMedia(stored.localMedia());
    listed.setContentType(stored.contentType());
    listed.setChallengeId(stored.challengeId());
}

// The stored programs with the page's identifiers, looked up in one statement: the first of each.
QHash<QString, ProgramModelPtr> storedByIdentifier(ObjectStore& store, const QList<ProgramModelPtr>& listed) {
    QStringList terms;
    QVariantList identifiers;
    for (const ProgramModelPtr& program : listed) {
        if (!program->identifier()) continue;
        // Terms and identifiers grow together, so each placeholder has its value: two programs
        // give "identifier == %@ OR identifier == %@" and two identifiers.
        terms << QStringLiteral("identifier == %@");
        identifiers << *program->identifier();
    }
    QHash<QString, ProgramModelPtr> found;
    // With no identifiers the joined filter would be empty and would not narrow the query to this
    // page.
    if (identifiers.isEmpty()) return found;
    const StoreResults results = store.objects(programModelClassName, terms.join(QStringLiteral(" OR ")), identifiers);
    for (qsizetype index = 0; index < results.count(); ++index)
        if (auto program = std::dynamic_pointer_cast<ProgramModel>(results.at(index)))
            if (!found.contains(program->identifier().value_or(QString()))) found.insert(program->identifier().value_or(QString()), program);
    return found;
}

// A forced load starts the list again: what an earlier run left being sent (3) waits to be sent
// again (1), unless this process is sending it now.
void sendAgainWhatWasLeftSending(ObjectStore& store) {
    for (const RecordPtr& record : StoreHelpers::arrayFromResults(store.objects(programModelClassName))) {
        const auto program = std::dynamic_pointer_cast<ProgramModel>(record);
        // A running update has to keep its 3, since its answer replaces the program only while
        // that status stands.
        if (program && program->databaseStatus() == qint64(ProgramDatabaseStatus::Uploading) && !ProgramSending::isBeingSentHere(*program))
            program->setDatabaseStatus(qint64(ProgramDatabaseStatus::Changed));
    }
}

QVariantMap withVirtualEnvironment(QVariantMap params) {
    // Replaces a value the caller may have given under this key; the map is a copy, so the
    // caller's own is not changed.
    params.insert(QStringLiteral("virtual_env"), QStringLiteral("true"));
    return params;
}

}  // namespace

UserProgramsOperation::UserProgramsOperation(QVariantMap params, bool forceLoad, QString programsURL, ServerManager& server,
                                             std::shared_ptr<UserProgramsListing> listing)
    : ActivityServiceOperation(std::move(programsURL), withVirtualEnvironment(std::move(params)), server),
      forceLoad_(forceLoad),
      listing_(std::move(listing)) {}

std::shared_ptr<ProgramContainerModel> UserProgramsOperation::takeReply(const QJsonValue& reply) {
    const std::shared_ptr<ProgramContainerModel> page = ProgramContainerModel::fromJson(reply);
    // The listing may be null, in which case the page is merged and nothing is removed.
    mergePage(*page, forceLoad_, listing_.get());
    return page;
}

void UserProgramsOperation::mergePage(const ProgramContainerModel& page, bool forceLoad, UserProgramsListing* listing) {
    ObjectStore* store = ObjectStore::defaultStore();
    // Without a store the merge is skipped, and the operation still resolves with the page.
    if (!store) return;
    const QList<ProgramModelPtr> listed = page.results();
    StoreWrites::inWrite(*store, [&] {
        const QHash<QString, ProgramModelPtr> known = storedByIdentifier(*store, listed);
        if (forceLoad) sendAgainWhatWasLeftSending(*store);
        // Comes before the loop because the listing's first page records what the store held
        // before these programs were added.
        if (listing) listing->takePage(*store, listed, page.next());
        // Say A is stored at 0, B is stored at 1 and C is unknown: A takes the service's fields
        // and keeps its local ones, B is passed over, and C gets a new local identifier. A and C
        // end at 0.
        for (const ProgramModelPtr& program : listed) {
            // Without an identifier a program cannot be matched, and would come again at every load.
            if (!program->identifier()) continue;
            ProgramModelPtr stored = known.value(*program->identifier());
            // The look-up was made before the steps above. A record that is no longer valid counts
            // as not stored, so its fields are not read.
            if (stored && stored->isInvalidated()) stored = nullptr;
            // Covers programs being sent as well as changed ones: writing the service's fields
            // over either would lose what was edited here.
            if (stored && stored->databaseStatus() != qint64(ProgramDatabaseStatus::InSync)) continue;
            if (stored)
                keepLocalFields(*program, *stored);
            else
                program->setLocalId(ContentManager::newUuid());
            // Only new programs and those already at 0 get this far, so setting the status hides
            // no unsent change.
            program->setDatabaseStatus(qint64(ProgramDatabaseStatus::InSync));
            store->addOrUpdate(program);
        }
    });
}

}  // namespace kuldar
