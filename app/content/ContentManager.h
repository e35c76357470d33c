#pragma once

#include "app/content/ContentStoreFile.h"
#include "app/content/filters/FilterModel.h"
#include "app/content/LegacyProgramManager.h"
#include "app/content/records/ProgramContainerModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/SampleProgramContainerModel.h"
#include "app/platform/ImageManagerDelegate.h"
#include "app/platform/OperationQueue.h"
#include "app/platform/ReachabilityMonitor.h"
#include "app/platform/Error.h"
#include "link/platform/MainQueue.h"

#include <QFuture>
#include <QImage>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class ChallengeModel;
class ContentModel;
class MultipartFormData;
class UploadableMediaModel;
class UserProgramsListing;
class ContentAccountLayer;
class ImageManager;
class ImagePrefetcher;
class LocalMediaInfoModel;
class ObjectStore;
class ViewController;

// The keeper of the user's programs on the device. Making it opens the content store (moving an
// earlier store in and migrating it first, ContentStoreFile) and makes it the default store,
// takes the network's reports (when the network comes back it signs in again and sends what
// was changed meanwhile), becomes the image manager's delegate, and makes its two operation
// queues, each running one operation at a time: `contentOperationQueue` for the list loads,
// the sending of pending changes and the legacy import, `downloadFileQueue` for the program-file
// downloads that follow a page of the user's programs. At sign-out clearData() wipes the
// user's programs.
//
// Programs change here first: every save, creation, copy, import and deletion is written to the
// store at once, marked for the service (databaseStatus 1, or 2 for a deletion while signed in),
// and then resolvePendingUploads() sends what waits, when the service can be reached with a
// sign-in. Offline or signed out the marks wait in the store for the next pass (the network's
// return, the next list page, the next save).
//
// There is one, made at launch after the service client and the account layer. Main thread.
class ContentManager : public QObject, public ImageManagerDelegate {
    Q_OBJECT
public:
    static inline const QString errorDomain = QStringLiteral("ContentManager");
    enum Code { ProgramNotStored = 2, BuiltInProgramMissing = 3 };
    // The built-in tutorial program, which sign-out keeps, and the first-program tutorial's.
    static inline const QString tutorialProgramIdentifier = QStringLiteral("tutorial");
    static inline const QString firstProgramIdentifier = QStringLiteral("firstProgram");
    // The creator the built-in programs show.
    static inline const QString builtInCreator = QStringLiteral("Kuldar Quev");
    // The robot types a first program is for, in order; the one chosen for connecting goes last.
    static inline const QList<int> firstProgramRobotTypes{9, 10, 8, 4};

    // Shows a short message of a finished action with the canvas's picture (the shell installs the
    // application's toasts at start-up; none: nothing is shown).
    using ToastPresenter = std::function<void(const QString& message, const QImage& image)>;
    static void installToastPresenter(ToastPresenter presenter);
    // The fraction of an upload sent, 0 to 1.
    using ProgressBlock = std::function<void(double fraction)>;

    // Where the manager keeps things and whom it asks; the defaults are the application's.
    struct Setup {
        QString dataFolder = ContentStoreFile::defaultDataFolder();
        QString documentsFolder = ContentStoreFile::defaultDocumentsFolder();
        QString legacyProgramsFolder = LegacyProgramManager::defaultFolder();
        // Not owned; none: the application's account layer, the system's network reports and the
        // shared image manager.
        ContentAccountLayer* accounts = nullptr;
        ReachabilityMonitor* reachability = nullptr;
        ImageManager* imageManager = nullptr;
        // The program file of the built-in programs; none: the bundle's "Tutorial.lab".
        std::optional<QString> tutorialFile;
        // An open store to work on instead of the data folder's (not owned; the default store stays
        // as it is). The shared manager takes the default store set before its first use.
        ObjectStore* store = nullptr;
    };

