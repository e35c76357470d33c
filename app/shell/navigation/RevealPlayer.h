#pragma once

#include <QObject>
#include <QUrl>

class QWidget;

namespace kuldar {

// The muted player the reveal screen scrubs: one movie at a time, never played, only moved to a
// time. Tests give the screen their own.
class RevealPlayer : public QObject {
    Q_OBJECT
public:
    enum class Status { Unknown, ReadyToPlay, Failed };

    using QObject::QObject;

    // An empty address leaves the player without an item.
    virtual void replaceCurrentItem(const QUrl& url) = 0;
    virtual Status status() const = 0;
    // The current item's length in seconds, 0 without one.
    virtual double durationSeconds() const = 0;
    virtual void setRate(double rate) = 0;
    // Shows the frame within `tolerance` seconds of `seconds`.
    virtual void seek(double seconds, double tolerance) = 0;
    // The view that shows the frames, fitted inside it.
    virtual QWidget* view() = 0;

Q_SIGNALS:
    void statusChanged();
};

}  // namespace kuldar
