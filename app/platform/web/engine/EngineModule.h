#pragma once

#include "app/platform/web/WebEngine.h"

namespace kuldar {

// The web engine module's engine: QtWebEngine's pages with the application's message port.
class EngineModule : public WebEngine {
public:
    explicit EngineModule(bool softwareComposition);

    std::unique_ptr<WebEnginePage> createPage(QWidget* parent, WebEnginePageHost& host, bool offTheRecord) override;
    QString channelLibrary() const override { return channelLibrary_; }

private:
    QString channelLibrary_;
};

}  // namespace kuldar
