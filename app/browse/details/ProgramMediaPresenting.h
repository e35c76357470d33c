#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace kuldar {

class ContentModel;
class ViewController;

// The full-screen view of a content's media, as the details screens and the program editors reach
// it: the activities subsystem's presenter, registered at start-up, so that they link none of its
// screens.
class ProgramMediaPresenting {
public:
    // The media on screen; it lives as long as the caller keeps it.
    class Shown {
    public:
        virtual ~Shown() = default;
        // Stops a video it plays.
        virtual void dismiss() = 0;
    };

    // Shows the content's media from the screen at the tapped view and hands over what it shows.
    using Factory = std::function<std::unique_ptr<Shown>(const std::shared_ptr<ContentModel>& content, ViewController* presenting,
                                                         QWidget* sender)>;

    // A later registration replaces the earlier; none removes it.
    static void registerFactory(Factory factory);
    // None when no presenter is registered.
    static std::unique_ptr<Shown> show(const std::shared_ptr<ContentModel>& content, ViewController* presenting, QWidget* sender);
};

}  // namespace kuldar
