// The cloud configuration comes from the network: any bytes are read without crashing, and what
// is read keeps its rules (an object gives a configuration, anything else none).
#include "app/foundation/config/CloudConfigModel.h"
#include "fuzz/RecordsFuzz.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    const std::optional<kuldar::CloudConfigModel> read = kuldar::CloudConfigModel::fromJson(value);
    kuldar::fuzz::check(read.has_value() == value.isObject(), "an object, and only an object, is a configuration");
    if (read) kuldar::fuzz::check(*read == *kuldar::CloudConfigModel::fromJson(value), "reading is repeatable");
    return 0;
}
