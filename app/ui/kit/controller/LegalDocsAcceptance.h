#pragma once

#include <QString>

namespace kuldar {

// Whether the user has agreed to the terms of use and the privacy policies on this device: the
// legal acceptance popup records the agreement, and the onboarding landing screen shows that
// popup for as long as none is recorded. The key is stored data: changing it asks every user
// again.
class LegalDocsAcceptance {
public:
    static inline const QString hasAcceptedLegalDocsKey = QStringLiteral("HasAcceptedLegalDocs");

    // From the standard user defaults; false when nothing is stored.
    static bool hasAcceptedLegalDocs();
    // Stores the agreement at once. Nothing here ever clears it.
    static void recordAcceptance();
};

}  // namespace kuldar
