#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kuldar {

class Error;

// What the user hears of a write that the disk refused, in any store: which cause (the disk is
// full, or the disk or folder cannot be written) and where, in an alert once per cause and store,
// and again only after a write of that store has succeeded since. Every later refusal of a user's
// action is still said, shorter, by the screen whose action it was (`notice`): the error a write
// throws on carries its cause and whether it brought the alert. The failed write itself is undone
// by its store; nothing stored before is touched. Other failures are their callers' to tell.
class StoreWriteFailures {
public:
    enum class Cause { DiskFull, CannotWrite };
    // Called on the main queue with the title and the message of the alert.
    using Presenter = std::function<void(const QString& title, const QString& message)>;

    // The application shows an alert; without a presenter the cause is only logged.
    static void setPresenter(Presenter presenter);

    // Any thread. `consequence` says what the failure means for the user's work. Answers the error
    // to throw on: marked with its cause (none for other failures) and whether it brought the alert.
    static Error noteFailure(const Error& error, const QString& path, const QString& consequence);
    // Any thread; cheap while nothing has been told.
    static void noteSuccess(const QString& path);

    static std::optional<Cause> causeOf(const Error& error, const QString& path);
    // What a marked error says: its cause, and whether the alert was shown for this very failure.
    static std::optional<Cause> markedCause(const Error& error);
    static bool broughtAlert(const Error& error);
    // The shorter words for a refusal already told in an alert.
    static QString notice(Cause cause);
    static QString title(Cause cause);
    static QString message(Cause cause, const QString& path, const QString& consequence);
};

}  // namespace kuldar
