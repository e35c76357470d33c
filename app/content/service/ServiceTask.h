#pragma once

#include "app/platform/HttpRequest.h"

#include <QtGlobal>

#include <memory>
#include <optional>

namespace kuldar {

// One request of a ServiceClient from its start to its answer: the key of its progress, and the
// answer once one came (none after a transport failure or before sending).
struct ServiceTask {
    quint64 taskIdentifier = 0;
    std::optional<HttpResponse> response;

    // The answer's HTTP status, 0 without an answer.
    int statusCode() const { return response ? response->status : 0; }
};

using ServiceTaskPtr = std::shared_ptr<ServiceTask>;

}  // namespace kuldar
