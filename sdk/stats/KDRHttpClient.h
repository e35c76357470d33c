#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One HTTP request of the toy layer. The toy layer builds requests; the application supplies the
// client that sends them.
struct KDRHttpRequest {
    std::string method;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<uint8_t> body;
    std::chrono::seconds timeout{15};
    // Answer from the server, never from a local cache.
    bool ignoreLocalCache = true;
};

// What came back: either a transport error (no answer at all) or an HTTP status with its body.
struct KDRHttpResponse {
    std::optional<std::string> transportError;
    int status = 0;
    std::vector<uint8_t> body;
};

class KDRHttpClient {
public:
    using Completion = std::function<void(const KDRHttpResponse&)>;

    virtual ~KDRHttpClient() = default;

    // Starts the request and returns at once; the completion runs exactly once, on any thread,
    // when the answer, a transport error or the request's time-out has come.
    virtual void send(const KDRHttpRequest& request, Completion completion) = 0;
};
