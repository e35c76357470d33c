#pragma once

#include "app/tools/http/ServiceRequest.h"

#include <QJsonObject>

#include <optional>

namespace kuldar {

// The fields of a request body, whichever form it came in: a JSON object, a URL-encoded form or
// the text fields of a multipart form (files stay in the request's parts).
namespace SchoolBody {

// Fills `fields`; answers what is wrong with a body that cannot be read (malformed JSON, JSON
// that is no object), none when it could.
std::optional<QString> read(const ServiceRequest& request, QJsonObject& fields);

}  // namespace SchoolBody

}  // namespace kuldar
