#pragma once

#include "app/account/profile/ProfileServices.h"

#include <QString>

#include <functional>

class QObject;

namespace kuldar {

class ViewController;

// The check a screen runs before a learner publishes or comments: the user's record is fetched
// again, the action goes on when the account has the permission, and otherwise a learner is told
// to ask the parent, with a button that e-mails the parent for it (or the caller's message when
// the learner has no parent address). Teachers and parents always pass.
//
// The screen shows the activity and presents the alerts, which grow out of `sender`. `success`
// runs at most once, only when the permission is there; `failure` (may be empty) runs whenever
// the flow ends without it: every dismissal of an alert runs it, then dismisses the alert. The
// screen may go at any time: nothing runs for a screen that has gone.
class PublishingPermissionChecker {
public:
    using Callback = std::function<void()>;
    using PermissionTest = std::function<bool()>;
    // Which group the parent is asked to allow.
    enum class Request { Publishing, Comments };

    static void checkForPublishingPermissionInViewController(ViewController& controller, QObject* sender, Callback success,
                                                             Callback failure, const QString& noEmailMessage,
                                                             ProfileServices services = ProfileServices::shared());
    static void checkForCommentPostPermissionInViewController(ViewController& controller, QObject* sender, Callback success,
                                                              Callback failure, const QString& noEmailMessage,
                                                              ProfileServices services = ProfileServices::shared());
    // The test is read once the record has been fetched again.
    static void checkForPermissionInViewController(ViewController& controller, PermissionTest permissionCheck, QObject* sender,
                                                   Callback success, Callback failure, const QString& noEmailMessage,
                                                   Request request = Request::Publishing,
                                                   ProfileServices services = ProfileServices::shared());
};

}  // namespace kuldar
