#pragma once

#include "app/tools/http/ServiceRequest.h"

namespace kuldar::test {

// One request as the fake content service received it, parsed as the simulated school parses it.
using RecordedRequest = kuldar::ServiceRequest;
using RecordedPart = kuldar::ServicePart;
using HeaderList = kuldar::HeaderList;
using kuldar::headerIn;
using kuldar::partsOfMultipart;

}  // namespace kuldar::test
