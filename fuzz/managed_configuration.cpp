// The managed configuration is a file a school's device management writes: any bytes are read
// without crashing, and what is read keeps its rules: only a JSON object is a managed dictionary,
// and over the built-in settings it changes only the settings of known keys, each a toggle's
// option or a flag, the same way when read again.
#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/ManagedConfigurationSource.h"
#include "fuzz/RecordsFuzz.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

using kuldar::AppConfigManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString reason;
    const std::optional<QJsonObject> managed = kuldar::ManagedConfigurationSource::parse(bytes, &reason);
    kuldar::fuzz::check(managed.has_value() == QJsonDocument::fromJson(bytes).isObject(), "an object, and only an object, is read");
    kuldar::fuzz::check(managed.has_value() == reason.isEmpty(), "what is not read says why");
    if (!managed) return 0;
    static const AppConfigManager::Settings defaults = AppConfigManager::defaultSettings();
    const AppConfigManager::Settings settings = AppConfigManager::applied(defaults, *managed);
    kuldar::fuzz::check(settings.keys() == defaults.keys(), "no setting comes or goes");
    for (auto entry = settings.constBegin(); entry != settings.constEnd(); ++entry) {
        const bool wasOption = std::holds_alternative<kuldar::AppConfigOptionValue>(defaults.value(entry.key()));
        kuldar::fuzz::check(!wasOption || std::holds_alternative<kuldar::AppConfigOptionValue>(entry.value()),
                            "a toggle stays a toggle");
    }
    kuldar::fuzz::check(AppConfigManager::applied(defaults, *managed) == settings, "reading is repeatable");
    return 0;
}
