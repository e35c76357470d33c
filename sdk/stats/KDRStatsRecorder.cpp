/*
 * Starts a profile for each robot it is given and uploads the result over HTTP.
 * recordProfileForToy() picks the package by protocol version and registers this recorder as its
 * listener. The finished package calls back into sendV1ProfileStats() or sendV2ProfileStats(),
 * which look up the endpoint for the robot's type and build the request. Both versions end in
 * send(), which differs between them only in the label and the range of status codes that count as
 * success.
 */
#include "sdk/stats/KDRStatsRecorder.h"

#include "link/platform/MainQueue.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRUtilities.h"
#include "sdk/stats/KDRBluetoothAddress.h"
#include "sdk/stats/KDRStatsWebSyncV1.h"
#include "sdk/stats/KDRStatsWebSyncV2.h"

#include <utility>

namespace {

const KDRLogger& log()
{
    return KDRLogger::loggerWithName("KDRStatsRecorder");
}

// The scheme is added here, so the host must come without one. An empty host gives an empty
// string, which buildTables() uses to recognise endpoints to drop.
std::string url(const std::string& host, const char* path)
{
    return host.empty() ? std::string() : "https://" + host + path;
}

}  // namespace

std::shared_ptr<KDRStatsRecorder> KDRStatsRecorder::initForEnvironment(int32_t environment,
                                                                      KDRStatsConfiguration configuration,
                                                                      std::shared_ptr<KDRHttpClient> httpClient,
                                                                      KDRStatsSources sources)
{
    return std::make_shared<KDRStatsRecorder>(Key{}, environment, std::move(configuration), std::move(httpClient),
                                              std::move(sources));
}

// Fills the endpoint tables once; afterwards they are only read, and changing the environment
// merely selects between them.
KDRStatsRecorder::KDRStatsRecorder(Key, int32_t environment, KDRStatsConfiguration configuration,
                                   std::shared_ptr<KDRHttpClient> httpClient, KDRStatsSources sources)
    : configuration_(std::move(configuration)),
      httpClient_(std::move(httpClient)),
      sources_(std::move(sources)),
      statsEnvironment_(environment)
{
    buildTables();
}

KDRStatsRecorder::~KDRStatsRecorder()
{
    // The packages only hold the recorder weakly; dropping them is enough.
    statsV1Package_.reset();
    statsV2Package_.reset();
}

void KDRStatsRecorder::buildTables()
{
    const std::string application = url(configuration_.applicationHost, "/api/v1/robots");
    // Fills the warehouse entries of one table: types 6, 8 and 10 share one path, while type 9
    // gets the path passed in.
    const auto warehouse = [&](const char* path, std::map<int32_t, std::string>& table, const std::string& host) {
        for (const int32_t type : {6, 8, 10}) table[type] = url(host, "/api/v1/ingress/nebrith");
        table[9] = url(host, (std::string("/api/v1/ingress/") + path).c_str());
    };
    // These types use the application host in both tables, so switching the environment does not
    // change their endpoint.
    for (auto* table : {&productionUrlsByToyType_, &stagingUrlsByToyType_}) {
        for (const int32_t type : {1, 4, 5, 7}) (*table)[type] = application;
    }
    warehouse("zuno", productionUrlsByToyType_, configuration_.productionWarehouseHost);
    warehouse("zuno", stagingUrlsByToyType_, configuration_.stagingWarehouseHost);
    productionUrlsByToyType_[13] = url(configuration_.productionWarehouseHost, "/api/v1/ingress/kest");
    stagingUrlsByToyType_[13] = url(configuration_.stagingWarehouseHost, "/api/v1/ingress/kest");
    productionUrlsByToyType_[15] = url(configuration_.productionWarehouseHost, "/api/v1/ingress/qvx");
    stagingUrlsByToyType_[15] = url(configuration_.stagingWarehouseHost, "/api/v1/ingress/qvx");
    // A host left out of the configuration gives no endpoint.
    std::erase_if(productionUrlsByToyType_, [](const auto& entry) { return entry.second.empty(); });
    std::erase_if(stagingUrlsByToyType_, [](const auto& entry) { return entry.second.empty(); });
}

// The endpoint is looked up when a profile is finished, so a change also applies to profiles still
// being gathered.
void KDRStatsRecorder::changeEnvironment(int32_t environment)
{
    std::lock_guard lock(mutex_);
    statsEnvironment_ = environment;
}