    // How the signed-out message reaches the user: the key window's root screen shows it as an
    // error (the shell installs the alerts' error at start-up).
    using ErrorPresenter = std::function<void(ViewController& screen, const QString& message)>;
    static void installErrorPresenter(ErrorPresenter presenter);

    // The one manager, made on first use (over the default store when one is set by then); an
    // installed one instead while it is installed.
    static ContentManager& sharedInstance();
    // For tests: null puts the made one back. Not owned.
    static void installShared(ContentManager* manager);

    // The application's manager (the defaults of Setup).
    ContentManager();
    explicit ContentManager(Setup setup);
    // A manager beside `primary` (a subclass's own shared one): it works on the primary's store,
    // account layer, network monitor and image manager, with operation queues of its own, and
    // takes over nothing the primary registered (the default store, the network's reports, the
    // image manager's delegate, the program records' robot sync).
    struct Companion {};
    ContentManager(ContentManager& primary, Companion);
    ~ContentManager() override;

    // Where the manager keeps the store and what the user made on this device.
    const QString& dataFolder() const { return setup_.dataFolder; }
    // The content store, or none when not even a new one could be made (then nothing is kept).
    ObjectStore* store() const { return store_.get(); }
    OperationQueue& contentOperationQueue() { return *contentOperationQueue_; }
    OperationQueue& downloadFileQueue() { return *downloadFileQueue_; }

    // The pages of the user's program list loaded so far; none: nothing loaded, the next load
    // starts from the first page.
    const std::shared_ptr<ProgramContainerModel>& userPrograms() const { return userPrograms_; }
    void setUserPrograms(std::shared_ptr<ProgramContainerModel> programs) { userPrograms_ = std::move(programs); }
    // The pages of the maker's sample programs loaded so far, and their programs.
    const std::shared_ptr<SampleProgramContainerModel>& kuldarProgramsContainer() const { return kuldarProgramsContainer_; }
    void setKuldarProgramsContainer(std::shared_ptr<SampleProgramContainerModel> container) {
        kuldarProgramsContainer_ = std::move(container);
    }
    std::optional<QList<std::shared_ptr<SampleProgramModel>>> kuldarPrograms() const;

    // A new identifier made here (an upper-case UUID), which tells the service has never seen it.
    static QString newUuid();
    // The service error of a request not sent because the network (or the sign-in) is missing:
    // -1005.
    static Error offlineError();

    // YES once the sign-in was found expired; the sign-in screens show their popup and set it back.
    bool shouldShowExpiredAuthenticationPopup() const { return shouldShowExpiredAuthenticationPopup_; }
    void setShouldShowExpiredAuthenticationPopup(bool show) { shouldShowExpiredAuthenticationPopup_ = show; }

    // Sign-out: the loaded list goes, waiting list loads are cancelled, every stored user program
    // and its file but the tutorial's are deleted (sample programs, challenges, answers and
    // robots stay), then the sensor samples.
    void clearData();
    // Queues the one-time import of the programs an earlier version kept in its own folder: each
    // gets new identifiers and waits to be sent (status 1). The future settles when it has run.
    QFuture<void> loadLegacyPrograms();
    // Sends what was changed on the device and the service does not have yet: queues the
    // pending-upload pass when the service can be reached with a sign-in, else resolves at once
    // and sends nothing.
    virtual QFuture<void> resolvePendingUploads();

