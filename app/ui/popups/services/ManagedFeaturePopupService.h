#pragma once

#include "app/ui/popups/services/BasePopupService.h"

namespace kuldar {

class AppConfigManager;

// Tells the user that the device's managed configuration controls a feature, when it does. Screens
// ask it before they let the user change or use such a feature: showWith answers true when the
// feature is managed, with the warning up, and false (nothing shown) when the user may go on.
class ManagedFeaturePopupService : public BasePopupService {
    Q_OBJECT
public:
    // Callers pass the shared configuration (AppConfigManager::shared()); it must outlive the
    // service.
    explicit ManagedFeaturePopupService(AppConfigManager& appConfig, QObject* parent = nullptr);

    AppConfigManager& appConfig() const { return appConfig_; }

    // The three settings toggles are managed when forced on or off; any other feature when its
    // Bool is false or missing.
    bool showWith(AppConfigType type) override;

private:
    AppConfigManager& appConfig_;
};

}  // namespace kuldar
