/*
 * Pairs a storyboard name with the shared scene registry: each request passes the stored name on
 * and keeps nothing of the result.
 */
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

Storyboard Storyboard::storyboardNamed(const QString& name) { return Storyboard(name); }

ViewController* Storyboard::instantiateViewControllerWithIdentifier(const QString& identifier) const {
    return SceneRegistry::shared().instantiate(name_, identifier);
}

ViewController* Storyboard::instantiateInitialViewController() const {
    return SceneRegistry::shared().instantiateInitial(name_);
}

}  // namespace kuldar
