#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace kuldar {

// The LED-matrix animation library as the content-pack service hands it over: downloaded text,
// which the editor page reads as a list of animation records, or as an object whose
// "animations" is that list.
struct MatrixAnimationLibrary {
    // What goes to the page: the text's JSON array or object; none for anything else.
    static std::optional<QJsonValue> forPage(const QString& text);
};

}  // namespace kuldar
