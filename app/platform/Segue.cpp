/*
 * Builds the templates a scene registers for its segues, one factory for each kind. Every factory
 * sends the fields that all kinds share through make() and then sets at most the one field its
 * kind adds. What a factory does not set keeps the default from the struct, so animated stays true
 * until the caller changes it.
 */
#include "app/platform/Segue.h"

namespace kuldar {

namespace {
SegueTemplate make(QString identifier, SegueKind kind, QString scene, QString storyboard) {
    SegueTemplate segue;
    segue.identifier = std::move(identifier);
    segue.kind = kind;
    segue.destinationScene = std::move(scene);
    segue.destinationStoryboard = std::move(storyboard);
    return segue;
}
}  // namespace

SegueTemplate SegueTemplate::push(QString identifier, QString scene, QString storyboard) {
    return make(std::move(identifier), SegueKind::Push, std::move(scene), std::move(storyboard));
}

SegueTemplate SegueTemplate::modal(QString identifier, QString scene, std::optional<PresentationStyle> style,
                                   QString storyboard) {
    SegueTemplate segue = make(std::move(identifier), SegueKind::Modal, std::move(scene), std::move(storyboard));
    // An empty optional is stored as it is and leaves the destination's own style in force.
    segue.presentationStyle = style;
    return segue;
}

SegueTemplate SegueTemplate::embed(QString identifier, QString scene, QString container, QString storyboard) {
    SegueTemplate segue = make(std::move(identifier), SegueKind::Embed, std::move(scene), std::move(storyboard));
    segue.container = std::move(container);
    return segue;
}

SegueTemplate SegueTemplate::unwind(QString identifier, QString action) {
    // Both names stay empty because an unwind finds its destination by the action, not by scene.
    SegueTemplate segue = make(std::move(identifier), SegueKind::Unwind, {}, {});
    segue.unwindAction = std::move(action);
    return segue;
}

SegueTemplate SegueTemplate::custom(QString identifier, QString scene, std::function<void(Segue&)> perform,
                                    QString storyboard) {
    SegueTemplate segue = make(std::move(identifier), SegueKind::Custom, std::move(scene), std::move(storyboard));
    segue.perform = std::move(perform);
    return segue;
}

}  // namespace kuldar
