#pragma once

#include "app/platform/HttpRequest.h"

#include <QJsonValue>
#include <QObject>

#include <functional>

namespace kuldar {

class Error;
class HttpClient;

// One request of a session, made suspended: resume() sends it. When it has finished, either the
// success handler runs with the answer's JSON (null for an empty body) or the failure handler
// with the error (a status of 400 or more, a transport failure, a body that is not JSON); then
// the task deletes itself. A task never resumed goes with its session.
class HttpDataTask : public QObject {
    Q_OBJECT
public:
    enum class State { Suspended, Running, Completed };
    using Success = std::function<void(HttpDataTask* task, const QJsonValue& responseObject)>;
    using Failure = std::function<void(HttpDataTask* task, const Error& error)>;

    HttpDataTask(HttpClient& client, HttpRequest request, Success success, Failure failure, QObject* parent);

    const HttpRequest& originalRequest() const { return request_; }
    State state() const { return state_; }
    // The answer, once one came.
    const HttpResponse& response() const { return response_; }

    void resume();

private:
    void finish(const std::function<void()>& handler);

    HttpClient& client_;
    HttpRequest request_;
    Success success_;
    Failure failure_;
    State state_ = State::Suspended;
    HttpResponse response_;
};

}  // namespace kuldar
