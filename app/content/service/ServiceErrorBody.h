#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kuldar {

// What the content service says in the body of a failed answer: a JSON object whose "errors"
// array names the failure. Only the first entry counts, and of it "code" (a number, a text of
// digits, or an array of either) and "message" (a text, or an array of texts). Reads any bytes
// without failing: outside input.
struct ServiceErrorBody {
    enum class Form {
        NotJson,    // the body is no JSON at all (parseError says why)
        NotObject,  // JSON, but not an object
        NoEntry,    // an object without a first entry in "errors"
        Entry,      // a first entry: code and message below
    };
    // A code of no usable form (or none).
    static constexpr int unusableCode = -1;

    Form form = Form::NotJson;
    int code = unusableCode;
    std::optional<QString> message;
    // For NotJson: the reader's account of the failure, as user info of the error.
    QVariantMap parseError;

    static ServiceErrorBody read(const QByteArray& body);
};

}  // namespace kuldar
