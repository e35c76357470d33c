#pragma once

#include "app/ui/kit/toast/ToastStyle.h"
#include "link/platform/MainQueue.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;

namespace kuldar {

class AnimationRun;

// One toast: a rounded box with an optional image, title and message, drawn in one piece so
// that it fades as a whole. Clicks pass through it to the window, unless it carries an action:
// then its button takes them (the rest of the box still lets nothing through to what is below).
class ToastView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
public:
    ToastView(QString message, QString title, QImage image, ToastStyle style);

    QString message() const { return message_; }
    QString title() const { return title_; }
    const ToastStyle& style() const { return style_; }
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

    // Sizes the toast for a window of the given size.
    void fitTo(QSize window);
    // A button at the right of the box that runs the handler (once per click). Before showing.
    void setAction(const QString& title, std::function<void()> handler);
    QAbstractButton* actionButton() const { return action_; }

    // Kept by Toast while the toast is on screen: its closing task, whether it is on its way
    // out, and the fade under way.
    MainQueue::TaskId closeTask = 0;
    bool leaving = false;
    std::shared_ptr<AnimationRun> fade;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString message_;
    QString title_;
    QImage image_;
    ToastStyle style_;
    QSize window_;
    double opacity_ = 1;
    QAbstractButton* action_ = nullptr;
};

}  // namespace kuldar
