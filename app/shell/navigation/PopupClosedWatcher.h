#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kuldar {

// Runs `closed` once, when the popup is taken off the screen after it was shown (the popups have
// no close callback of their own). It belongs to the popup and goes with it.
class PopupClosedWatcher : public QObject {
public:
    PopupClosedWatcher(QWidget* popup, std::function<void()> closed);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> closed_;
    bool shown_ = false;
};

}  // namespace kuldar
