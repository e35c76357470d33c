#include "app/foundation/util/HttpDataTask.h"

#include "app/platform/Error.h"
#include "app/platform/HttpClient.h"

namespace kuldar {

HttpDataTask::HttpDataTask(HttpClient& client, HttpRequest request, Success success, Failure failure, QObject* parent)
    : QObject(parent), client_(client), request_(std::move(request)), success_(std::move(success)), failure_(std::move(failure)) {}

void HttpDataTask::resume() {
    if (state_ != State::Suspended) return;
    state_ = State::Running;
    client_.send(request_)
        .then(this,
              [this](const HttpResponse& response) {
                  response_ = response;
                  QJsonValue object;
                  try {
                      object = HttpClient::jsonValue(response);
                  } catch (const Error& error) {
                      return finish([this, error] { if (failure_) failure_(this, error); });
                  }
                  finish([this, object] { if (success_) success_(this, object); });
              })
        .onFailed(this, [this](const Error& error) {
            if (const QVariant body = error.userInfo().value(QStringLiteral("body")); body.isValid())
                response_ = HttpResponse{error.code(), {}, body.toByteArray()};
            finish([this, error] { if (failure_) failure_(this, error); });
        });
}

void HttpDataTask::finish(const std::function<void()>& handler) {
    state_ = State::Completed;
    handler();
    deleteLater();
}

}  // namespace kuldar
