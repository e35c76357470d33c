#pragma once

#include "app/platform/SceneRegistry.h"

#include <QString>

namespace kuldar {

class ViewController;

// A storyboard of the resource bundle: a name under which the scene registry keeps scenes.
// Each accessor makes a new storyboard; the scenes it makes are the registry's (a scene nobody
// registered yet comes out as a placeholder screen).
class Storyboard {
public:
    static inline const QString mainName = QStringLiteral("Main");
    static inline const QString popupsName = QStringLiteral("Popups");
    static inline const QString collectionViewsName = QStringLiteral("CollectionViews");
    // The storyboards that their users load by name.
    static inline const QString onboardingName = QStringLiteral("Onboarding");
    static inline const QString loginName = QStringLiteral("Login");
    static inline const QString connectionName = QStringLiteral("Connection");
    static inline const QString activitiesName = QStringLiteral("Activities");
    static inline const QString programsName = QStringLiteral("Programs");
    static inline const QString sharedContentName = QStringLiteral("SharedContent");
    static inline const QString viRedName = QStringLiteral("ViRed");

    static Storyboard storyboardNamed(const QString& name);
    static Storyboard main() { return storyboardNamed(mainName); }
    static Storyboard popups() { return storyboardNamed(popupsName); }
    static Storyboard collectionViews() { return storyboardNamed(collectionViewsName); }

    QString name() const { return name_; }
    // A new screen of the scene; the caller owns it until it hands it to a container.
    ViewController* instantiateViewControllerWithIdentifier(const QString& identifier) const;
    ViewController* instantiateInitialViewController() const;
    // Null (and nothing left over) when the scene's screen is not a T.
    template <typename T>
    T* instantiateAs(const QString& identifier) const {
        return SceneRegistry::shared().instantiateAs<T>(name_, identifier);
    }

private:
    explicit Storyboard(QString name) : name_(std::move(name)) {}

    QString name_;
};

}  // namespace kuldar
