#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kuldar {

// One button of a system-style alert or action sheet: its title, its kind and what it does. The
// handler runs once the alert has gone.
class UIAlertAction {
public:
    enum class Style { Default = 0, Cancel = 1, Destructive = 2 };
    using Handler = std::function<void(const UIAlertAction& action)>;

    static std::shared_ptr<UIAlertAction> actionWithTitle(const QString& title, Style style, Handler handler = {});

    UIAlertAction(QString title, Style style, Handler handler)
        : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

    const QString& title() const { return title_; }
    Style style() const { return style_; }
    const Handler& handler() const { return handler_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    QString title_;
    Style style_;
    Handler handler_;
    bool enabled_ = true;
};

using UIAlertActionPtr = std::shared_ptr<UIAlertAction>;

}  // namespace kuldar
