#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// One of the simulated school's fault switches, as the simulated robots have theirs: a request
// whose path starts with the fault's prefix (every request for an empty prefix), and whose method
// is the fault's (any for none), fails that way, for the fault's count of requests (for good when
// the count is negative). Refusing connections is no request's: it closes the school's port
// (SimulatedSchool::addFault).
struct SchoolFault {
    enum class Kind { FailWithCode, DropConnection, AnswerSlowly, Garbage, Refuse };
    // What a garbage answer holds instead of the route's answer.
    enum class Garbage { TruncatedJson, WrongTypes, Html };
    Kind kind = Kind::FailWithCode;
    QString pathPrefix;
    int status = 500;   // FailWithCode: the HTTP status; Garbage: the status, 0 for the route's own
    int code = 0;       // FailWithCode: the service's error code in the body
    int delayMs = 0;    // AnswerSlowly: how long the answer waits; Refuse: how long the port stays
                        // closed (for good at 0)
    int count = -1;
    QByteArray method{};
    Garbage garbage = Garbage::TruncatedJson;

    bool meets(const QByteArray& requestMethod, const QString& path) const;
};

class SchoolFaults {
public:
    void add(const SchoolFault& fault) { faults_.append(fault); }
    void clear() { faults_.clear(); }
    bool isEmpty() const { return faults_.isEmpty(); }
    const QList<SchoolFault>& all() const { return faults_; }
    // The fault the request meets, counted; none when it meets none.
    std::optional<SchoolFault> take(const QByteArray& method, const QString& path);

private:
    QList<SchoolFault> faults_;
};

}  // namespace kuldar
