#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace kuldar {

class JsonObject;
class ViewController;
class YouTubeVideoPlayerViewController;

// A step's video or image at full size, as the steps screen holds it. The viewers live above the
// steps (app/activities/media), which fill the factory at start-up; without one nothing opens.
// Main thread only.
class StepMediaViewer {
public:
    // The content is a StepVideoModel or an ImageContainerModel; the element is the tapped view.
    using Factory = std::function<std::unique_ptr<StepMediaViewer>(const std::shared_ptr<JsonObject>& content,
                                                                   ViewController* presenting, QWidget* element)>;

    virtual ~StepMediaViewer() = default;
    virtual void show() = 0;
    // Stops and removes what the viewer plays.
    virtual void dismiss() = 0;
    // The video site's player while one plays, or none.
    virtual YouTubeVideoPlayerViewController* youTubePlayerController() const = 0;

    static void registerFactory(Factory factory);
    // None for content no viewer takes, or before a factory is registered.
    static std::unique_ptr<StepMediaViewer> make(const std::shared_ptr<JsonObject>& content, ViewController* presenting,
                                                 QWidget* element);
};

}  // namespace kuldar
