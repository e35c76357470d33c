#pragma once

#include "app/platform/AttributedLabel.h"

#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

struct WebSites;

// What the verification screen shows, from the account type and the address the activation mail
// went to: the young learner's layout (types 0 and 1: a parent must create the account) or the
// activation layout of every other type. The linked pages and the support address come from the
// configuration's web sites.
struct VerifyLayout {
    // A text and the ranges of it that are links.
    struct LinkedText {
        QString text;
        QList<AttributedLabel::Link> links;
    };

    static inline const QString resendLink = QStringLiteral("signup-resend-email");

    bool youngLearner = false;
    QString title;
    QString imageName;
    LinkedText intro;
    LinkedText activation;
    LinkedText resend;
    bool resendHidden = false;
    Qt::Alignment textAlignment = Qt::AlignLeft;
    QString skipTitle;
    QString verifyTitle;

    static bool isYoungLearner(unsigned accountType) { return accountType <= 1; }
    static VerifyLayout forAccount(unsigned accountType, const std::optional<QString>& email, const WebSites& sites);
};

}  // namespace kuldar
