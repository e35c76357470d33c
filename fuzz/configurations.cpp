// The configurations list (the server environments and the maker's web sites) comes from the
// resource bundle or the user's configuration folder, whoever wrote it. Any bytes are read without
// crashing; an environment is there exactly when every required field is a text, and holds the
// texts as written, so that an environment written out as its fields reads back the same, and the
// web sites are the texts of their keys.
#include "app/foundation/config/ConfigurationsList.h"
#include "fuzz/ServiceAnswerFuzz.h"

namespace {

using kuldar::ConfigModel;
using kuldar::fuzz::check;

const char* const requiredFields[] = {"environmentName", "configServerURL", "configFilename", "cleverClientID",
                                      "analyticsApiKey", "serverBaseURL", "googleClientID", "googleServerClientID",
                                      "kuldarCMSKey", "kuldarCMSEndpointTag", "virtualWorldUrl", "cleverUrl"};

QJsonObject written(const ConfigModel& model) {
    QJsonObject entry{{"environmentName", model.environmentName}, {"configServerURL", model.configServerURL},
                      {"configFilename", model.configFilename},   {"cleverClientID", model.cleverClientID},
                      {"analyticsApiKey", model.analyticsApiKey}, {"serverBaseURL", model.serverBaseURL},
                      {"googleClientID", model.googleClientID},   {"googleServerClientID", model.googleServerClientID},
                      {"kuldarCMSKey", model.kuldarCMSKey},       {"kuldarCMSEndpointTag", model.kuldarCMSEndpointTag},
                      {"virtualWorldUrl", model.virtualWorldUrl}, {"cleverUrl", model.cleverUrl}};
    if (!model.cleverTROVDistrictID.isEmpty()) entry.insert("cleverTROVDistrictID", model.cleverTROVDistrictID);
    if (!model.kuldarCMSURL.isEmpty()) entry.insert("kuldarCMSURL", model.kuldarCMSURL);
    return entry;
}

void checkEnvironment(const kuldar::ConfigurationsList& list, const QString& name, const QJsonObject& entry) {
    bool complete = true;
    for (const char* field : requiredFields) complete = complete && entry.value(QLatin1String(field)).isString();
    const std::optional<ConfigModel> model = list.configuration(name);
    check(model.has_value() == complete, "an environment is there when every required field is a text");
    if (!model) return;
    check(model->serverBaseURL == entry.value(QLatin1String("serverBaseURL")).toString(), "the service's address is the one written");
    check(ConfigModel::fromJson(written(*model)) == model, "an environment written out reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QJsonObject document = kuldar::fuzz::answerOf(data, size).toObject();
    const kuldar::ConfigurationsList list = kuldar::ConfigurationsList::fromJson(document);
    const QJsonObject environments = document.value(QLatin1String("Configurations")).toObject();
    check(list.names() == environments.keys(), "every environment of the list is named");
    for (const QString& name : environments.keys()) checkEnvironment(list, name, environments.value(name).toObject());
    const QJsonObject sites = document.value(QLatin1String("WebSites")).toObject();
    check(list.webSites().deepLinkHost == sites.value(QLatin1String("deepLinkHost")).toString(), "the short-link host is the one written");
    check(list.webSites().productHost == sites.value(QLatin1String("productHost")).toString(), "the product's host is the one written");
    check(list.webSites() == kuldar::WebSites::fromJson(sites), "the list's sites are the sites' own reading");
    return 0;
}