    // --- Saving (ContentManagerCanvas.cpp, ContentManagerSaving.cpp) ---
    // What the canvas saved, by the file's identifier and challenge: the user's own program is
    // updated in place; a program the user does not own is copied into My Programs ("Copy of ..."
    // with a new identifier, a toast and kProgramIdentifierUpdatedNotification after the commit);
    // an activity's default program saved for the first time becomes the user's program for the
    // challenge (attached on the service too, a toast). A file of a challenge that is not stored
    // changes nothing. None, or why nothing could be stored (the canvas's edit is then not kept).
    virtual std::optional<Error> canvasDidUpdateProgramFile(const ProgramFileModelPtr& file);
    // A new program with its file (a title of blanks is "Untitled Program"; titles made unique),
    // stored and sent unless `suppressUpload`, which only makes it.
    QFuture<ProgramModelPtr> createNewProgramWithTitle(const QString& title, int programType, const RobotModelList& robots,
                                                       bool suppressUpload, bool virtualEnv);
    // Writes the edited details (title, description, robots, visibility, chosen media) over the
    // stored program, then sends it: at once when forced or when media were chosen (the upload's
    // or update's result), else with the next pass (the saved program). Fails with the service
    // error 0 when no stored program matches.
    QFuture<ProgramModelPtr> saveProgram(const ProgramModelPtr& program, ProgressBlock progress, bool forceUpload);
    // The robots as the store holds them (each stored robot by identifier, the others as given),
    // and the program's and file's merged: the program's first, each stored robot once.
    RobotModelList robotsFromRobotArray(const RobotModelList& robots) const;
    RobotModelList syncRobotsForProgram(ProgramModel& program, ProgramFileModel& file) const;

    // --- Copy, delete, import (ContentManagerPrograms.cpp) ---
    // Signed out the program goes at once (with its local media; its file record stays); signed
    // in, or found only by identifier, it is marked deleted (2) for the pass. A write transaction
    // of the caller's is joined. Fails with the store's error when the store refuses the write,
    // which then changes nothing.
    QFuture<void> deleteProgram(const ProgramModelPtr& program);
    // Every program in one write transaction, with the pass asked before and after; all or none
    // (the store's error).
    QFuture<void> deletePrograms(const QList<ProgramModelPtr>& programs);
    // An unstored program read from a file, with its new local identity: stored under a unique
    // title, waiting to be sent.
    QFuture<void> importProgram(const ProgramModelPtr& program);
    // Finds the stored program (by local id, else identifier, else takes the given one) and
    // stores a copy named `name` (none: "Copy of <title>"; blanks: "Untitled Program"; made
    // unique), to be sent with the next pass. Fails, storing nothing, when the program's text
    // cannot be had.
    virtual QFuture<ProgramModelPtr> duplicateProgram(const ProgramModelPtr& program, const std::optional<QString>& name);
    // The same from this source; forced, the copy is uploaded at once (the uploaded program; a
    // failed upload leaves the copy to the next pass).
    QFuture<ProgramModelPtr> duplicateProgram(const ProgramModelPtr& source, const std::optional<QString>& name, bool forceUpload,
                                              ProgressBlock progress);
    // The program's text: its file's, else downloaded.
    QFuture<QString> duplicateFileDataFromProgram(const ProgramModelPtr& program);
    // Writes the edited details over the stored program with the local id without sending; none
    // when it is not stored.
    ProgramModelPtr saveLocalProgram(const ProgramModel& program);
    QFuture<ProgramModelPtr> updateProgram(const ProgramModelPtr& program, ProgressBlock progress);
    QFuture<QList<ProgramModelPtr>> downloadProgramFileForProgram(const ProgramModelPtr& program);
    // The name, or "name (1)", "name (2)" ... : the first that no live program (not deleted here)
    // has as its title, exactly; never over 200 characters (a long name is cut before its number).
    QString uniqueNameForName(const QString& name) const;
    // Appends each robot (the stored one with its identifier, else the given one).
    void addRobots(const RobotModelList& robots, ProgramModel& program) const;
    // Deletes the program's local media, its file and the program, in the caller's write
    // transaction.
    static void deleteLocalProgram(const ProgramModelPtr& program, ObjectStore& store);

    // What sends programs and attaches them to challenges; asked only when something is sent.
    ContentAccountLayer& accounts() const { return accounts_; }

