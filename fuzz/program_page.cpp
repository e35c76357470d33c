// Pages of programs and content details come from the network: any bytes are read without
// crashing, either as the mapper's error or as records that keep the decoding rules.
#include "app/content/records/ContentModel.h"
#include "app/content/records/ProgramContainerModel.h"
#include "app/content/records/SampleProgramContainerModel.h"
#include "fuzz/RecordsFuzz.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

namespace {

using kuldar::fuzz::check;
using kuldar::fuzz::tryReading;

// An absent title or description counts as empty here, so the length checks pass for it. Sizes
// count UTF-16 units: a character that needs a surrogate pair uses two of the 200.
void checkItem(const kuldar::ContentModel& item) {
    check(item.title().value_or(QString()).size() <= 200, "titles are cut to 200");
    check(item.contentDescription().value_or(QString()).size() <= 10000, "descriptions are cut to 10,000");
    check(!item.title() || *item.title() == item.title()->trimmed(), "titles are trimmed");
    // A blank id has to be read as no id at all, so an empty string fails here as well as one of
    // spaces.
    check(!item.youtubeId() || !item.youtubeId()->trimmed().isEmpty(), "a video id is never blank");
    check(!item.robots().isEmpty(), "an item always has a robot");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Bytes that aren't JSON give a null document, whose object() is empty, so the readers still
    // run, on an empty object.
    const QJsonValue reply = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    // Each shape is tried in its own call, so an error from one reader doesn't keep the next from
    // running.
    tryReading([&] {
        for (const auto& program : kuldar::ProgramContainerModel::fromJson(reply)->results()) checkItem(*program);
    });
    tryReading([&] {
        for (const auto& program : kuldar::SampleProgramContainerModel::fromJson(reply)->results()) checkItem(*program);
    });
    tryReading([&] { checkItem(*kuldar::ContentModel::fromJson(reply)); });
    return 0;
}
