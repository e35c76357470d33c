#pragma once

#include "app/content/ContentStoreFile.h"
#include "app/content/LegacyProgramManager.h"
#include "app/content/records/ProgramContainerModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/SampleProgramContainerModel.h"
#include "app/platform/ImageManagerDelegate.h"
#include "app/platform/OperationQueue.h"
#include "app/platform/ReachabilityMonitor.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class ContentAccountLayer;
class Error;
class ImageManager;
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
// There is one, made at launch after the service client and the account layer. Main thread.
class ContentManager : public QObject, public ImageManagerDelegate {
    Q_OBJECT
public:
    static inline const QString errorDomain = QStringLiteral("ContentManager");
    enum Code { CopyUnavailable = 1, ProgramNotStored = 2 };
    // The built-in tutorial program, which sign-out keeps, and the first-program tutorial's.
    static inline const QString tutorialProgramIdentifier = QStringLiteral("tutorial");
    static inline const QString firstProgramIdentifier = QStringLiteral("firstProgram");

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
    };

    // How the signed-out message reaches the user: the key window's root screen shows it as an
    // error (the shell's reporting installs this at start-up).
    using ErrorPresenter = std::function<void(ViewController& screen, const QString& message)>;
    static void installErrorPresenter(ErrorPresenter presenter);

    // The one manager, made on first use; an installed one instead while it is installed.
    static ContentManager& sharedInstance();
    // For tests: null puts the made one back. Not owned.
    static void installShared(ContentManager* manager);

    // The application's manager (the defaults of Setup).
    ContentManager();
    explicit ContentManager(Setup setup);
    ~ContentManager() override;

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
    // Sends what was changed on the device and the service does not have yet. Program saving
    // brings the pass that sends; until then there is nothing to send and this resolves at once.
    virtual QFuture<void> resolvePendingUploads();

    // Finds the stored program (by local id, else identifier, else takes the given one) and
    // stores a copy under `name`: the copy, or the error why there is none. Copies come with
    // program copying; until then this fails with CopyUnavailable.
    virtual QFuture<ProgramModelPtr> duplicateProgram(const ProgramModelPtr& program, const QString& name);

    // A program file the canvas saved goes into the stored program with its identifier, in a
    // write transaction of the content store: its body, name, description, canvas and challenge
    // (a program without a file takes this one). None, or why nothing was stored (no store, no
    // such program, or the store refused the write): the canvas's edit is then not kept.
    virtual std::optional<Error> canvasDidUpdateProgramFile(const ProgramFileModelPtr& file);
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
    void checkMigration();
    void expireAuthentication();
    void autoLoginDidFail(const Error& error);
    // Shows the signed-out message on the key window's root screen; NO without a key window.
    bool showSignedOutMessage() const;
    void deleteUserPrograms();
    void importLegacyPrograms();

    Setup setup_;
    ContentAccountLayer& accounts_;
    ReachabilityMonitor& reachability_;
    ImageManager& imageManager_;
    std::unique_ptr<ObjectStore> store_;
    std::unique_ptr<OperationQueue> contentOperationQueue_;
    std::unique_ptr<OperationQueue> downloadFileQueue_;
    std::shared_ptr<ProgramContainerModel> userPrograms_;
    std::shared_ptr<SampleProgramContainerModel> kuldarProgramsContainer_;
    bool shouldShowExpiredAuthenticationPopup_ = false;
};

}  // namespace kuldar
