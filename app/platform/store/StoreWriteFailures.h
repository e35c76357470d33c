#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kuldar {

class Error;

// What the user hears of a write that the disk refused, in any store: which cause (the disk is
// full, or the disk or folder cannot be written) and where, once per cause and store, and again
// only after a write of that store has succeeded since. The failed write itself is undone by its
// store; nothing stored before is touched. Other failures are their callers' to tell.
class StoreWriteFailures {
public:
    enum class Cause { DiskFull, CannotWrite };
    // Called on the main queue with the title and the message of the alert.
    using Presenter = std::function<void(const QString& title, const QString& message)>;

    // The application shows an alert; without a presenter the cause is only logged.
    static void setPresenter(Presenter presenter);

    // Any thread. `consequence` says what the failure means for the user's work.
    static void noteFailure(const Error& error, const QString& path, const QString& consequence);
    // Any thread; cheap while nothing has been told.
    static void noteSuccess(const QString& path);

    static std::optional<Cause> causeOf(const Error& error, const QString& path);
    static QString title(Cause cause);
    static QString message(Cause cause, const QString& path, const QString& consequence);
};

}  // namespace kuldar
