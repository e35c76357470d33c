/*
 * Puts the main navigation container into a known state for a test. SetUp installs what does not
 * depend on the login: the fake user, the real scenes of bars, popups and settings, and clean
 * preferences and configuration. A test then sets its idiom, managed file or extra scenes and
 * calls openContainer last, because the screen builds its bars while it opens. The name helpers
 * turn screens and buttons into strings to compare. The user source, the scene registry and the
 * configuration are shared by the whole process, so TearDown resets them.
 */
#pragma once

#include "tests/app/ui/screens/ScreensFixture.h"

#include "app/platform/SceneRegistry.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/SignedInUserSource.h"
#include "app/foundation/core/UserDefaultKey.h"
#include "app/shell/navigation/NavContainerScenes.h"
#include "app/shell/navigation/NavContainerViewController.h"
#include "tests/app/shell/navigation/FakeSection.h"
#include "tests/app/shell/navigation/FakeSectionScenes.h"
#include "app/ui/screens/ScreenScenes.h"
#include "app/shell/settings/SettingsScenes.h"
#include "app/ui/kit/bars/MainSectionNavViewController.h"
#include "app/ui/kit/bars/NavButton.h"
#include "app/ui/kit/bars/SectionNavScenes.h"
#include "app/ui/kit/bars/SubSectionNavViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/base/PopupScenes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace kuldar::test {

QString navManagedConfigurationFile();

// Who is signed in, as a test says.
class FakeSignedInUser : public SignedInUserSource {
public:
    std::optional<QString> currentClassCode() const override { return classCode; }
    std::optional<SignedInUser> currentUser() const override { return user; }

    // Both fields are cleared first, so a second call leaves nothing of the first. Default then
    // sets neither, which is the guest; a class-code student has a code but no user. Parent and
    // Teacher differ only in the third flag.
    void signIn(NavSectionLoginType type) {
        classCode.reset();
        user.reset();
        switch (type) {
        case NavSectionLoginType::Default: break;
        case NavSectionLoginType::Teacher: user = SignedInUser{false, true, false}; break;
        case NavSectionLoginType::Parent: user = SignedInUser{false, true, true}; break;
        case NavSectionLoginType::Student: user = SignedInUser{true, false, false}; break;
        case NavSectionLoginType::ClassCode: classCode = QStringLiteral("ABC123"); break;
        }
    }

    std::optional<QString> classCode;
    std::optional<SignedInUser> user;
};

// The main navigation container made from its scene as at start (bars, settings, popups and the
// sections' fakes registered), in a window, for the login type a test picks; the real
// managed configuration reads the suite's own file.
class NavContainerFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        clearPreferences();
        forgetManagedFile();
        SignedInUserSource::install(&signedIn);
        SceneRegistry& registry = SceneRegistry::shared();
        PopupScenes::registerScenes(registry);
        ScreenScenes::registerScenes(registry);
        SectionNavScenes::registerScenes(registry);
        SettingsScenes::registerScenes(registry);
        // The home pages are another folder's; stand-ins of their names open those sections here.
        registry.registerScene(Storyboard::collectionViewsName, QStringLiteral("HomeNestedContent"),
                               [] { return new FakeSection(QStringLiteral("Home")); });
        // The fake's name, not the scene's, is what coreName() returns: a class-code login lands
        // on "Class Activities".
        registry.registerScene(Storyboard::collectionViewsName, QStringLiteral("StudentActivitiesNestedContent"),
                               [] { return new FakeSection(QStringLiteral("Class Activities")); });
    }
    // The window goes first, so the container is gone before the user source it asks and the
    // scenes it opens are withdrawn.
    void TearDown() override {
        window.reset();
        settle();
        SignedInUserSource::install(nullptr);
        Device::setDesktopForTesting(true);
        forgetManagedFile();
        clearPreferences();
        SceneRegistry::shared().clear();
        ScreensFixture::TearDown();
    }

    // Signs in before the screen is made, since the bars and the landing section follow from the
    // login. To open another container in the same test, reset the window and settle first; the
    // earlier returned pointer is then no longer valid.
    NavContainerViewController* openContainer(NavSectionLoginType type = NavSectionLoginType::Default,
                                              QSize size = {1100, 760}) {
        signedIn.signIn(type);
        registerContainerScenes();
        auto* screen = SceneRegistry::shared().instantiateAs<NavContainerViewController>(
            Storyboard::mainName, NavContainerViewController::sceneIdentifier);
        container = screen;
        show(screen, size);
        settle();
        return screen;
    }

    // The container's scenes as the shell registers them, with fakes for the screens it opens that
    // the test did not register itself.
    static void registerContainerScenes() {
        NavContainerScenes::registerScenes(SceneRegistry::shared());
        FakeSectionScenes::registerScenes(SceneRegistry::shared());
    }

    // The fake's name of the screen in the core area, else its object name.
    QString coreName() const {
        // Null before openContainer and after the window is gone; the name is then empty, as for a
        // core area without a screen.
        ViewController* core = container ? container->coreSectionViewController() : nullptr;
        if (auto* fake = qobject_cast<FakeSection*>(core)) return fake->screenName();
        return core ? core->objectName() : QString();
    }
    static QStringList namesOf(const QList<NavButtonInfo>& infos) {
        QStringList names;
        for (const NavButtonInfo& info : infos) names.append(info.name.value_or(QString()));
        return names;
    }
    // Asks the live buttons, so an expected list of one name also proves that no second button
    // stayed selected.
    static QStringList selectedIn(SectionNavViewController* bar) {
        QStringList names;
        for (NavButton* button : bar->navButtons())
            if (button->isSelected()) names.append(button->info().name.value_or(QString()));
        return names;
    }
    QStringList subBarNames() const { return namesOf(container->subSectionNavViewController()->topLeftButtons().value_or(QList<NavButtonInfo>{})); }

    // A failed ASSERT_TRUE leaves only this function, and the calling test goes on. The file is
    // closed before the reload so that the buffered bytes are on disk when it is read.
    static void writeManagedFile(const QByteArray& json) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(navManagedConfigurationFile()).path()));
        QFile file(navManagedConfigurationFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        file.close();
        AppConfigManager::shared().reload();
    }
    // Deleting the file would not undo settings already loaded, so the defaults are set as well. A
    // missing file does no harm here: remove just returns false.
    static void forgetManagedFile() {
        QFile::remove(navManagedConfigurationFile());
        AppConfigManager::shared().setSettings(AppConfigManager::defaultSettings());
    }
    static void clearPreferences() {
        for (UserDefaultKey key : allUserDefaultKeys) UserDefaults::standard().remove(rawValue(key));
    }

    FakeSignedInUser signedIn;
    QPointer<NavContainerViewController> container;
};

}  // namespace kuldar::test
