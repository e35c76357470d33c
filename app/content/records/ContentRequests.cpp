/*
 * Keeps one process-wide pointer to the installed requests; shared() gives null until install() is
 * called, and nothing here deletes it.
 */
#include "app/content/records/ContentRequests.h"

namespace kuldar {

namespace {
ContentRequests* installed = nullptr;
}  // namespace

ContentRequests* ContentRequests::shared() { return installed; }

void ContentRequests::install(ContentRequests* requests) { installed = requests; }

Error ContentRequests::notInstalledError() {
    return Error(QStringLiteral("ContentRequests"), 0, QStringLiteral("The content service is not available."));
}

}  // namespace kuldar
