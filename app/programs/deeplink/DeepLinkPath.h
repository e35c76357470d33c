#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kuldar {

// What a link's path names: "/remixes/<id>" a program (exactly three pieces), "/vorins/<any>/<id>"
// an activity (exactly four). The identifier is the last piece with whatever is no decimal digit
// trimmed from both ends; in the application's own scheme only its digits before the first "-"
// ("123-dance" and "12-34" give "123" and "12"), on the web the whole trimmed piece ("12-34").
// An identifier must be made of letters, digits and "-" only, since it becomes part of a request,
// and is cut to `maximumIdentifierLength`, which no identifier of the service's reaches, so that a
// link of thousands of digits does not become a request path of as many.
struct DeepLinkPath {
    enum class Kind { Program, Activity };
    static constexpr qsizetype maximumIdentifierLength = 32;

    Kind kind = Kind::Program;
    QString identifier;

    // None for a link that names neither; `refusal`, when given, then says why.
    static std::optional<DeepLinkPath> parse(const QUrl& url, QString* refusal = nullptr);
};

}  // namespace kuldar
