#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kuldar {

// One button of the application's alert card: its text, what it does (may be nothing) and its
// look, as the platform's alert-action style numbers it: 0 default (filled primary button), 1
// cancel (outlined button), 2 destructive (filled in the destructive colour).
class AlertAction {
public:
    enum Style : int { Default = 0, Cancel = 1, Destructive = 2 };
    using Handler = std::function<void()>;

    static std::shared_ptr<AlertAction> actionWithTitle(const QString& title, int style, Handler handler = {});

    AlertAction(QString title, int style, Handler handler)
        : title(std::move(title)), actionBlock(std::move(handler)), style(style) {}

    QString title;
    Handler actionBlock;
    int style = Default;
};

using AlertActionPtr = std::shared_ptr<AlertAction>;

}  // namespace kuldar
