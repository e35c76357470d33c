#pragma once

#include <functional>
#include <memory>

class QObject;

namespace kuldar {

class ContentModel;
class ReachabilityMonitor;
class UIAlertAction;
class ViewController;

// The checks before a program's media goes up: media from a file needs the network, and a video
// over a cellular link goes only when the user agrees. On the desktop every link but a cellular
// one counts as Wi-Fi, and a network the system cannot judge counts as reachable.
class UploadContentValidator {
public:
    using ValidationBlock = std::function<void(bool valid)>;
    using ActionBlock = std::function<void(const UIAlertAction& action)>;

    // Tells `validationBlock` (may be empty) whether the content's media may be uploaded now;
    // it may first ask the user, from `controller` at `sender`.
    static void validateContentModel(const std::shared_ptr<ContentModel>& content, ViewController* controller, QObject* sender,
                                     ValidationBlock validationBlock);
    // "No Internet Connection" for media, with one "OK".
    static void showOfflineMediaErrorFromConroller(ViewController* controller);
    // For a video over a cellular link the warning, whose "Upload" is true and "Cancel" false;
    // anything else is true at once.
    static void showWifiWarningWithVideo(bool video, ViewController* controller, QObject* sender, ValidationBlock validationBlock);
    // The warning sheet: "Upload" then "Cancel", both handed to `actionBlock`.
    static void showWifiWarningFromViewController(ViewController* controller, QObject* sender, ActionBlock actionBlock);

    // The network monitor asked; none for the system's. Tests play the network with their own.
    static void setReachabilityMonitor(ReachabilityMonitor* monitor);

private:
    static bool isOnline();
    static bool isOnlineViaWiFi();
};

}  // namespace kuldar
