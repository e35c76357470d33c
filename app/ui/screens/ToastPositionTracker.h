#pragma once

#include <QObject>

#include <functional>

namespace kuldar {

// Follows the key window's size, the desktop's stand-in for the on-screen keyboard's frame: the
// toasts' default position sits a fixed distance above the bottom of whatever is at the bottom,
// and on the desktop that is always the window's own bottom edge. Reports the key window's
// height whenever it is shown or resized.
class ToastPositionTracker : public QObject {
    Q_OBJECT
public:
    explicit ToastPositionTracker(std::function<void(double height)> changed, QObject* parent = nullptr);
    ~ToastPositionTracker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(double)> changed_;
};

}  // namespace kuldar
