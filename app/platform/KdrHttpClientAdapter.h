#pragma once

#include "sdk/stats/KDRHttpClient.h"

#include <QPointer>

namespace kuldar {

class HttpClient;

// Lends the application's HTTP client to the toy layer (usage statistics). Requests start on the
// main thread; the completion runs there too, with the status and body of any answer, or with
// a transport error when no answer came.
class KdrHttpClientAdapter : public KDRHttpClient {
public:
    explicit KdrHttpClientAdapter(HttpClient* client);

    void send(const KDRHttpRequest& request, Completion completion) override;

private:
    QPointer<HttpClient> client_;
};

}  // namespace kuldar
