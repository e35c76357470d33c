#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace kuldar {

// What the QR reader's three alerts say and report: the found code's, the invalid code's and the
// help. Every text is looked up in the string table with the English text as key.
struct QRCodeAlert {
    QString title;
    QString message;
    QString imageName;
    QString linkTitle;  // none: no link
    QString buttonTitle;
    std::optional<QString> event;
    QVariantMap properties;

    // "View Program", "View Activity" or "View" by what the address names.
    static QRCodeAlert found(const QUrl& url);
    // The scanned text's kind goes to analytics (a web address or text), never the text itself:
    // a code may hold a network password or a person's details.
    static QRCodeAlert invalid(const QString& scanned);
    static QRCodeAlert help();
};

}  // namespace kuldar
