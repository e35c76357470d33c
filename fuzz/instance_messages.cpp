// What a later start of the application hands the running one arrives on a local socket: any
// bytes are read without crashing, and what is read keeps its rules: written again, alone or in
// parts, it reads back as it was, and no part is longer than a message may be.
#include "app/shell/startup/InstanceMessage.h"
#include "fuzz/RecordsFuzz.h"

#include <cstddef>
#include <cstdint>

using kuldar::InstanceMessage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArray line(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<InstanceMessage::Part> part = InstanceMessage::decode(line);
    kuldar::fuzz::check(!part || line.size() <= InstanceMessage::maximumSize, "no longer message is read");
    if (!part) return 0;
    const std::optional<InstanceMessage::Part> again = InstanceMessage::decode(InstanceMessage::encode(part->urls, part->more));
    kuldar::fuzz::check(again && again->urls == part->urls && again->more == part->more, "written again, it reads back");
    QStringList leftOut;
    QStringList carried;
    const QList<QByteArray> parts = InstanceMessage::encodeInParts(part->urls, &leftOut);
    for (qsizetype index = 0; index < parts.size(); ++index) {
        kuldar::fuzz::check(parts[index].size() <= InstanceMessage::maximumSize, "no part is too long");
        const std::optional<InstanceMessage::Part> read = InstanceMessage::decode(parts[index]);
        kuldar::fuzz::check(read && read->more == (index + 1 < parts.size()), "each part reads, the last says so");
        carried.append(read->urls);
    }
    kuldar::fuzz::check(leftOut.isEmpty() && carried == part->urls, "in parts, every URL of a message comes back in order");
    return 0;
}
