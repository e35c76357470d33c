#pragma once

#include "app/shell/startup/StoreOpenPresenter.h"

#include <QString>
#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <utility>

namespace kuldar::test {

// What the store check showed the user, in order ("waiting: ...", "hidden", "ask: ...",
// "tell: ...", "quit"); the alert up waits for answer() or acknowledge().
class RecordingStorePresenter : public StoreOpenPresenter {
public:
    void showWaiting(const QString& status) override {
        events << "waiting: " + status;
        waiting = true;
    }
    void hideWaiting() override {
        events << "hidden";
        waiting = false;
    }
    void askRetryOrQuit(const QString& message, std::function<void(bool retry)> choice) override {
        events << "ask: " + message;
        choice_ = std::move(choice);
    }
    void tell(const QString& message, std::function<void()> acknowledged) override {
        events << "tell: " + message;
        acknowledged_ = std::move(acknowledged);
    }
    void quit() override { events << "quit"; }

    bool isAsking() const { return bool(choice_); }
    bool isTelling() const { return bool(acknowledged_); }
    void answer(bool retry) { std::exchange(choice_, {})(retry); }
    void acknowledge() { std::exchange(acknowledged_, {})(); }
    // The events that start with `kind` ("ask", "tell", "waiting").
    QStringList of(const QString& kind) const { return events.filter(QRegularExpression("^" + kind + ":")); }

    QStringList events;
    bool waiting = false;

private:
    std::function<void(bool)> choice_;
    std::function<void()> acknowledged_;
};

}  // namespace kuldar::test
