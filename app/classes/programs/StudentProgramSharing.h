#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/platform/Error.h"

#include <QHash>
#include <QObject>

#include <functional>

namespace kuldar {

// Sends a learner's sharing choices for their programs to the service, each request with both
// flags as they stand. The service's answer is what counts: when the last request sent for a
// program fails, the program's flags go back to those the service last accepted (or had when the
// choosing began) and the failure is handed on, so the learner sees it and the check marks never
// claim a sharing the service does not know. A program not yet on the service fails this way until
// its upload went through. Main thread only.
class StudentProgramSharing : public QObject {
    Q_OBJECT
public:
    using FailureHandler = std::function<void(const ProgramModelPtr& program, const Error& error)>;

    explicit StudentProgramSharing(QObject* parent = nullptr);

    void setFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }
    // The learner starts choosing for the program: its flags now are what the service holds,
    // unless a request for it is still under way.
    void beginChoosing(const ProgramModelPtr& program);
    // Sends the program's flags now.
    void send(const ProgramModelPtr& program);
    bool isSending(const ProgramModelPtr& program) const;

private:
    struct Flags {
        bool teacher = false;
        bool classmates = false;
    };
    struct Track {
        Flags accepted;
        quint64 latest = 0;
        quint64 acceptedRequest = 0;
        int pending = 0;
    };

    static QString keyOf(const ProgramModel& program);
    static Flags flagsOf(const ProgramModel& program);
    void finished(const ProgramModelPtr& program, quint64 request, const Flags& sent, const std::optional<Error>& error);
    static void restore(ProgramModel& program, const Flags& flags);

    QHash<QString, Track> tracks_;
    quint64 nextRequest_ = 0;
    FailureHandler failureHandler_;
};

}  // namespace kuldar
