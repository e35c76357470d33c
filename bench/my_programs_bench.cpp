// My Programs over 1,000 stored programs, as a signed-out user offline sees it: the screen made,
// its list read from the store and its first frame drawn; then one stored program renamed, which
// the list's live query brings in, and the next frame drawn. The renewal should not cost the
// first showing again. Offscreen, on a manual main queue.
#include "app/account/AccountManager.h"
#include "app/account/MemoryCredentialStore.h"
#include "app/browse/lists/ContentListLayouts.h"
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/Animator.h"
#include "app/platform/HeapTuning.h"
#include "app/platform/Futures.h"
#include "app/platform/ImageManager.h"
#include "app/platform/ReachabilityMonitor.h"
#include "app/platform/Resources.h"
#include "app/platform/UserDefaults.h"
#include "app/platform/Window.h"
#include "app/platform/store/ObjectStore.h"
#include "app/programs/screens/MyProgramsViewController.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "link/platform/ManualQueue.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace kuldar;

constexpr int programCount = 1000;

// Nobody signed in, no network: the list shows what is stored and asks the service for nothing.
class OfflineAccounts : public ContentAccountLayer {
public:
    bool isTokenExpired() const override { return false; }
    bool canAutoLogin() const override { return false; }
    bool isOnline() const override { return false; }
    bool isOnlineAndAuthorized() const override { return false; }
    QFuture<bool> autoLogin() override { return Futures::ready(false); }
    void logout() override {}
    bool shouldLogoutOnError(const Error&) const override { return false; }
    bool isLoggedIn() const override { return false; }
    const Profile* currentUser() const override { return nullptr; }
    std::optional<QString> currentClassCode() const override { return std::nullopt; }
    std::optional<QString> currentFamilyId() const override { return std::nullopt; }
    ServerManager& serviceClient() override { throw std::logic_error("offline"); }
};

void storePrograms(ObjectStore& store) {
    store.write([&] {
        for (int index = 0; index < programCount; ++index) {
            auto program = ProgramModel::initWithTitle(QStringLiteral("Program %1").arg(index), index % 3, false);
            program->setDatabaseStatus(index % 10 == 0 ? 1 : 0);
            store.addOrUpdate(program);
        }
    });
}

// The frame is drawn again into the one picture, as a window draws into the one backing store it
// keeps (a new picture at each frame would be 4 MB of memory the system hands out anew, a cost of
// the bench's alone).
void drawFrame(Window& window, ManualQueue& queue) {
    static QImage picture;
    queue.runUntilIdle();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (picture.size() != window.size()) picture = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&picture);
    benchmark::DoNotOptimize(picture);
}

// The manager, its store of 1,000 programs and the account, for one benchmark.
struct Bench {
    Bench() {
        MainQueue::install(&queue);
        Animator::setMode(Animator::Mode::Immediate);
        ContentManager::Setup setup;
        setup.dataFolder = folder.filePath("data");
        setup.documentsFolder = folder.filePath("documents");
        setup.legacyProgramsFolder = folder.filePath("legacy");
        setup.accounts = &offline;
        setup.reachability = &network;
        setup.imageManager = &images;
        manager = std::make_unique<ContentManager>(setup);
        ContentManager::installShared(manager.get());
        storePrograms(*manager->store());
    }
    ~Bench() {
        ContentManager::installShared(nullptr);
        manager.reset();
        ObjectStore::setDefaultStore(nullptr);
        Animator::setMode(Animator::Mode::Real);
        MainQueue::install(nullptr);
    }
    MyProgramsViewController* show(Window& window) {
        auto* screen = new MyProgramsViewController;
        screen->setAccountManager(&accounts);
        screen->setNetworkCheck([] { return false; });
        window.resize(1280, 800);
        window.setRootViewController(screen);
        window.show();
        screen->loadViewIfNeeded();
        drawFrame(window, queue);
        return screen;
    }

    ManualQueue queue;
    QTemporaryDir folder;
    OfflineAccounts offline;
    ReachabilityMonitor network;
    ImageManager images{folder.filePath("images")};
    UserDefaults defaults{folder.filePath("defaults.conf")};
    AccountManager accounts{defaults, std::make_shared<MemoryCredentialStore>(), folder.filePath("user")};
    std::unique_ptr<ContentManager> manager;
};

void BM_MyProgramsFirstShown(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        Window window;
        MyProgramsViewController* screen = bench.show(window);
        benchmark::DoNotOptimize(screen->userDataSource()->numberOfItems());
        window.setRootViewController(nullptr);
    }
}
BENCHMARK(BM_MyProgramsFirstShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MyProgramsAfterOneStoredChange(benchmark::State& state) {
    Bench bench;
    Window window;
    MyProgramsViewController* screen = bench.show(window);
    ObjectStore& store = *bench.manager->store();
    int round = 0;
    for (auto _ : state) {
        const ProgramModelPtr first = screen->userDataSource()->programs.value(0);
        store.write([&] { first->setTitle(QStringLiteral("Renamed %1").arg(++round)); });
        drawFrame(window, bench.queue);
    }
    window.setRootViewController(nullptr);
}
BENCHMARK(BM_MyProgramsAfterOneStoredChange)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// Widgets need the application object of the widget kind; the list draws offscreen.
int main(int argc, char** argv) {
    HeapTuning::apply();  // as the application's own main
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    ContentListLayouts::registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
