// Version texts come from the content-pack service and from the robots: any text is read
// without failing, into a version whose own text reads back as the same version, and versions
// order as numbers do.
#include "firmware/app/CMSContentVersion.h"
#include "fuzz/RecordsFuzz.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using kuldar::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using kuldar::firmware::CMSContentVersion;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Two texts in one input, split at the first line break, to compare with each other.
    const qsizetype newline = bytes.indexOf('\n');
    const CMSContentVersion first = CMSContentVersion::initWithString(bytes.left(newline < 0 ? size : newline).toStdString());
    const CMSContentVersion second = CMSContentVersion::initWithString(newline < 0 ? std::string() : bytes.mid(newline + 1).toStdString());

    const std::optional<std::string> text = CMSContentVersion::stringFromVersion(first);
    check(text && CMSContentVersion::initWithString(*text) == first, "a version's text reads back as that version");
    check(first.compare(first) == 0, "a version equals itself");
    check(first.compare(second) == -second.compare(first), "the order is antisymmetric");
    check((first.compare(second) == 0) == (first == second), "equal in order only when equal in every part");
    return 0;
}