// Returns a copy of the endpoint, or nothing when the type has no entry, either because it is
// unknown or because its host was left empty.
std::optional<std::string> KDRStatsRecorder::getStatsBaseUrlForToyType(int32_t toyType) const
{
    std::lock_guard lock(mutex_);
    // 0 selects production; 1, -1 or any other value selects staging.
    const auto& table = statsEnvironment_ == 0 ? productionUrlsByToyType_ : stagingUrlsByToyType_;
    const auto found = table.find(toyType);
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

// Swaps the package in one slot. The old one loses its listener first, so that answers still on
// their way to it do not lead to another upload. The mutex does not cover the slots, so calls must
// come one at a time.
template <class Package>
void KDRStatsRecorder::replace(std::shared_ptr<Package>& kept, std::shared_ptr<Package> fresh)
{
    if (kept) {
        kept->removeStatsListener(weak_from_this());
    }
    kept = std::move(fresh);
    if (kept) {
        // The listener goes in before the queries go out, because a finished profile is handed
        // only to the listeners registered at that moment.
        kept->addStatsListener(shared_from_this());
        kept->collectStats();
    }
}

// Each protocol version has its own slot, so a new version 1 robot leaves a version 2 profile in
// progress alone, and the reverse.
void KDRStatsRecorder::recordProfileForToy(const std::shared_ptr<KDRToy>& toy)
{
    if (!toy) {
        return;
    }
    if (KDRUtilities::isTypeV1Toy(toy->type())) {
        replace(statsV1Package_, KDRStatsPackageV1::initWithToy(toy, configuration_.appClientId, sources_));
    } else if (KDRUtilities::isTypeV2Toy(toy->type())) {
        replace(statsV2Package_, KDRStatsPackageV2::initWithToy(toy, sources_));
    } else {
        log().logError("Unknown toy type '" + std::to_string(toy->type()) + "'");
    }
}

// Adds a log entry to the plain lookup, so the callers can simply stop when there is no endpoint.
std::optional<std::string> KDRStatsRecorder::baseUrlFor(const KDRToy& toy) const
{
    auto base = getStatsBaseUrlForToyType(toy.type());
    if (!base) {
        log().logError("No url found for toy '" + toy.name() + "', toy type '" + std::to_string(toy.type()) + "'");
    }
    return base;
}

void KDRStatsRecorder::sendV1ProfileStats(const std::optional<std::vector<uint8_t>>& stats,
                                          const std::string& macAddress, const std::shared_ptr<KDRToy>& toy)
{
    // The package holds its robot weakly and passes null once it has gone; without the robot there
    // is no type to choose an endpoint by.
    if (!toy) {
        return;
    }
    if (const auto base = baseUrlFor(*toy)) {
        recordV1Profile(stats, macAddress, *base);
    }
}

void KDRStatsRecorder::sendV2ProfileStats(const std::optional<std::vector<uint8_t>>& stats,
                                          const std::shared_ptr<KDRToy>& toy)
{
    if (!toy) {
        return;
    }
    if (const auto base = baseUrlFor(*toy)) {
        recordV2Profile(stats, *base);
    }
}

void KDRStatsRecorder::recordV1Profile(const std::optional<std::vector<uint8_t>>& stats, const std::string& macAddress,
                                       const std::string& baseUrl)
{
    // The address becomes part of the request path, so it is checked before the URL is put
    // together.
    if (!KDRBluetoothAddress::isValid(macAddress)) {
        log().logError("Not a Bluetooth address: '" + macAddress + "'; V1 toy statistics not sent");
        return;
    }
    // Only version 1 requests carry the token; recordV2Profile() has no such check.
    if (configuration_.sdkToken.empty()) {
        log().logError("No statistics token configured; V1 toy statistics not sent");
        return;
    }
    // The address is added as the last path segment. A document that could not be serialised
    // arrives as an empty optional and is sent as an empty body.
    const auto request = KDRStatsWebSyncV1::requestWithURL(baseUrl + "/" + macAddress, stats.value_or(std::vector<uint8_t>{}),
                                                           configuration_.sdkToken, sources_.clock());
    // Equal bounds mean that 200 is the single status logged as success.
    send(request, "V1", 200, 200);
}

void KDRStatsRecorder::recordV2Profile(const std::optional<std::vector<uint8_t>>& stats, const std::string& baseUrl)
{
    // The profile goes to the endpoint itself, with no address added. Here 201 and 202 count as
    // success, and 200 is logged as a failure.
    send(KDRStatsWebSyncV2::requestWithURL(baseUrl, stats.value_or(std::vector<uint8_t>{})), "V2", 201, 202);
}

// The outcome is logged on the main queue, whichever thread the client completes on.
void KDRStatsRecorder::send(const KDRHttpRequest& request, const char* version, int successLow, int successHigh)
{
    if (!httpClient_) {
        log().logError(std::string("No HTTP client; ") + version + " toy statistics not sent");
        return;
    }
    // An owned copy of the label, since the callbacks may run after this function has returned.
    const std::string kind(version);
    // The callback captures plain values and not the recorder, so an upload can finish and be
    // logged after the recorder has gone.
    httpClient_->send(request, [kind, successLow, successHigh](const KDRHttpResponse& response) {
        // The response is copied into the task, because the reference need not stay valid after
        // the client's callback returns.
        kuldar::MainQueue::shared().post([kind, successLow, successHigh, response] {
            // Logged before the outcome is judged, so the body of a rejected request shows up in
            // the log too.
            if (!response.body.empty()) {
                log().logInfo("Data: " + std::string(response.body.begin(), response.body.end()));
            }
            // A transport error ends the handling here, before the status is read or logged.
            if (response.transportError) {
                log().logError("Web request failed for " + kind + " toy, Error: " + *response.transportError);
                return;
            }
            log().logInfo("Response code: " + std::to_string(response.status));
            // Both bounds are included: with 201 to 202, a status of 202 succeeds and 204 is
            // logged as an HTTP error.
            if (response.status >= successLow && response.status <= successHigh) {
                log().logInfo("Web request succeeded for " + kind + " toy");
            } else {
                log().logError("Web request failed for " + kind + " toy, HTTP Error: " + std::to_string(response.status));
            }
        });
    });
}
