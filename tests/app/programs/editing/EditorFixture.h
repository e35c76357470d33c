/*
 * Gives tests of the program editor a played world to run in and a record of what the editor did
 * to it. A test scripts replies on the fake service, sets flags and tables on the played
 * collaborators, opens an editor over a copy of a stored program and reads back dialog requests,
 * saved programs, shown media and analytics events. The collaborators get in through process-wide
 * install calls in SetUp, so TearDown must take each of them out before the fixture's members are
 * destroyed. Answers come back asynchronously, which is why checks follow a settle, waitFor or
 * runUntil.
 */
#pragma once

#include "app/account/AccountManager.h"
#include "app/account/MemoryCredentialStore.h"
#include "app/foundation/core/Profile.h"
#include "app/content/ContentManager.h"
#include "app/account/SharedContentAccountLayer.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServerReachability.h"
#include "app/platform/FileDialogs.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/ImageManager.h"
#include "app/platform/ReachabilityMonitor.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/UserDefaults.h"
#include "app/platform/store/ObjectStore.h"
#include "app/programs/editing/EditProgramViewController.h"
#include "app/browse/details/ProgramMediaPresenting.h"
#include "app/programs/editing/VideoDurationReading.h"
#include "app/programs/form/ProgramFormLayouts.h"
#include "app/programs/form/UploadContentValidator.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/foundation/util/StoreHelpers.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/content/FakeContentService.h"

#include <QAbstractButton>
#include <QHash>
#include <QJsonObject>
#include <QTemporaryDir>

