#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace kuldar {

class Error;

// How dictionaries and errors are printed in the local log: compact JSON with sorted keys. Byte
// arrays (reply bodies, tokens) are shown by their size only, never by their content.
class LogText {
public:
    static QString describe(const QVariantMap& map);
    // "none" without an error; else its domain, code and user info.
    static QString describe(const std::optional<Error>& error);
};

}  // namespace kuldar
