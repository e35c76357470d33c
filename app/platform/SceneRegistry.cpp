/*
 * Keeps factories, initial scenes and segue templates in hash tables, and carries out navigation
 * from them. performSegue() finds the template by the source's storyboard and scene names, makes
 * the destination, lets the source prepare it, and then shows it in the way the segue's kind asks.
 * Unwind segues make no screen: they search the screens already there for one that can run the
 * action. Registration must come before the lookups that need it, and the tables have no lock.
 */
#include "app/platform/SceneRegistry.h"

#include "app/platform/UINavigationController.h"
#include "app/platform/PlaceholderScreen.h"
#include "app/platform/ViewController.h"

namespace kuldar {

namespace {
// The screens held inside `screen`, the last added (the one on top) first, that can run `action`.
ViewController* childWithAction(const ViewController* screen, const QString& action) {
    // The search goes depth first: with children A and B, it tries B, then everything inside B,
    // and only then A. The starting screen itself is not tested.
    const QList<ViewController*>& children = screen->childViewControllers();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->hasUnwindAction(action)) return *it;
        if (ViewController* found = childWithAction(*it, action)) return found;
    }
    return nullptr;
}

// The nearest screen below `source` that can run `action`: the screens under it in its
// navigation stacks and its containers first, then the same from the screen presenting it and
// then the screens inside that one. A screen presents from the root of its tree, so the screen
// that asked for the presentation (a list inside a container) is found among those.
ViewController* unwindTarget(ViewController* source, const QString& action) {
    // The outer loop goes from a screen to the one presenting it, the inner one from a screen up
    // through its containers, so the nearest match wins.
    for (ViewController* level = source; level; level = level->presentingViewController()) {
        for (ViewController* screen = level; screen; screen = screen->parentViewController()) {
            // The source may have the action itself, but an unwind must leave it, so it is passed
            // over.
            if (screen != source && screen->hasUnwindAction(action)) return screen;
            if (auto* navigation = qobject_cast<UINavigationController*>(screen->parentViewController())) {
                const QList<ViewController*>& stack = navigation->viewControllers();
                // In a stack [A, B, C] with C at hand, B is tried before A. A screen that is not
                // in the stack has index -1, so the loop does not run.
                for (qsizetype at = stack.indexOf(screen) - 1; at >= 0; --at)
                    if (stack[at]->hasUnwindAction(action)) return stack[at];
            }
        }
        // Skipped for the source, whose own children are not below it.
        if (level != source)
            if (ViewController* inside = childWithAction(level, action)) return inside;
    }
    return nullptr;
}
}  // namespace

SceneRegistry& SceneRegistry::shared() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::registerScene(const QString& storyboard, const QString& scene, Factory factory) {
    // Registering the same scene again replaces its factory.
    factories_.insert(key(storyboard, scene), std::move(factory));
}

void SceneRegistry::setInitialScene(const QString& storyboard, const QString& scene) {
    initialScenes_.insert(storyboard, scene);
}

void SceneRegistry::addSegue(const QString& storyboard, const QString& sourceScene, SegueTemplate segue) {
    // Segues add up in registration order. When two of one scene share an identifier, findSegue()
    // returns the first.
    segues_[key(storyboard, sourceScene)].append(std::move(segue));
}

bool SceneRegistry::hasScene(const QString& storyboard, const QString& scene) const {
    return factories_.contains(key(storyboard, scene));
}

bool SceneRegistry::hasSegue(const QString& storyboard, const QString& sourceScene, const QString& identifier) const {
    for (const SegueTemplate& segue : segues_.value(key(storyboard, sourceScene)))
        if (segue.identifier == identifier) return true;
    return false;
}

void SceneRegistry::forEachSegue(const std::function<void(const QString&, const QString&, const SegueTemplate&)>& visit) const {
    for (auto entry = segues_.begin(); entry != segues_.end(); ++entry) {
        // The key is split at its first slash: "Main/List/Detail" gives "Main" and "List/Detail".
        // A storyboard's name must therefore hold no slash, though a scene's may.
        const qsizetype slash = entry.key().indexOf(QLatin1Char('/'));
        for (const SegueTemplate& segue : entry.value()) visit(entry.key().left(slash), entry.key().mid(slash + 1), segue);
    }
}

ViewController* SceneRegistry::instantiate(const QString& storyboard, const QString& scene) const {
    // A copy of the factory, so it stays valid while it runs, even if it registers scenes and the
    // table is rearranged.
    const Factory factory = factories_.value(key(storyboard, scene));
    ViewController* screen = nullptr;
    if (factory) {
        screen = factory();
    } else {
        qWarning("The scene \"%s\" of the storyboard \"%s\" is not built yet", qPrintable(scene), qPrintable(storyboard));
        screen = new PlaceholderScreen(scene, PlaceholderScreen::notBuiltMessage());
    }
    // These names are what segue lookups go by. They are set only after the factory returns, so a
    // screen's constructor cannot perform its segues yet. A placeholder gets them too, so segues
    // registered for a scene not yet built can still be found.
    screen->storyboard_ = storyboard;
    screen->scene_ = scene;
    return screen;
}

ViewController* SceneRegistry::instantiateInitial(const QString& storyboard) const {
    const QString scene = initialScenes_.value(storyboard);
    if (scene.isEmpty()) {
        qWarning("The storyboard \"%s\" has no initial scene", qPrintable(storyboard));
        return new PlaceholderScreen(storyboard, PlaceholderScreen::notBuiltMessage());
    }
    return instantiate(storyboard, scene);
}

