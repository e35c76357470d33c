/*
 * Reads and writes one boolean in the standard user defaults, both under the same key.
 */
#include "app/ui/kit/controller/LegalDocsAcceptance.h"

#include "app/platform/UserDefaults.h"

namespace kuldar {

bool LegalDocsAcceptance::hasAcceptedLegalDocs() { return UserDefaults::standard().boolValue(hasAcceptedLegalDocsKey); }

void LegalDocsAcceptance::recordAcceptance() { UserDefaults::standard().setBool(hasAcceptedLegalDocsKey, true); }

}  // namespace kuldar
