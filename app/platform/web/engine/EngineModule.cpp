/*
 * Makes the one engine of the process, which creates the pages. The first call of the exported
 * entry constructs it, choosing the graphics API and reading the channel library; later calls
 * return the same object and their argument has no effect.
 */
#include "app/platform/web/engine/EngineModule.h"

#include "app/platform/web/WebPageScripts.h"
#include "app/platform/web/engine/EnginePage.h"

#include <QFile>
#include <QQuickWindow>

namespace kuldar {

EngineModule::EngineModule(bool softwareComposition) {
    // Before the first page: no Qt Quick window exists yet, the module brought Qt Quick in.
    if (softwareComposition) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // When the resource does not open, the library text stays empty.
    if (library.open(QIODevice::ReadOnly)) channelLibrary_ = QString::fromUtf8(library.readAll());
}

std::unique_ptr<WebEnginePage> EngineModule::createPage(QWidget* parent, WebEnginePageHost& host, bool offTheRecord) {
    return std::make_unique<EnginePage>(parent, host, offTheRecord, WebPageScripts::portName);
}

}  // namespace kuldar

// C linkage keeps the symbol's name plain, so it must match the text of kWebEngineEntry.
extern "C" __attribute__((visibility("default"))) kuldar::WebEngine* kq_web_engine_v2(bool softwareComposition) {
    static kuldar::EngineModule engine(softwareComposition);
    return &engine;
}
