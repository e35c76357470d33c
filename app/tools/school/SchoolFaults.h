#pragma once

#include <QString>
#include <QList>

#include <optional>

namespace kuldar {

// The simulated school's fault switches, as the simulated robots have theirs: a request whose
// path starts with a fault's prefix (every request for an empty prefix) fails that way, for the
// fault's count of requests (for good when the count is negative). Refusing connections is a
// switch of the school itself (SimulatedSchool::setRefusing).
struct SchoolFault {
    enum class Kind { FailWithCode, DropConnection, AnswerSlowly };
    Kind kind = Kind::FailWithCode;
    QString pathPrefix;
    int status = 500;   // FailWithCode: the HTTP status
    int code = 0;       // FailWithCode: the service's error code in the body
    int delayMs = 0;    // AnswerSlowly: how long the answer waits
    int count = -1;
};

class SchoolFaults {
public:
    void add(const SchoolFault& fault) { faults_.append(fault); }
    void clear() { faults_.clear(); }
    bool isEmpty() const { return faults_.isEmpty(); }
    // The fault the request meets, counted; none when it meets none.
    std::optional<SchoolFault> take(const QString& path);

private:
    QList<SchoolFault> faults_;
};

}  // namespace kuldar
