#pragma once

// What the targets of the content service's answers share: the answer as the JSON value a reader
// takes (an array or an object; anything else as an empty object), and the mapper's promise that
// what a record writes out reads back as the same record (the cached user file, the stored
// records and the lists the screens keep all rest on it).
#include "app/platform/json/JsonMapper.h"
#include "fuzz/RecordsFuzz.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace kuldar::fuzz {

inline QJsonValue answerOf(const uint8_t* data, std::size_t size) {
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// `read` takes the written object and gives the record again (or throws the mapper's error).
template <class Read>
void checkWrittenReadsBack(const JsonModel& record, Read read) {
    const QJsonObject written = JsonMapper::encode(record);
    bool readBack = false;
    tryReading([&] {
        const auto again = read(written);
        check(again != nullptr && JsonMapper::encode(*again) == written, "a record written out reads back the same");
        readBack = true;
    });
    check(readBack, "a record written out reads back");
}

}  // namespace kuldar::fuzz
