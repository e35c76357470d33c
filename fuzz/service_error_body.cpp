// The content service's error bodies come from the network: any bytes are read without failing,
// and what is read holds together.
#include "app/content/service/ServiceErrorBody.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using kuldar::ServiceErrorBody;
    const ServiceErrorBody read = ServiceErrorBody::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    check(read.form == ServiceErrorBody::Form::Entry || (read.code == ServiceErrorBody::unusableCode && !read.message),
          "only an entry names a code or a message");
    check((read.form == ServiceErrorBody::Form::NotJson) != read.parseError.isEmpty(), "only unreadable bodies say why");
    return 0;
}
