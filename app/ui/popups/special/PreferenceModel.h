#pragma once

#include <QString>

namespace kuldar {

// One switch row of the preference popup.
struct PreferenceModel {
    QString title;
    QString detail;
    bool isOn = false;
    // Whether the switch can be used.
    bool isEnabled = false;
};

}  // namespace kuldar
