#pragma once

#include "app/platform/Segue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace kuldar {

class ViewController;

// The screens of the application by storyboard and scene identifier, and the segues between
// them. Each subsystem registers its scenes at start-up; screens of other subsystems are reached
// through here, never by including their headers. A scene nobody registered yet comes out as a
// PlaceholderScreen, so the application stays usable while later subsystems are built.
class SceneRegistry {
public:
    using Factory = std::function<ViewController*()>;

    static SceneRegistry& shared();

    void registerScene(const QString& storyboard, const QString& scene, Factory factory);
    void setInitialScene(const QString& storyboard, const QString& scene);
    void addSegue(const QString& storyboard, const QString& sourceScene, SegueTemplate segue);
    bool hasScene(const QString& storyboard, const QString& scene) const;
    bool hasSegue(const QString& storyboard, const QString& sourceScene, const QString& identifier) const;
    bool hasInitialScene(const QString& storyboard) const { return initialScenes_.contains(storyboard); }
    // Every segue registered, with the storyboard and scene that perform it (checks of the whole).
    void forEachSegue(const std::function<void(const QString& storyboard, const QString& scene, const SegueTemplate&)>& visit) const;

    // A new screen of the scene; the caller owns it until it hands it to a container.
    ViewController* instantiate(const QString& storyboard, const QString& scene) const;
    ViewController* instantiateInitial(const QString& storyboard) const;
    // Null (and nothing left over) when the scene's screen is not a T.
    template <typename T>
    T* instantiateAs(const QString& storyboard, const QString& scene) const {
        ViewController* screen = instantiate(storyboard, scene);
        T* typed = dynamic_cast<T*>(screen);
        if (!typed) deleteScreen(screen);
        return typed;
    }

    bool performSegue(ViewController* source, const QString& identifier, const QVariant& sender);
    void performEmbedSegues(ViewController* source);
    // Whether the source's unwind segue of that identifier would find a screen below it to go
    // back to (false for any other kind of segue).
    bool canUnwind(ViewController* source, const QString& identifier) const;

    // Forgets every scene and segue (tests).
    void clear();

private:
    static QString key(const QString& storyboard, const QString& scene) { return storyboard + QLatin1Char('/') + scene; }
    static void deleteScreen(ViewController* screen);
    const SegueTemplate* findSegue(const ViewController* source, const QString& identifier) const;
    bool unwind(ViewController* source, const SegueTemplate& segue, const QVariant& sender);

    QHash<QString, Factory> factories_;
    QHash<QString, QString> initialScenes_;
    QHash<QString, QList<SegueTemplate>> segues_;
};

}  // namespace kuldar