// Defined here because the header only forward-declares ViewController, and deleting an incomplete
// type would not run its destructor properly.
void SceneRegistry::deleteScreen(ViewController* screen) { delete screen; }

const SegueTemplate* SceneRegistry::findSegue(const ViewController* source, const QString& identifier) const {
    // The pointer returned leads into the table, so it holds only until segues are added or
    // cleared.
    const auto found = segues_.constFind(key(source->storyboardName(), source->sceneIdentifier()));
    if (found == segues_.constEnd()) return nullptr;
    for (const SegueTemplate& segue : *found)
        if (segue.identifier == identifier) return &segue;
    return nullptr;
}

bool SceneRegistry::performSegue(ViewController* source, const QString& identifier, const QVariant& sender) {
    const SegueTemplate* found = findSegue(source, identifier);
    if (!found) {
        qWarning("The scene \"%s\" has no segue \"%s\"", qPrintable(source->sceneIdentifier()), qPrintable(identifier));
        return false;
    }
    const SegueTemplate segueTemplate = *found;  // a screen made below may register more segues
    // Branches off before a destination is made, because an unwind goes back to an existing
    // screen.
    if (segueTemplate.kind == SegueKind::Unwind) return unwind(source, segueTemplate, sender);
    const QString storyboard =
        segueTemplate.destinationStoryboard.isEmpty() ? source->storyboardName() : segueTemplate.destinationStoryboard;
    // A segue without a scene leads to the storyboard's initial scene, whoever registers it.
    ViewController* destination = segueTemplate.destinationScene.isEmpty()
                                      ? instantiateInitial(storyboard)
                                      : instantiate(storyboard, segueTemplate.destinationScene);
    Segue segue(identifier, segueTemplate.kind, source, destination);
    // Comes before the destination is shown, so that the source can hand it data first.
    source->prepareForSegue(segue, sender);
    switch (segueTemplate.kind) {
    case SegueKind::Push: {
        // The source may be a navigation controller itself or sit in one. With neither, the push
        // becomes a presentation, so the destination still appears.
        auto* navigation = qobject_cast<UINavigationController*>(source);
        if (!navigation) navigation = source->navigationController();
        if (navigation) navigation->pushViewController(destination, segueTemplate.animated);
        else source->present(destination, segueTemplate.animated);
        break;
    }
    case SegueKind::Modal:
        // Without a style in the template, the destination keeps its own.
        if (segueTemplate.presentationStyle) destination->setModalPresentationStyle(*segueTemplate.presentationStyle);
        source->present(destination, segueTemplate.animated);
        break;
    case SegueKind::Custom:
        if (segueTemplate.perform) segueTemplate.perform(segue);
        else source->present(destination, segueTemplate.animated);
        break;
    case SegueKind::Embed: {
        // With no container name, or none matching among the source's widgets, the child is added
        // with a null container.
        QWidget* container = segueTemplate.container.isEmpty() ? nullptr : source->findChild<QWidget*>(segueTemplate.container);
        source->addChildViewController(destination, container);
        break;
    }
    case SegueKind::Unwind: break;
    }
    return true;
}

// Performs the scene's embed segues in registration order. Going through performSegue() means the
// source's prepareForSegue() runs for the embedded screens as well, with an invalid QVariant as
// sender.
void SceneRegistry::performEmbedSegues(ViewController* source) {
    QStringList embeds;
    for (const SegueTemplate& segue : segues_.value(key(source->storyboardName(), source->sceneIdentifier())))
        if (segue.kind == SegueKind::Embed) embeds.append(segue.identifier);
    for (const QString& identifier : std::as_const(embeds)) performSegue(source, identifier, {});
}

// The target runs its action, then comes back on screen: what it presents is dismissed and its
// navigation stack is popped back to it.
bool SceneRegistry::unwind(ViewController* source, const SegueTemplate& segueTemplate, const QVariant& sender) {
    ViewController* target = unwindTarget(source, segueTemplate.unwindAction);
    if (!target) {
        qWarning("No screen below \"%s\" has the unwind action \"%s\"", qPrintable(source->sceneIdentifier()),
                 qPrintable(segueTemplate.unwindAction));
        return false;
    }
    Segue segue(segueTemplate.identifier, SegueKind::Unwind, source, target);
    // The source prepares first, then the target's action runs while the source is still in place,
    // so the action can read its results. Closing screens before this could take the source away
    // too early.
    source->prepareForSegue(segue, sender);
    target->runUnwindAction(segueTemplate.unwindAction, segue);
    if (target->presentedViewController()) target->dismiss(segueTemplate.animated);
    // Pops only when the target sits directly in a navigation controller; elsewhere the dismissal
    // above is all that happens.
    if (auto* navigation = qobject_cast<UINavigationController*>(target->parentViewController()))
        navigation->popToViewController(target, segueTemplate.animated);
    return true;
}

// Uses the same search as unwind() but runs no action and moves no screen, so it can be asked at
// any time, for instance to decide whether to offer a way back.
bool SceneRegistry::canUnwind(ViewController* source, const QString& identifier) const {
    const SegueTemplate* found = findSegue(source, identifier);
    return found && found->kind == SegueKind::Unwind &&
           unwindTarget(source, found->unwindAction) != nullptr;
}

// Screens already made are left alone, but their segues can no longer be found until they are
// registered again.
void SceneRegistry::clear() {
    factories_.clear();
    initialScenes_.clear();
    segues_.clear();
}

}  // namespace kuldar
