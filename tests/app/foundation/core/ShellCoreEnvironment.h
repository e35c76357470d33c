#pragma once

#include "app/platform/UserDefaults.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/UserDefaultKey.h"

#include <QString>

#include <gtest/gtest.h>

namespace kuldar::test {

// The suite's user defaults live in a temporary home (Qt's standard-paths test mode) and its
// system configuration folder is a temporary one too: nothing of the machine's is read or
// written. Both are set up once, before the first test.
QString systemConfigFolder();

// Starts and ends every test with no preference stored and the shared managed settings at
// their defaults.
class ShellDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        for (UserDefaultKey key : allUserDefaultKeys) UserDefaults::standard().remove(rawValue(key));
        AppConfigManager::shared().setSettings(AppConfigManager::defaultSettings());
    }
};

}  // namespace kuldar::test
