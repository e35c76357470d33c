// Deep links come from anywhere: a web page, a mail, a scanned code, another program. Any text is
// taken as a URL and parsed without crashing, and what is recognised keeps its rules: a program
// or an activity, with an identifier that starts and ends with a digit, and the same answer when
// parsed again or by a fresh parser (nothing of an earlier link is kept).
#include "app/shell/startup/LeastDeepLinkImporter.h"
#include "fuzz/RecordsFuzz.h"

#include <QUrl>

#include <cstddef>
#include <cstdint>

using kuldar::LeastDeepLinkImporter;

namespace {

// One parser for every input, so that what a link leaves behind would show in the next.
LeastDeepLinkImporter& shared() {
    static LeastDeepLinkImporter parser;
    return parser;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QUrl url(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    LeastDeepLinkImporter& parser = shared();
    const bool parsed = parser.parseDeepLink(url);
    kuldar::fuzz::check(parsed == parser.hasDeepLink(), "a link is waiting exactly when one was recognised");
    if (parsed) {
        const QString& identifier = parser.contentIdentifier();
        kuldar::fuzz::check(parser.contentType() == LeastDeepLinkImporter::Program || parser.contentType() == LeastDeepLinkImporter::Activity,
                            "a recognised link is a program or an activity");
        kuldar::fuzz::check(!identifier.isEmpty() && identifier.front().isDigit() && identifier.back().isDigit(),
                            "an identifier starts and ends with a digit");
    } else {
        kuldar::fuzz::check(parser.contentIdentifier().isEmpty(), "nothing is kept of a link that was not recognised");
    }
    LeastDeepLinkImporter fresh;
    kuldar::fuzz::check(fresh.parseDeepLink(url) == parsed && fresh.contentType() == parser.contentType() &&
                            fresh.contentIdentifier() == parser.contentIdentifier(),
                        "parsing is repeatable");
    return 0;
}
