#include "app/content/UserProgramsOperation.h"

#include "app/content/ContentManager.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/store/ObjectStore.h"
#include "app/shell/util/ProgramDatabaseStatus.h"

#include <QHash>

namespace kuldar {

namespace {

// What only the device knows of a program stays with it when the service's fields come in.
void keepLocalFields(ProgramModel& listed, const ProgramModel& stored) {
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
        terms << QStringLiteral("identifier == %@");
        identifiers << *program->identifier();
    }
    QHash<QString, ProgramModelPtr> found;
    if (identifiers.isEmpty()) return found;
    const StoreResults results = store.objects(programModelClassName, terms.join(QStringLiteral(" OR ")), identifiers);
    for (qsizetype index = 0; index < results.count(); ++index)
        if (auto program = std::dynamic_pointer_cast<ProgramModel>(results.at(index)))
            if (!found.contains(program->identifier().value_or(QString()))) found.insert(program->identifier().value_or(QString()), program);
    return found;
}

QVariantMap withVirtualEnvironment(QVariantMap params) {
    params.insert(QStringLiteral("virtual_env"), QStringLiteral("true"));
    return params;
}

}  // namespace

UserProgramsOperation::UserProgramsOperation(QVariantMap params, bool forceLoad, QString programsURL, ServerManager& server)
    : ActivityServiceOperation(std::move(programsURL), withVirtualEnvironment(std::move(params)), server), forceLoad_(forceLoad) {}

std::shared_ptr<ProgramContainerModel> UserProgramsOperation::takeReply(const QJsonValue& reply) {
    const std::shared_ptr<ProgramContainerModel> page = ProgramContainerModel::fromJson(reply);
    mergePage(*page);
    return page;
}

void UserProgramsOperation::mergePage(const ProgramContainerModel& page) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return;
    const QList<ProgramModelPtr> listed = page.results();
    StoreWrites::inWrite(*store, [&] {
        const QHash<QString, ProgramModelPtr> known = storedByIdentifier(*store, listed);
        for (const ProgramModelPtr& program : listed) {
            // Without an identifier a program cannot be matched, and would come again at every load.
            if (!program->identifier()) continue;
            const ProgramModelPtr stored = known.value(*program->identifier());
            if (stored && stored->databaseStatus() != qint64(ProgramDatabaseStatus::InSync)) continue;
            if (stored)
                keepLocalFields(*program, *stored);
            else
                program->setLocalId(ContentManager::newUuid());
            program->setDatabaseStatus(qint64(ProgramDatabaseStatus::InSync));
            store->addOrUpdate(program);
        }
    });
}

}  // namespace kuldar
