#pragma once

#include "app/tools/http/ServiceReply.h"
#include "app/tools/school/SchoolFaults.h"

namespace kuldar {

// The answers of a broken service or of something in its way: a route's answer cut short, its
// values of the wrong types, or a proxy's HTML page instead of JSON.
namespace SchoolGarbage {

// The route's `reply` spoilt as `garbage` says; with the status given (its own for 0).
ServiceReply spoil(const ServiceReply& reply, SchoolFault::Garbage garbage, int status);
// Every member of an object (element of an array) as a value of another type: text as a number,
// a number or a truth as text, null as text, an array as an object, an object as an array.
QJsonValue wrongTypes(const QJsonValue& value);

}  // namespace SchoolGarbage

}  // namespace kuldar
