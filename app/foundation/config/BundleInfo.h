#pragma once

#include <QString>

namespace kuldar {

// The resource bundle's information list ("Info.json", a JSON object of texts): among others
// the name of the configuration the application starts with, under "Configuration".
class BundleInfo {
public:
    static inline const QString resourceName = QStringLiteral("Info");
    static inline const QString configurationKey = QStringLiteral("Configuration");

    // The text under `key`; empty, with one log line, when the list is missing or cannot be read.
    static QString value(const QString& key);
};

}  // namespace kuldar
