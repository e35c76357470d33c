/*
 * Fetches one page of samples, puts it into the store and hands it on. run starts the request, and
 * its success, failure and cancel handlers each settle the promise before they call complete. On
 * success storePage runs first, because it replaces the page's entries with the stored records
 * that the receiver is to get.
 */
#include "app/content/SampleProgramOperation.h"

#include "app/content/ContentManager.h"
#include "app/content/records/StoreWrites.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/StoreHelpers.h"

namespace kuldar {

SampleProgramOperation::SampleProgramOperation(bool forceLoad, QVariantMap params, QString programURL, ServerManager& server)
    : forceLoad_(forceLoad), params_(std::move(params)), programURL_(std::move(programURL)), server_(server) {}

void SampleProgramOperation::run() {
    auto self = std::static_pointer_cast<SampleProgramOperation>(shared_from_this());
    // The handlers hold self, which keeps the operation alive while the request is out.
    Futures::handle(
        server_.getPath(programURL_, params_), nullptr,
        [self](const QJsonValue& reply) {
            std::shared_ptr<SampleProgramContainerModel> page;
            try {
                page = SampleProgramContainerModel::fromJson(reply);
            } catch (const Error&) {
                throw self->server_.unreadableReplyError();
            }
            self->storePage(*page);
            self->resolve(page);
            self->complete();
        },
        [self](const Error& error) {
            self->reject(error);
            self->complete();
        },
        [self] {
            self->reject(cancelledError());
            self->complete();
        });
}

void SampleProgramOperation::storePage(SampleProgramContainerModel& page) const {
    ObjectStore* store = ObjectStore::defaultStore();
    // Without a store the page is still resolved, with its samples as the service sent them.
    if (!store) return;
    const QString className = SampleProgramModel::storedClass()->schema.className;
    StoreWrites::inWrite(*store, [&] {
        if (forceLoad_) {
            const QList<RecordPtr> samples = StoreHelpers::arrayFromResults(store->objects(className));
            // The files go first: the link to each is read from its sample, which must still exist
            // at that point.
            for (const RecordPtr& sample : samples) StoreHelpers::deleteObjectWithNullProtect(*store, sample->link(QStringLiteral("programFile")));
            StoreHelpers::deleteObjectsWithNullProtect(*store, samples);
        }
        QList<JsonModelPtr> results;
        // The list is built in page order, one entry for each sample. With A stored and B new, it
        // ends as the stored A followed by the new B.
        for (const std::shared_ptr<SampleProgramModel>& sample : page.results()) {
            // A sample is only refreshed by a forced load, which dropped it above.
            const std::shared_ptr<SampleProgramModel> stored =
                sample->identifier() ? SampleProgramModel::programFromIdentifier(*sample->identifier()) : nullptr;
            if (stored) {
                results.append(stored);
                continue;
            }
            // Set before the sample is added, so that it enters the store with its local
            // identifier and kind in place. A sample without a service identifier also comes this
            // way.
            sample->setLocalId(ContentManager::newUuid());
            sample->setContentType(ProgramModel::ContentTypeSample);
            store->addOrUpdate(sample);
            results.append(sample);
        }
        page.setJsonObjects(QStringLiteral("results"), results);
    });
}

}  // namespace kuldar