namespace kuldar::test {

// The network as the test plays it, for the service client.
class PlayedServerReachability : public ServerReachability {
public:
    // Both answers read the same flag, so this network is either up with Wi-Fi or down altogether;
    // a connection without Wi-Fi cannot be played.
    bool isReachable() const override { return reachable; }
    bool isReachableViaWiFi() const override { return reachable; }
    bool reachable = true;
};

class EditorUser : public Profile {
public:
    std::optional<QString> displayName() const override { return QStringLiteral("ada"); }
    std::optional<QString> profilePictureUrl() const override { return std::nullopt; }
};

// File dialogs the test answers.
class AnsweredFileDialogs : public FileDialogs {
public:
    // The callback is kept instead of run, so to the editor the dialog stays open until the test
    // answers it.
    struct Request {
        QStringList mimeTypes;
        FilesChosen chosen;
    };
    void openFiles(QWidget*, const QStringList& mimeTypes, FilesChosen chosen) override { requests.append({mimeTypes, std::move(chosen)}); }
    // A folder request is neither recorded nor answered: its callback is dropped, so code waiting
    // for a folder would never hear back.
    void chooseFolder(QWidget*, const QString&, const QString&, FolderChosen) override {}
    QList<Request> requests;
};

// Durations the test names per file; a file it does not name does not open.
class PlayedDurations : public VideoDurationReading {
public:
    // The duration is looked up when asked for but delivered through the main queue, so the
    // completion never runs inside this call. With {"/a.mp4": 60.0} in the table, "/a.mp4" reports
    // 60.0 and every other file reports nullopt.
    void durationOfVideoAtUrl(const QUrl& file, Completion completion) override {
        asked.append(file);
        // The contains check is what tells an unnamed file from one of zero length; value() alone
        // would return 0.0 for both.
        const std::optional<double> seconds = secondsByFile.contains(file.toLocalFile()) ? std::optional(secondsByFile.value(file.toLocalFile()))
                                                                                        : std::nullopt;
        // The completion is moved into the task and the seconds are copied, because the task runs
        // after this call has returned.
        MainQueue::shared().post([completion = std::move(completion), seconds] { completion(seconds); });
    }
    // Keys are local paths as toLocalFile() gives them, not URL strings.
    QHash<QString, double> secondsByFile;
    QList<QUrl> asked;
};

class RecordingDelegate : public EditProgramDelegate {
public:
    // The list doubles as the signal that a save has succeeded: tests run the loop until it is no
    // longer empty.
    void editProgramControllerDidUpdateProgram(EditProgramViewController*, const ProgramModelPtr& program) override { saved.append(program); }
    QList<ProgramModelPtr> saved;
};

// The metadata editor in a window of its own over the application's content manager, its store in
// a temporary folder and the fake content service on a loopback port: a signed-in learner, a cloud
// configuration with a one-minute video limit, the network, the durations of videos and the file
// dialogs played by the test, and the full-screen viewer recorded.
// What the editors' media viewer shows in these tests: nothing to stop.
class NothingShown : public ProgramMediaPresenting::Shown {
public:
    void dismiss() override {}
};

// Tests steer the editor by changing members after it has opened, since the installed services
// read the fixture at each call. The fixture therefore has to outlive every installed hook that
// captures it.
class EditorFixture : public ScreensFixture {
protected:
    void SetUp() override {
        // The base comes first here and last in TearDown, so that everything this fixture builds
        // lives within what the base provides.
        ScreensFixture::SetUp();
        Analytics::setShared(editorVocabulary());
        ProgramFormLayouts::registerAll();
        // The service has to listen before baseUrl() is read below, because the port is part of
        // the address handed to the configuration.
        ASSERT_GT(service.listen(), 0);
        config = std::make_unique<ConfigManager>();
        ConfigModel model;
        model.environmentName = QStringLiteral("Test");
        model.serverBaseURL = service.baseUrl();
        config->setConfigModel(model);
        CloudConfigModel cloud;
        // In minutes. The media tests stand on this value: a clip of 60.0 seconds is taken and one
        // of 61.0 is refused.
        cloud.videoLength = 1;
        config->setCloudConfigModel(cloud);
        // The order follows the dependencies: the client needs the configuration and an account
        // layer, the second layer needs the client, and the manager needs that second layer.
        // Having serviceAccounts built without a client is what breaks the circle between the two.
        server = std::make_unique<ServerManager>(*config, serviceAccounts, serverReachability);
        layer = std::make_unique<SharedContentAccountLayer>(&accounts, server.get());
        ContentManager::Setup setup;
        // All paths lie in the fixture's own temporary folder, so each test starts with an empty
        // store and its files go away with the folder.
        setup.dataFolder = folder.filePath("data");
        setup.documentsFolder = folder.filePath("documents");
        setup.legacyProgramsFolder = folder.filePath("legacy");
        setup.accounts = layer.get();
        setup.reachability = &network;
        setup.imageManager = &images;
        manager = std::make_unique<ContentManager>(setup);
        // store() dereferences this pointer unchecked, so a store that did not open has to stop
        // the set-up here.
        ASSERT_TRUE(manager->store());
        ContentManager::installShared(manager.get());
        signIn();
        // Functions rather than values: a test can set online to false or sign out while an editor
        // is open, and the next tap sees it.
        ProgramEditingViewController::installServices({[this] { return online; }, [this] { return accounts.isLoggedIn(); }, config.get()});
        VideoDurationReading::install(&durations);
        FileDialogs::install(&dialogs);
        UploadContentValidator::setReachabilityMonitor(&network);
        // Records what would have been viewed and hands back an object whose dismissal does
        // nothing. The factory captures the fixture, so TearDown has to unregister it.
        ProgramMediaPresenting::registerFactory([this](const std::shared_ptr<ContentModel>& content, ViewController*, QWidget*) {
            shownMedia.append(content);
            return std::make_unique<NothingShown>();
        });
    }
    void TearDown() override {
        ProgressHud::dismiss();
        // The screens go first, while the services they were built with are still installed.
        window.reset();
        // Objects released with deleteLater would otherwise wait for an event loop that may not
        // run again before the services are gone; this deletes them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramMediaPresenting::registerFactory(nullptr);
        UploadContentValidator::setReachabilityMonitor(nullptr);
        FileDialogs::install(nullptr);
        VideoDurationReading::install(nullptr);
        // Drops the functions that capture the fixture and the raw configuration pointer.
        ProgramEditingViewController::installServices({});
        ContentManager::installShared(nullptr);
        // Content operations still under way use the manager, the client and the service, so the
        // tear-down waits for the operation count to reach zero. The queue is drained in each
        // round to let operations that depend on it finish.
        spinUntil([&] {
            queue.runUntilIdle();
            return manager->contentOperationQueue().operationCount() == 0;
        });
        // From here the parts go in the reverse order of their construction, each before the one
        // it points to.
        manager.reset();
        ObjectStore::setDefaultStore(nullptr);
        layer.reset();
        server.reset();
        ScreensFixture::TearDown();
    }

