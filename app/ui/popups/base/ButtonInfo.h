#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

// One button of a popup's row: its title as shown, what a tap does, and its fill. A tap runs the
// action and nothing else; an action that should close the popup dismisses it itself.
class ButtonInfo {
public:
    using Action = std::function<void()>;

    ButtonInfo() = delete;
    ButtonInfo(QString title, Action action);
    ButtonInfo(QString title, Action action, std::optional<QColor> backgroundColor);

    const QString& title() const { return title_; }
    const Action& action() const { return action_; }
    // None: the popup's default, quevStudentLightBlue.
    std::optional<QColor> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<QColor> color) { backgroundColor_ = std::move(color); }
    // The colour the button is filled with.
    QColor fillColor() const;

    void buttonPressed() const;

private:
    QString title_;
    Action action_;
    std::optional<QColor> backgroundColor_;
};

using ButtonInfoList = QList<std::shared_ptr<ButtonInfo>>;

}  // namespace kuldar
