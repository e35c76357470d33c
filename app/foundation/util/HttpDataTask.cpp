/*
 * Sends one request through the client and passes its outcome to the success or failure handler.
 * Answer, error and cancellation all lead to finish(), which marks the task completed, runs the
 * handler and then schedules the task's deletion.
 */
#include "app/foundation/util/HttpDataTask.h"

#include "app/platform/Error.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/HttpClient.h"
#include "app/platform/StringTable.h"

namespace kuldar {

HttpDataTask::HttpDataTask(HttpClient& client, HttpRequest request, Success success, Failure failure, QObject* parent)
    : QObject(parent), client_(client), request_(std::move(request)), success_(std::move(success)), failure_(std::move(failure)) {}

void HttpDataTask::resume() {
    // A second call does nothing, so the request is sent once.
    if (state_ != State::Suspended) return;
    state_ = State::Running;
    // A request cut off with its client (the session going) still ends the task: its failure
    // handler hears of the cancellation, so nothing waits for it in vain.
    Futures::handle(
        client_.send(request_), this,
        [this](const HttpResponse& response) {
            // Stored before parsing, so that the failure handler can still read response() when
            // the body is not JSON.
            response_ = response;
            QJsonValue object;
            try {
                object = HttpClient::jsonValue(response);
            } catch (const Error& error) {
                return finish([this, error] { if (failure_) failure_(this, error); });
            }
            finish([this, object] { if (success_) success_(this, object); });
        },
        [this](const Error& error) {
            // An error that carries a body is made into a response with the error's code, so the
            // failure handler can read what the service sent.
            if (const QVariant body = error.userInfo().value(QStringLiteral("body")); body.isValid())
                response_ = HttpResponse{error.code(), {}, body.toByteArray()};
            finish([this, error] { if (failure_) failure_(this, error); });
        },
        [this] {
            const Error cancelled(HttpClient::errorDomain, HttpClient::Cancelled, localized(QStringLiteral("The request was cancelled.")));
            finish([this, cancelled] { if (failure_) failure_(this, cancelled); });
        });
}

// The state changes first, so the handler already sees Completed. Deletion waits for the event
// loop because the handler is given this task and may still be using it.
void HttpDataTask::finish(const std::function<void()>& handler) {
    state_ = State::Completed;
    handler();
    deleteLater();
}

}  // namespace kuldar