    // The tests see these names in lower case: "Program Saved" with "Program Id" comes out of
    // takeEvents as "program saved {program id: 41}".
    static std::shared_ptr<const Analytics> editorVocabulary() {
        const QVariantMap pages{{"page", "Page"}, {"viewed", "Viewed"}, {"editDetails", "Edit Details"}};
        const QVariantMap events{{"mediaAttached", "Media Attached"}, {"programSaved", "Program Saved"}};
        const QVariantMap keys{{"programId", "Program Id"}};
        const QVariantMap values{{"newMedia", "New Media"}};
        return std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"pageName", pages}, {"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }
    // The events reported so far with their properties, as "name {key: value}", and forgets them.
    QStringList takeEvents() {
        QStringList events;
        for (const RecordingAnalyticsClient::Event& event : client.events) {
            QStringList properties;
            for (auto it = event.properties.cbegin(); it != event.properties.cend(); ++it)
                properties << it.key() + ": " + it.value().toString();
            // An event without properties appears as its bare name, with no empty braces.
            events << event.name + (properties.isEmpty() ? QString() : " {" + properties.join(", ") + "}");
        }
        // Forgetting what was returned lets a test call this once to drop earlier events and then
        // compare the next result exactly.
        client.events.clear();
        return events;
    }

    // Tests that play nobody signed in undo just the second half, by setting the current user to
    // null; the credentials stay in place.
    void signIn() {
        accounts.createCredentialsForUserType(AccountManager::studentAccountType, QStringLiteral("t0k3n"));
        accounts.setCurrentUser(std::make_shared<EditorUser>());
    }
    ObjectStore& store() { return *manager->store(); }

    // A stored program of the user's with the service's identifier, as the list holds it.
    ProgramModelPtr stored(const QString& title, const QString& identifier = QStringLiteral("41"), bool virtualEnv = false) {
        // The program's code is derived from its title, "code of Local" for "Local", so a test can
        // tell later whose code a saved program carries.
        ProgramModelPtr program = ProgramModel::initWithTitle(title, 2, virtualEnv);
        program->setIdentifier(identifier);
        program->programFile()->setIdentifier(identifier);
        program->programFile()->setData(QStringLiteral("code of ") + title);
        program->setContentDescription(QStringLiteral("Round and round."));
        program->setDatabaseStatus(0);
        // What the store hands back is returned, not the program built above. Tests hold on to it
        // to see what a save changed in the store.
        ProgramModelPtr held;
        store().write([&] { held = std::dynamic_pointer_cast<ProgramModel>(store().addOrUpdate(program)); });
        return held;
    }
    // Gives the editor an object of its own, so edits do not show in the stored program until a
    // save writes them there.
    static ProgramModelPtr copyOf(const ProgramModelPtr& program) {
        return std::dynamic_pointer_cast<ProgramModel>(StoreHelpers::shallowCopy(*program));
    }

    // The editor over a copy of the program, opened as the programs list (source 1) presents it
    // or as the details push it (source 0).
    EditProgramViewController* open(const ProgramModelPtr& program, int source, QSize size = {700, 900}) {
        // The returned pointer is borrowed: the screens belong to the window's tree, and the
        // editor must not be used after it has closed or the window has been reset.
        auto* editor = new EditProgramViewController;
        editor->setProgram(copyOf(program));
        editor->setSource(source);
        editor->setDelegate(&delegate);
        base = new ViewController;
        // From the list the editor sits in its own navigation stack presented over the base; from
        // the details it is pushed on the base's stack. Whether it has closed must therefore be
        // read differently for each source.
        if (source == EditProgramViewController::FromProgramsList) {
            show(new NavigationController(base), size);
            auto* stack = new NavigationController(editor);
            stack->setModalPresentationStyle(PresentationStyle::FullWindow);
            base->present(stack, false);
        } else {
            auto* stack = new NavigationController(base);
            show(stack, size);
            stack->pushViewController(editor, false);
        }
        settle();
        return editor;
    }

    // The topmost presented screen of the window, if any.
    ViewController* top() {
        const QList<ViewController*> shown = window->presentations().presentedControllers();
        return shown.isEmpty() ? nullptr : shown.last();
    }
    // Null means either that nothing is presented or that the topmost screen is of another type.
    // With an editor opened from the list and no alert, the topmost screen is the editor's
    // navigation stack, so asking for an alert gives null.
    template <typename T>
    T* shownAs() {
        return qobject_cast<T*>(top());
    }
    // Chooses the sheet's action of that title.
    void choose(const QString& title) {
        auto* sheet = shownAs<UIAlertController>();
        ASSERT_TRUE(sheet);
        for (const UIAlertActionPtr& action : sheet->actions())
            if (action->title() == title) {
                // An action may have no button of its own in the sheet; it is then taken by
                // clicking outside.
                QAbstractButton* button = sheet->buttonForAction(action.get());
                if (button) button->click();
                else sheet->outsideClicked();
                settle();
                // Stops at the first match, because taking the action may close the sheet whose
                // actions are being walked.
                return;
            }
        FAIL() << "no action " << title.toStdString();
    }
    // An empty path plays a cancelled dialog: the callback runs with an empty list.
    void answerDialog(const QString& path) {
        ASSERT_FALSE(dialogs.requests.isEmpty());
        // The request leaves the list before its callback runs, so requests.size() counts just the
        // dialogs still open, even if the callback opens another.
        AnsweredFileDialogs::Request request = dialogs.requests.takeLast();
        request.chosen(path.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl::fromLocalFile(path)});
        settle();
    }
    template <typename T>
    void waitFor(QFuture<T> future) {
        spinUntil([&] {
            queue.runUntilIdle();
            return future.isFinished();
        });
    }
    // Runs the loop until the condition holds (the fake service answers on it).
    void runUntil(const std::function<bool()>& condition) {
        spinUntil([&] {
            queue.runUntilIdle();
            return condition();
        });
    }
    // The identifier always wins over an "id" in the extra fields, while a "public" given there is
    // kept. programReply("41", {{"title", "Filmed"}}) answers with title "Filmed", id "41" and
    // public false.
    static FakeReply programReply(const QString& identifier, const QJsonObject& more = {}) {
        QJsonObject reply = more;
        reply.insert("id", identifier);
        if (!reply.contains("public")) reply.insert("public", false);
        return FakeReply::json(reply);
    }

