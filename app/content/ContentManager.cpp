#include "app/content/ContentManager.h"

#include "app/platform/Futures.h"
#include "app/platform/StringTable.h"

namespace kuldar {

namespace {
ContentManager*& installed() {
    static ContentManager* manager = nullptr;
    return manager;
}
}  // namespace

ContentManager& ContentManager::sharedInstance() {
    static ContentManager made;
    return installed() ? *installed() : made;
}

void ContentManager::installShared(ContentManager* manager) { installed() = manager; }

QFuture<ProgramModelPtr> ContentManager::duplicateProgram(const ProgramModelPtr&, const QString&) {
    return Futures::failed<ProgramModelPtr>(
        Error(errorDomain, CopyUnavailable, localized(QStringLiteral("Programs cannot be copied in this version yet."))));
}

}  // namespace kuldar