    // --- Program lists (ContentManagerLists.cpp) ---
    // What a load of sample programs gives: the programs that got their file, or none when
    // there was no further page.
    using SamplePrograms = std::optional<QList<ProgramModelPtr>>;
    // A page of the maker's sample programs (forced: the first, replacing what was loaded; else
    // the next, appended), stored, then the files of every loaded sample downloaded and awaited.
    // Offline it fails with -1005 at once. When `applyDefaultProgram`, the tutorial is stored
    // whatever happens: before failing offline, after the page, before a failure is passed on.
    QFuture<SamplePrograms> loadKuldarPrograms(const FilterModel* order, bool forceLoad, bool applyDefaultProgram);
    // Whether loaded samples have a next page.
    bool hasMoreKudlarPrograms() const;
    // A page of the user's own programs (forced or with nothing loaded: the first; else the next
    // when `useNext`), merged into the store; then what waits is sent (awaited, its failure
    // ignored) and the program files missing here are queued for download (all when forced).
    // YES when there is a further page. Offline or signed out it fails with -1005 at once; a
    // sign-out while it waits makes it fail with -999.
    QFuture<bool> loadUserPrograms(const FilterModel* order, bool forceLoad, bool useNext);
    bool hasMoreUserPrograms() const;
    // The query of a list request from its filter (none: the default sort alone); "order_by"
    // falls back to `defaultSortOrder`.
    static QVariantMap createParamsWithFilter(const FilterModel* filter, const std::optional<QString>& defaultSortOrder);

    // --- Uploads (ContentManagerUploads.cpp) ---
    // The content record's media with its title, description, robots and visibility, as a new
    // gallery entry of the user's ("remixes/") or of the activity's. The service's reply.
    QFuture<QJsonValue> uploadMedia(const ContentModel& content, ProgressBlock progress);
    QFuture<QJsonValue> uploadMediaToActivity(const QString& activityIdentifier, const ContentModel& content, ProgressBlock progress);
    // Assigns the program to the activity; a program not yet public or in review is sent first
    // (its update's failure fails the assignment, and nothing is assigned). The progress is not
    // reported.
    QFuture<QJsonValue> uploadProgramToActivity(const QString& activityIdentifier, const ProgramModelPtr& program, ProgressBlock progress);
    // After the body's fields: the picture as image.jpg, else the chosen media's file, then one
    // "robot[]" per robot.
    static void constructFormData(MultipartFormData& formData, const std::optional<QByteArray>& imageData, const UploadableMediaModel& media);
    // --- Built-in programs (ContentManagerBuiltIn.cpp) ---
    // Stores the canvas tutorial among the sample programs (again: the same record). Without the
    // shipped program file nothing is stored and a line is logged. While another program writes
    // the store, it is tried again every busyStoreRetry until it is stored.
    void applyDefaultProgram();
    static constexpr std::chrono::seconds busyStoreRetry{1};
    // Stores the learner's first program for the robot type chosen for connecting, waiting to be
    // sent (a name of blanks: a unique "Untitled Program"; another name as it is, trimmed). Fails
    // with BuiltInProgramMissing without the shipped program file.
    QFuture<ProgramModelPtr> createTutorialProgramWithName(const QString& name, int robotType);

    // By identifier: "tutorial" is the tutorial program, "firstProgram" the first-program one.
    virtual bool isTutorialProgram(const ProgramModel& program) const;
    virtual bool isFirstProgram(const ProgramModel& program) const;

    // Pictures are read with their orientation applied, so they come upright and are kept as
    // they are.
    QImage transformDownloadedImage(ImageManager& manager, const QImage& image, const QUrl& url) override;

