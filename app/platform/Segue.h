#pragma once

#include "app/platform/PresentationStyle.h"

#include <QString>

#include <functional>
#include <optional>

namespace kuldar {

class ViewController;

enum class SegueKind {
    Push,    // onto the source's navigation stack (presented when there is none)
    Modal,   // presented by the source
    Custom,  // the template's own perform function
    Embed,   // the destination becomes a child of the source when the source loads
    Unwind,  // back to the nearest screen below the source that has the template's action
};

class Segue;

// A segue as registered for a scene: what a performSegue() with its identifier does. Made with
// the factory of its kind, then adjusted field by field when needed.
struct SegueTemplate {
    static SegueTemplate push(QString identifier, QString scene, QString storyboard = {});
    static SegueTemplate modal(QString identifier, QString scene, std::optional<PresentationStyle> style = {},
                               QString storyboard = {});
    static SegueTemplate embed(QString identifier, QString scene, QString container = {}, QString storyboard = {});
    static SegueTemplate unwind(QString identifier, QString action);
    static SegueTemplate custom(QString identifier, QString scene, std::function<void(Segue&)> perform,
                                QString storyboard = {});

    QString identifier;
    SegueKind kind = SegueKind::Push;
    QString destinationStoryboard;  // empty: the source's storyboard
    QString destinationScene;  // empty: the destination storyboard's initial scene
    bool animated = true;
    std::optional<PresentationStyle> presentationStyle;  // Modal: overrides the destination's
    QString container;                                   // Embed: object name of the source widget that holds the child
    QString unwindAction;                                // Unwind: the action the destination runs
    std::function<void(Segue&)> perform;                 // Custom
};

// One segue under way, as the source's prepareForSegue() and an unwind action see it.
class Segue {
public:
    Segue(QString identifier, SegueKind kind, ViewController* source, ViewController* destination)
        : identifier_(std::move(identifier)), kind_(kind), source_(source), destination_(destination) {}

    const QString& identifier() const { return identifier_; }
    SegueKind kind() const { return kind_; }
    ViewController* source() const { return source_; }
    ViewController* destination() const { return destination_; }

private:
    QString identifier_;
    SegueKind kind_;
    ViewController* source_;
    ViewController* destination_;
};

}  // namespace kuldar
