#pragma once

#include <QStringList>

#include <functional>

namespace kuldar {

class ResourceBundle;

// Loads what the resource bundle gives the whole application, once at start-up: the string table
// of the user's language (it becomes the table every text goes through), the colour table and
// the font files. A missing bundle, a malformed table and an unreadable font file are each
// reported once, in plain words, and the application goes on: texts show in English, named
// colours are absent and texts take the system font.
//
// The bundle holds "strings/<language>.json" (one file per language, "en", "de", "pt_BR", each a
// JSON object keyed by the exact English text), "colors.json" (ColorTable) and "fonts/".
class ResourceBundleLoader {
public:
    static inline const QString stringsFolder = QStringLiteral("strings");
    static inline const QString fontsFolder = QStringLiteral("fonts");
    static inline const QString english = QStringLiteral("en");

    // `languages` in the user's order of preference, as QLocale::uiLanguages() gives them
    // ("de-DE", "de"). Loading again replaces what the last load gave. False without a bundle.
    static bool loadNative(const QStringList& languages);
    static bool loadNative();  // the user's languages

    // The table of the first of `languages` the bundle has one for, else the English one.
    static QString stringTablePath(const ResourceBundle& bundle, const QStringList& languages);

private:
    static void loadStrings(const ResourceBundle& bundle, const QStringList& languages);
    static void loadColors(const ResourceBundle& bundle);
    // Installs the table at `path` (empty when the bundle has none); a missing or malformed
    // table is reported once, saying what the user sees `instead`.
    static void loadTable(const ResourceBundle& bundle, const QString& path, const char* table, const char* instead,
                          const std::function<void(const QString&)>& install);
    static void registerFonts(const ResourceBundle& bundle);
    static void unregisterFonts();
};

}  // namespace kuldar
