#pragma once

#include "app/platform/TraitCollection.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <optional>

namespace kuldar {

// The resource bundle's named colours, each with a value for the light and one for the dark
// interface style. The file is a JSON object of name -> {"light": "#RRGGBB", "dark": "#RRGGBB"}
// ("#AARRGGBB" where a colour is translucent).
class ColorTable {
public:
    static inline const QString fileName = QStringLiteral("colors.json");

    ColorTable() = default;
    // Throws Error (domain "Resources", code 3) when the file cannot be read or any entry is not
    // such a pair: a half-read table would mix the application's colours with missing ones.
    static ColorTable fromFile(const QString& path);

    // The colour of `name` for `style` (Unspecified counts as Light), or none.
    std::optional<QColor> color(const QString& name, InterfaceStyle style) const;
    int size() const { return static_cast<int>(entries_.size()); }

    // The table the named colours come from, installed at start-up.
    static const ColorTable& shared();
    static void install(ColorTable table);

private:
    struct Pair {
        QColor light;
        QColor dark;
    };
    QHash<QString, Pair> entries_;
};

}  // namespace kuldar
