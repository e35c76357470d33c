/*
 * Keeps one forwarding layer for the whole process: installing changes only what it forwards to,
 * so references taken from shared() earlier stay valid.
 */
#include "app/content/service/ContentAccountLayer.h"

#include "app/content/service/InstalledContentAccountLayer.h"

namespace kuldar {

namespace {

InstalledContentAccountLayer& installedLayer() {
    static InstalledContentAccountLayer layer;
    return layer;
}

}  // namespace

ContentAccountLayer& ContentAccountLayer::shared() { return installedLayer(); }

void ContentAccountLayer::installShared(ContentAccountLayer* layer) { installedLayer().install(layer); }

}  // namespace kuldar
