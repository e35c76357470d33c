// Deep links come from anywhere: a web page, a mail, a scanned code, another program. Any text is
// taken as a URL and read without crashing, and what is recognised keeps its rules: a program or
// an activity, with an identifier that starts and ends with a digit and holds only letters, digits
// and "-" (it becomes part of a request's path) and no longer than any of the service's, and the
// same answer when read again. A refusal always says why.
#include "app/programs/deeplink/DeepLinkPath.h"
#include "fuzz/RecordsFuzz.h"

#include <QRegularExpression>
#include <QUrl>

#include <cstddef>
#include <cstdint>

using kuldar::DeepLinkPath;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QUrl url(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    QString refusal;
    const std::optional<DeepLinkPath> path = DeepLinkPath::parse(url, &refusal);
    kuldar::fuzz::check(path.has_value() == refusal.isEmpty(), "a link is refused with a reason, or taken");
    if (path) {
        static const QRegularExpression safe(QStringLiteral("^[0-9A-Za-z-]+$"));
        const QString& identifier = path->identifier;
        kuldar::fuzz::check(!identifier.isEmpty() && identifier.front().isDigit() && identifier.back().isDigit(),
                            "an identifier starts and ends with a digit");
        kuldar::fuzz::check(safe.match(identifier).hasMatch(), "an identifier is only letters, digits and \"-\"");
        kuldar::fuzz::check(identifier.size() <= DeepLinkPath::maximumIdentifierLength, "an identifier is cut to a bounded length");
    }
    const std::optional<DeepLinkPath> again = DeepLinkPath::parse(url);
    kuldar::fuzz::check(again.has_value() == path.has_value() && (!path || (again->kind == path->kind && again->identifier == path->identifier)),
                        "reading is repeatable");
    return 0;
}