    // Declared first so that it exists when the initializers below ask it for paths, and is
    // destroyed after the members that use those paths.
    QTemporaryDir folder;
    FakeContentService service;
    std::unique_ptr<ConfigManager> config;
    UserDefaults defaults{folder.filePath("defaults.conf")};
    std::shared_ptr<MemoryCredentialStore> credentialStore = std::make_shared<MemoryCredentialStore>();
    AccountManager accounts{defaults, credentialStore, folder.filePath("user")};
    SharedContentAccountLayer serviceAccounts{&accounts};  // what the client asks of the accounts
    PlayedServerReachability serverReachability;
    std::unique_ptr<ServerManager> server;
    std::unique_ptr<SharedContentAccountLayer> layer;
    ReachabilityMonitor network;
    ImageManager images{folder.filePath("images")};
    std::unique_ptr<ContentManager> manager;
    // What the editor is told about the connection. It is separate from network, which the content
    // manager and the upload validator use, and from serverReachability, which the client uses;
    // changing one leaves the others as they were.
    bool online = true;
    PlayedDurations durations;
    AnsweredFileDialogs dialogs;
    RecordingDelegate delegate;
    QList<std::shared_ptr<ContentModel>> shownMedia;
    // Set anew by each open() and owned by the window's tree, so it is good until that window is
    // reset.
    ViewController* base = nullptr;
};

}  // namespace kuldar::test
