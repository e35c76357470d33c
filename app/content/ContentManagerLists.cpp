// The two program lists from the service: the maker's sample programs and the user's own.
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/DownloadFileOperation.h"
#include "app/content/SampleProgramOperation.h"
#include "app/content/UserProgramsListing.h"
#include "app/content/UserProgramsOperation.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/ImagePrefetcher.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

#include <QSet>
#include <QUrl>

#include <algorithm>

namespace kuldar {

namespace {

// Shared by the code that sets the sort order and by listingForPage, which must recognise it as a
// key that hides no programs.
const QString orderByKey = QStringLiteral("order_by");

// The service numbers the canvases its own way: block 0, text 1, draw 2.
std::optional<QString> serviceProgramType(const QString& word) {
    // Text and draw are swapped against the application's own numbers in toastImage. An unknown
    // word gives nothing, and the caller then sends no program type at all.
    if (word == QLatin1String("block")) return QStringLiteral("0");
    if (word == QLatin1String("text")) return QStringLiteral("1");
    if (word == QLatin1String("draw")) return QStringLiteral("2");
    return std::nullopt;
}

// Removing matters as much as inserting: a filter choice without a value takes back what an
// earlier step put under the same key.
void setOrRemove(QVariantMap& params, const QString& key, const std::optional<QString>& value) {
    if (value)
        params.insert(key, *value);
    else
        params.remove(key);
}

// No page, a page without a link and a page with an empty link all count as the end. A true result
// means that next() can be dereferenced.
bool hasNext(const PageableModel* page) { return page && !page->next().value_or(QString()).isEmpty(); }

// Works for samples and user programs alike. Programs without a thumbnail are skipped, so
// positions in the result do not match those in the input.
template <class Program>
QList<QUrl> thumbnailsOf(const QList<std::shared_ptr<Program>>& programs) {
    QList<QUrl> urls;
    for (const auto& program : programs)
        if (const std::optional<QString> thumbnail = program->thumbnail(); thumbnail && !thumbnail->isEmpty()) urls.append(QUrl(*thumbnail));
    return urls;
}

}  // namespace

// Turns a filter into query parameters. The order of the steps counts, as later ones replace
// earlier ones under the same key. Without a filter, the default sort order is all that can be in
// the result.
QVariantMap ContentManager::createParamsWithFilter(const FilterModel* filter, const std::optional<QString>& defaultSortOrder) {
    QVariantMap params;
    const bool sorted = filter && !filter->sortByArray.isEmpty();
    // Of several sort choices the first one counts, and the default applies when none is chosen.
    setOrRemove(params, orderByKey, sorted ? filter->sortByArray.first().keyToSort() : defaultSortOrder);
    if (!filter) return params;
    // Filters below version 2 use other parameter names: the keyword "maze" is sent as
    // keyword=maze for version 1 and as search=maze for version 2.
    const bool firstGeneration = filter->version() < 2;
    if (filter->robotSelected) params.insert(firstGeneration ? QStringLiteral("robot") : QStringLiteral("products"), *filter->robotSelected);
    if (filter->programType && !filter->programType->isEmpty())
        if (const std::optional<QString> type = serviceProgramType(*filter->programType)) params.insert(QStringLiteral("program_type"), *type);
    // Comes after the robot and the program type, so a choice with the same key overrides them.
    for (const FilterByModel& choice : filter->filterByArray)
        if (choice.keyToFilter()) setOrRemove(params, *choice.keyToFilter(), choice.valueToFilter());
    if (filter->keyword && !filter->keyword->isEmpty())
        params.insert(firstGeneration ? QStringLiteral("keyword") : QStringLiteral("search"), *filter->keyword);
    if (filter->virtualEnv) params.insert(QStringLiteral("virtual_env"), QStringLiteral("true"));
    return params;
}

// --- The maker's sample programs ---

QFuture<ContentManager::SamplePrograms> ContentManager::loadKuldarPrograms(const FilterModel* order, bool forceLoad, bool applyDefault) {
    // Being online is enough here, while the user's own programs need an authorized account too.
    // The tutorial is stored even offline, because it comes from the bundle.
    if (!accounts_.isOnline()) {
        if (applyDefault) applyDefaultProgram();
        return Futures::failed<SamplePrograms>(offlineError());
    }
    QVariantMap params = createParamsWithFilter(order, QStringLiteral("featured"));
    // Set after the filter's parameters, so that a filter cannot widen the list beyond these three
    // conditions.
    params.insert(QStringLiteral("by_partner"), QStringLiteral("true"));
    params.insert(QStringLiteral("featured"), QStringLiteral("true"));
    params.insert(QStringLiteral("kind"), QStringLiteral("program"));
    QString path = QStringLiteral("remixes/");
    // A page already held and no forced load mean going on from its link. Without a link the
    // result is an empty list, not an error. In the other cases the first page is fetched.
    if (kuldarProgramsContainer_ && !forceLoad) {
        // The link carries its own query.
        if (!hasNext(kuldarProgramsContainer_.get())) return Futures::ready(SamplePrograms());
        path = *kuldarProgramsContainer_->next();
        params.clear();
    }
    auto operation = std::make_shared<SampleProgramOperation>(forceLoad, params, path, accounts_.serviceClient());
    contentOperationQueue_->addOperation(operation);
    // The inner step returns a future of its own, so unwrap joins the two: the result is ready
    // when the files are, not when the page is.
    const QFuture<QList<ProgramModelPtr>> files = Futures::then(operation->promise(), this,
                                                                [this, forceLoad, applyDefault](const std::shared_ptr<SampleProgramContainerModel>& page) {
                                                                    if (applyDefault) applyDefaultProgram();
                                                                    // Must come before the downloads, which read the
                                                                    // samples from the container filled here.
                                                                    takeSamplePage(page, forceLoad);
                                                                    return downloadSampleFiles();
                                                                })
                                                      .unwrap();
    return Futures::handle(
        files, this, [](const QList<ProgramModelPtr>& programs) { return SamplePrograms(programs); },
        [this, applyDefault](const Error& error) -> SamplePrograms {
            // Covers a failed page request, where the tutorial has not been applied yet. If the
            // downloads failed instead, this is a second run with the same identifiers.
            if (applyDefault) applyDefaultProgram();
            // Rethrown so that the caller still sees the failure.
            throw error;
        });
}

// Collects the pages in one container: the link is replaced, the results grow. With 20 samples
// held and 20 on the new page there are 40 afterwards, or 20 after a forced load, which drops the
// old ones.
void ContentManager::takeSamplePage(const std::shared_ptr<SampleProgramContainerModel>& page, bool forceLoad) {
    if (!kuldarProgramsContainer_) kuldarProgramsContainer_ = std::make_shared<SampleProgramContainerModel>();
    // A page without a link clears the old one; otherwise the list would go on asking for the same
    // page.
    kuldarProgramsContainer_->setJsonValue(QStringLiteral("next"), page->next() ? QVariant(*page->next()) : QVariant());
    QList<JsonModelPtr> results = forceLoad ? QList<JsonModelPtr>() : kuldarProgramsContainer_->jsonObjects(QStringLiteral("results"));
    results.append(page->jsonObjects(QStringLiteral("results")));
    kuldarProgramsContainer_->setJsonObjects(QStringLiteral("results"), results);
}

// Every loaded sample's file, at once and outside the queues, with their thumbnails alongside.
QFuture<QList<ProgramModelPtr>> ContentManager::downloadSampleFiles() {
    // This is the whole collection, not just the latest page, so after a second page of 20 the
    // operation is given the samples of both.
    const QList<std::shared_ptr<SampleProgramModel>> samples = kuldarProgramsContainer_->results();
    QStringList localIds;
    for (const auto& sample : samples)
        if (sample->localId()) localIds.append(*sample->localId());
    auto download = std::make_shared<DownloadFileOperation>(localIds, SampleProgramModel::storedClass()->schema.className, accounts_.serviceClient());
    download->start();
    // The thumbnails are not part of the returned future, so a slow image does not hold up the
    // list.
    samplePrefetcher_->prefetchURLs(thumbnailsOf(samples));
    return download->promise();
}

// False before the first load, unlike hasMoreUserPrograms, which answers true then.
bool ContentManager::hasMoreKudlarPrograms() const { return hasNext(kuldarProgramsContainer_.get()); }

// --- The user's own programs ---

QFuture<bool> ContentManager::loadUserPrograms(const FilterModel* order, bool forceLoad, bool useNext) {
    // This and the legacy programs come before the online check, because they are to be done
    // offline as well.
    deleteStoredTutorialPrograms();
    if (forceLoad) loadLegacyPrograms();
    if (!accounts_.isOnlineAndAuthorized()) return Futures::failed<bool>(offlineError());
    // A forced load forgets the held page. With no page held, an unforced call starts over as a
    // forced one with the default order; that call takes the first branch, so it goes no deeper
    // than one level.
    if (forceLoad)
        userPrograms_.reset();
    else if (!userPrograms_)
        return loadUserPrograms(nullptr, true, false);
    QVariantMap params = createParamsWithFilter(order, QStringLiteral("modified_date_recent"));
    // In a class the user's programs come from the list of remixes, narrowed by is_my below;
    // otherwise they have a list of their own.
    const std::optional<QString> classCode = accounts_.currentClassCode();
    const bool inClass = classCode && !classCode->isEmpty();
    QString path = inClass ? QStringLiteral("remixes/") : QStringLiteral("programs/");
    const bool continuing = useNext && hasNext(userPrograms_.get());
    if (continuing) path = *userPrograms_->next();
    // Must be called before is_my is added: listingForPage would take that key for a filter and
    // end the listing for users in a class.
    const std::shared_ptr<UserProgramsListing> listing = listingForPage(forceLoad, continuing, path, params);
    // A number: the query carries 1, where the sample list's flags carry "true".
    if (inClass) params.insert(QStringLiteral("is_my"), 1);
    auto operation = std::make_shared<UserProgramsOperation>(params, forceLoad, path, accounts_.serviceClient(), listing);
    contentOperationQueue_->addOperation(operation);
    return Futures::then(operation->promise(), this,
                         [this, forceLoad](const std::shared_ptr<ProgramContainerModel>& page) {
                             // The new page replaces the old one, where the samples are collected
                             // across pages.
                             userPrograms_ = page;
                             userPrefetcher_->prefetchURLs(thumbnailsOf(page->results()));
                             // The downloads are chosen by each program's status, so they wait
                             // until the pending uploads have settled. A failed upload does not
                             // stop them.
                             return Futures::then(Futures::settled(resolvePendingUploads()), this, [this, forceLoad] {
                                 queueUserFileDownloads(forceLoad);
                                 return hasNext(userPrograms_.get());
                             });
                         })
        .unwrap();
}

// Only a listing of every program, from a forced first page on through each next page in turn,
// tells which programs the service no longer has; a filter, or any other page, ends it unfinished.
std::shared_ptr<UserProgramsListing> ContentManager::listingForPage(bool forceLoad, bool continuing, const QString& path,
                                                                    const QVariantMap& params) {
    // The sort order and virtual_env do not count as filters here. Another key, such as
    // program_type or search, does.
    const bool unfiltered = std::all_of(params.keyBegin(), params.keyEnd(), [](const QString& key) {
        return key == orderByKey || key == QLatin1String("virtual_env");
    });
    // A filter ends the listing, even on a forced load. A forced load without one starts a new
    // listing. A later page keeps it going if it was reached by the link the listing expects next,
    // so a skipped or repeated page ends it.
    if (!unfiltered)
        userListing_.reset();
    else if (forceLoad)
        userListing_ = std::make_shared<UserProgramsListing>();
    else if (!continuing || !userListing_ || userListing_->expectedNext() != path)
        userListing_.reset();
    // Null tells the operation that its page belongs to no full listing.
    return userListing_;
}

// An earlier version kept the tutorial among the user's programs; it lives among the samples now.
void ContentManager::deleteStoredTutorialPrograms() {
    if (!store_) return;
    const QList<RecordPtr> tutorials = StoreHelpers::arrayFromResults(
        store_->objects(programModelClassName, QStringLiteral("identifier == %@"), {tutorialProgramIdentifier}));
    // Avoids opening a write on each load once the old tutorials are gone.
    if (tutorials.isEmpty()) return;
    try {
        StoreWrites::inWrite(*store_, [&] {
            // The files go first, because they are reached through their programs. One write
            // covers both, so no file is left without its program.
            for (const RecordPtr& program : tutorials) StoreHelpers::deleteObjectWithNullProtect(*store_, program->link(QStringLiteral("programFile")));
            StoreHelpers::deleteObjectsWithNullProtect(*store_, tutorials);
        });
    } catch (const Error& error) {
        // Loading goes on regardless, and the next load tries again.
        qWarning("The old tutorial programs could not be deleted: %s", qUtf8Printable(error.message()));
    }
}

// Programs with changes not sent yet keep their own file; nobody waits for the downloads.
void ContentManager::queueUserFileDownloads(bool forceLoad) {
    if (!store_) return;
    // Identifiers of the files already stored. A forced load leaves the set empty, so files that
    // are already there are fetched again.
    QSet<QString> withFile;
    if (!forceLoad) {
        const StoreResults files = store_->objects(QStringLiteral("ProgramFileModel"));
        for (qsizetype index = 0; index < files.count(); ++index)
            if (const QVariant identifier = files.at(index)->value(QStringLiteral("identifier")); !identifier.isNull()) withFile.insert(identifier.toString());
    }
    QStringList localIds;
    const StoreResults programs = store_->objects(programModelClassName);
    for (qsizetype index = 0; index < programs.count(); ++index) {
        const auto program = std::dynamic_pointer_cast<ProgramModel>(programs.at(index));
        if (!program || withFile.contains(program->identifier().value_or(QString()))) continue;
        // The tutorial's file comes from the bundle, so there is nothing to fetch for it. A
        // program in another state than InSync would lose its changes to the service's file.
        if (isTutorialProgram(*program) || program->databaseStatus() != qint64(ProgramDatabaseStatus::InSync)) continue;
        if (program->localId()) localIds.append(*program->localId());
    }
    if (localIds.isEmpty()) return;
    // These downloads go through a queue, while the samples' operation is started directly.
    downloadFileQueue_->addOperation(std::make_shared<DownloadFileOperation>(localIds, programModelClassName, accounts_.serviceClient()));
}

// Without an authorized connection the answer is no. Before the first page it is yes, which
// invites the caller to load one. An empty page ends the list even if it carries a link.
bool ContentManager::hasMoreUserPrograms() const {
    if (!accounts_.isOnlineAndAuthorized()) return false;
    if (!userPrograms_) return true;
    if (userPrograms_->results().isEmpty()) return false;
    return hasNext(userPrograms_.get());
}

}  // namespace kuldar
