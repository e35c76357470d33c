#pragma once

#include "app/tools/http/ServiceReply.h"

namespace kuldar::test {

// What the fake content service answers to one request: the reply the simulated school writes too.
using FakeReply = kuldar::ServiceReply;

}  // namespace kuldar::test
