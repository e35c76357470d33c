#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace kuldar {

// The application's two typefaces: Roboto for body text, Montserrat for titles. Each face is
// asked for by its PostScript name and falls back to the system font of the same weight when it
// is not registered. Nothing is cached: a face registered later is found by the next call.
class TrovFont {
public:
    static QFont lightTrovFontOfSize(double size);         // Roboto-Light
    static QFont regularTrovFontOfSize(double size);       // Roboto-Regular
    static QFont mediumTrovFontOfSize(double size);        // Roboto-Medium
    static QFont boldTrovFontOfSize(double size);          // Roboto-Bold
    static QFont regularTitleTrovFontOfSize(double size);  // Montserrat-Regular
    static QFont boldTitleTrovFontOfSize(double size);     // Montserrat-Bold
    static QFont blackTitleTrovFontOfSize(double size);    // Montserrat-Black

    // The registered upright face "<Family>-<Style>" at `size` points, or none.
    static std::optional<QFont> fontWithName(const QString& postScriptName, double size);
    static QFont systemFontOfSize(double size, QFont::Weight weight);

private:
    static QFont faceOrSystem(const QString& postScriptName, double size, QFont::Weight fallbackWeight);
};

}  // namespace kuldar
