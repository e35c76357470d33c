#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kuldar {

// What a link's path names: "/remixes/<id>" a program (exactly three pieces), "/vorins/<any>/<id>"
// an activity (exactly four). The identifier is the last piece with whatever is no decimal digit
// trimmed from both ends; in the application's own scheme only its digits before the first "-"
// ("123-dance" and "12-34" give "123" and "12"), on the web the whole trimmed piece ("12-34").
// An identifier must be made of letters, digits and "-" only, since it becomes part of a request.
struct DeepLinkPath {
    enum class Kind { Program, Activity };
    Kind kind = Kind::Program;
    QString identifier;

    static std::optional<DeepLinkPath> parse(const QUrl& url);
};

}  // namespace kuldar
