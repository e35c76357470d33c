// Program files come from outside (opened, imported, downloaded, left by an earlier version): any
// bytes are read without crashing, as the mapper's error or as a file, and a file read once reads
// the same after it is written out again.
#include "app/content/records/ProgramFileModel.h"
#include "fuzz/RecordsFuzz.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QJsonObject object = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).object();
    kuldar::fuzz::tryReading([&] {
        const auto file = kuldar::ProgramFileModel::fromJson(object);
        if (!file) return;
        const QJsonObject written = file->toJson();
        const auto again = kuldar::ProgramFileModel::fromJson(written);
        kuldar::fuzz::check(again && again->toJson() == written, "a file written out reads back the same");
    });
    return 0;
}