    // What the network's report sets off: when it is reachable, the sign-in is checked, renewed,
    // and what waits is sent.
    void reachabilityStatusDidChange(ReachabilityMonitor::Status status);

private:
    void makeQueues();
    void checkMigration();
    // The shipped program file of the built-in programs, named and identified as given; none (and
    // a log line) when it is missing or no program file.
    ProgramFileModelPtr builtInProgramFile(const QString& identifier, const QString& title) const;
    void deleteStoredTutorialPrograms();
    std::shared_ptr<UserProgramsListing> listingForPage(bool forceLoad, bool continuing, const QString& path, const QVariantMap& params);
    void takeSamplePage(const std::shared_ptr<SampleProgramContainerModel>& page, bool forceLoad);
    QFuture<QList<ProgramModelPtr>> downloadSampleFiles();
    void queueUserFileDownloads(bool forceLoad);
    void expireAuthentication();
    void autoLoginDidFail(const Error& error);
    // Shows the signed-out message on the key window's root screen; NO without a key window.
    bool showSignedOutMessage() const;
    void deleteUserPrograms();
    void importLegacyPrograms();
    // The stored program with the local id, else the first with the identifier.
    ProgramModelPtr storedProgram(const ProgramModel& program) const;
    // The canvas's branches; each answers the toast to show, if any.
    std::optional<QString> updateOwnProgram(const ProgramFileModelPtr& file, const ProgramFileModelPtr& stored);
    std::optional<QString> updateChallengeProgram(const ProgramFileModelPtr& file, const ProgramFileModelPtr& stored);
    void updateInPlace(ProgramModel& program, const ProgramFileModelPtr& file, const ProgramFileModelPtr& stored);
    // Stores the program as the challenge's (throws what the store refuses), then attaches it on
    // the service without waiting.
    void attachDefaultProgram(const std::shared_ptr<ChallengeModel>& challenge, const ProgramModelPtr& program);
    // The name of the user's copy of an activity's default program: the activity's, where the
    // challenge knows it, else the file's.
    static QString nameForActivityProgram(const ChallengeModel& challenge, const ProgramFileModel& file);
    static void presentToast(const QString& message, const QImage& image);
    // The edited details of `edited` written on the held `stored`, with the chosen media when
    // `takeMedia`; `trim` cuts the title.
    void applyDetails(ProgramModel& stored, const ProgramModel& edited, const std::function<QString(const QString&)>& trim,
                      bool takeMedia);
    // Media chosen on the device: a file address or a local identifier.
    static bool hasChosenMedia(const ProgramModel& program);
    static std::shared_ptr<LocalMediaInfoModel> localMediaForCopy(const ProgramModel& source);
    QFuture<ProgramModelPtr> uploadNow(const ProgramModelPtr& program, ProgressBlock progress);
    QFuture<QJsonValue> uploadMediaToPath(const QString& path, const ContentModel& content, ProgressBlock progress);
    ProgramModelPtr storeCopy(const ProgramModelPtr& source, const QString& title, const QString& data);

    Setup setup_;
    ContentAccountLayer& accounts_;
    ReachabilityMonitor& reachability_;
    ImageManager& imageManager_;
    // Shared with the companions made beside this manager.
    std::shared_ptr<ObjectStore> store_;
    std::unique_ptr<OperationQueue> contentOperationQueue_;
    std::unique_ptr<OperationQueue> downloadFileQueue_;
    // One each, so that a page of one list never cuts the other's thumbnails short.
    std::unique_ptr<ImagePrefetcher> samplePrefetcher_;
    std::unique_ptr<ImagePrefetcher> userPrefetcher_;
    std::shared_ptr<ProgramContainerModel> userPrograms_;
    // The unfiltered listing the user's pages are taking part in, if any.
    std::shared_ptr<UserProgramsListing> userListing_;
    std::shared_ptr<SampleProgramContainerModel> kuldarProgramsContainer_;
    void writeTutorialOnceStoreIsFree();

    bool shouldShowExpiredAuthenticationPopup_ = false;
    bool tutorialWaitsForStore_ = false;
    MainQueue::TaskId tutorialRetry_ = 0;
    const bool companion_ = false;
};

}  // namespace kuldar
