#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace kuldar {

class ContentModel;
class ViewController;

// The full-screen view of a program's media, as the program editors reach it: the activities
// subsystem's presenter, registered at start-up, so that the editors link none of its screens.
class ProgramMediaPresenting {
public:
    // Shows the content's media from the screen at the tapped view and hands over the presenter,
    // which lives as long as the caller keeps it.
    using Factory = std::function<std::unique_ptr<QObject>(const std::shared_ptr<ContentModel>& content, ViewController* presenting,
                                                           QWidget* sender)>;

    // A later registration replaces the earlier; none removes it.
    static void registerFactory(Factory factory);
    // None when no presenter is registered.
    static std::unique_ptr<QObject> show(const std::shared_ptr<ContentModel>& content, ViewController* presenting, QWidget* sender);
};

}  // namespace kuldar
