#include "app/content/ContentManager.h"

#include "app/content/service/ContentAccountLayer.h"
#include "app/content/service/ServerManager.h"
#include "app/content/operations/ContentOperationOf.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/ImageManager.h"
#include "app/platform/ImagePrefetcher.h"
#include "app/platform/StringTable.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

#include <QPointer>
#include <QUuid>

namespace kuldar {

namespace {

ContentManager*& installed() {
    static ContentManager* manager = nullptr;
    return manager;
}

ContentManager::ErrorPresenter& errorPresenter() {
    static ContentManager::ErrorPresenter presenter;
    return presenter;
}

ContentManager::ToastPresenter& toastPresenter() {
    static ContentManager::ToastPresenter presenter;
    return presenter;
}

}  // namespace

QString ContentManager::newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

Error ContentManager::offlineError() {
    return Error(ServerManager::errorDomain, ServerManager::NoNetwork,
                 localized(QStringLiteral("There was a problem reaching the server. Please check your connection and try again.")));
}

void ContentManager::installErrorPresenter(ErrorPresenter presenter) { errorPresenter() = std::move(presenter); }

void ContentManager::installToastPresenter(ToastPresenter presenter) { toastPresenter() = std::move(presenter); }

void ContentManager::presentToast(const QString& message, const QImage& image) {
    if (toastPresenter()) toastPresenter()(message, image);
}

ContentManager& ContentManager::sharedInstance() {
    if (installed()) return *installed();
    static ContentManager* const made = [] {
        Setup setup;
        // A store made the default before (a test's, a tool's) stays the one in use: opening the
        // data folder's would put another in its place.
        setup.store = ObjectStore::defaultStore();
        return new ContentManager(std::move(setup));  // lives as long as the process
    }();
    return *made;
}

void ContentManager::installShared(ContentManager* manager) { installed() = manager; }

ContentManager::ContentManager() : ContentManager(Setup()) {}

ContentManager::ContentManager(Setup setup)
    : setup_(std::move(setup)),
      accounts_(setup_.accounts ? *setup_.accounts : ContentAccountLayer::shared()),
      reachability_(setup_.reachability ? *setup_.reachability : ReachabilityMonitor::sharedManager()),
      imageManager_(setup_.imageManager ? *setup_.imageManager : ImageManager::sharedManager()) {
    // The store is open and migrated before anything else of the manager exists.
    checkMigration();
    // The monitor keeps one handler: a later manager takes it over.
    reachability_.setReachabilityStatusChangeBlock([manager = QPointer<ContentManager>(this)](ReachabilityMonitor::Status status) {
        if (manager) manager->reachabilityStatusDidChange(status);
    });
    imageManager_.setDelegate(this);
    // Programs made from a file take their robots as the store holds them; the last manager made
    // is the one asked, and without one the records merge on their own.
    ProgramModel::installRobotSync([manager = QPointer<ContentManager>(this)](ProgramModel& program, ProgramFileModel& file) {
        return manager ? manager->syncRobotsForProgram(program, file) : ProgramModel::mergedRobots(program, file);
    });
    makeQueues();
}

ContentManager::ContentManager(ContentManager& primary, Companion)
    : setup_(primary.setup_),
      accounts_(primary.accounts_),
      reachability_(primary.reachability_),
      imageManager_(primary.imageManager_),
      store_(primary.store_),
      companion_(true) {
    makeQueues();
}

void ContentManager::makeQueues() {
    contentOperationQueue_ = std::make_unique<OperationQueue>(1);
    downloadFileQueue_ = std::make_unique<OperationQueue>(1);
    samplePrefetcher_ = std::make_unique<ImagePrefetcher>(imageManager_);
    userPrefetcher_ = std::make_unique<ImagePrefetcher>(imageManager_);
}

ContentManager::~ContentManager() {
    if (imageManager_.delegate() == this) imageManager_.setDelegate(nullptr);
    // A companion leaves the store its primary made the default, and a store given is not ours.
    if (!companion_ && !setup_.store && ObjectStore::defaultStore() == store_.get()) ObjectStore::setDefaultStore(nullptr);
}

void ContentManager::checkMigration() {
    if (setup_.store) {
        store_ = std::shared_ptr<ObjectStore>(setup_.store, [](ObjectStore*) {});
        return;
    }
    store_ = ContentStoreFile(setup_.dataFolder, setup_.documentsFolder).open();
    if (store_) ObjectStore::setDefaultStore(store_.get());
}

std::optional<QList<std::shared_ptr<SampleProgramModel>>> ContentManager::kuldarPrograms() const {
    if (!kuldarProgramsContainer_) return std::nullopt;
    return kuldarProgramsContainer_->results();
}

void ContentManager::reachabilityStatusDidChange(ReachabilityMonitor::Status status) {
    if (!ReachabilityMonitor::isReachable(status)) return;
    if (accounts_.isTokenExpired()) {
        expireAuthentication();
        return;
    }
    if (!accounts_.canAutoLogin() || !accounts_.isOnlineAndAuthorized()) return;
    Futures::handle(
        accounts_.autoLogin(), this, [this](bool) { resolvePendingUploads(); }, [this](const Error& error) { autoLoginDidFail(error); });
}

void ContentManager::expireAuthentication() {
    shouldShowExpiredAuthenticationPopup_ = true;
    accounts_.logout();
}

// Nothing is tried again before the next reachable report.
void ContentManager::autoLoginDidFail(const Error& error) {
    if (error.code() == 401) {
        expireAuthentication();
        return;
    }
    if (!accounts_.shouldLogoutOnError(error)) return;
    if (showSignedOutMessage()) clearData();
}

bool ContentManager::showSignedOutMessage() const {
    Window* window = Macros::keyWindow();
    if (!window) return false;
    const QString message = localized(QStringLiteral("You have been automatically signed out because your credentials are no longer valid."));
    ViewController* root = window->rootViewController();
    if (root && errorPresenter()) errorPresenter()(*root, message);
    return true;
}

void ContentManager::clearData() {
    userPrograms_.reset();
    userListing_.reset();
    // Of what this manager queues only the user-list load can be dropped; the rest runs on.
    ContentOperation::cancelCancellableOperations(*contentOperationQueue_);
    deleteUserPrograms();
}

void ContentManager::deleteUserPrograms() {
    if (!store_) return;
    try {
        StoreWrites::inWrite(*store_, [this] {
            const StoreResults found = store_->objects(programModelClassName, QStringLiteral("identifier != %@"), {tutorialProgramIdentifier});
            const QList<RecordPtr> programs = StoreHelpers::arrayFromResults(found);
            // A program's file and picture records go with it: nothing else points to them.
            for (const RecordPtr& program : programs) {
                StoreHelpers::deleteObjectWithNullProtect(*store_, program->link(QStringLiteral("programFile")));
                StoreHelpers::deleteObjectWithNullProtect(*store_, program->link(QStringLiteral("localMedia")));
            }
            StoreHelpers::deleteObjectsWithNullProtect(*store_, programs);
        });
    } catch (const Error& error) {
        qWarning("The user's programs could not be deleted: %s", qUtf8Printable(error.message()));
    }
}

QFuture<void> ContentManager::loadLegacyPrograms() {
    auto operation = ContentOperationOf<void>::contentOperationWithBlock([manager = QPointer<ContentManager>(this)](ContentOperationOf<void>& self) {
        if (manager) manager->importLegacyPrograms();
        self.resolve();
        self.complete();
    });
    contentOperationQueue_->addOperation(operation);
    return operation->promise();
}

// Each program is written in a transaction of its own, so one that cannot be written costs only
// itself; only the files of the programs written are removed.
void ContentManager::importLegacyPrograms() {
    if (!store_) return;
    LegacyProgramManager legacy(setup_.legacyProgramsFolder);
    const QList<ProgramModelPtr> programs = legacy.fetchLegacyProgramsWithError();
    if (programs.isEmpty()) return;
    QList<ProgramModelPtr> imported;
    for (const ProgramModelPtr& program : programs) {
        const QString localId = newUuid();
        const QString identifier = newUuid();
        program->setLocalId(localId);
        program->setIdentifier(identifier);
        if (const ProgramFileModelPtr file = program->programFile()) {
            file->setLocalId(localId);
            file->setIdentifier(identifier);
        }
        program->setDatabaseStatus(qint64(ProgramDatabaseStatus::Changed));
        try {
            store_->write([&] { store_->addOrUpdate(program); });
            imported.append(program);
        } catch (const Error& error) {
            qWarning("A program of the earlier version could not be kept: %s", qUtf8Printable(error.message()));
        }
    }
    legacy.deleteCachedPrograms(imported);
}

QImage ContentManager::transformDownloadedImage(ImageManager&, const QImage& image, const QUrl&) { return image; }

}  // namespace kuldar
