#pragma once

namespace kuldar {

// The settings a school's device management may force. The getters give the value in force; the
// setters store the user's own choice, which counts again once the management leaves it to them.
class SettingConfigHelper {
public:
    static bool hasDismissedGettingStarted();
    static void setHasDismissedGettingStarted(bool dismissed);
    static bool isShowFindMyRobotPopup();
    static void setIsShowFindMyRobotPopup(bool show);
    static bool isDisplayTextToSpeechControlInActivityStep();
    static void setIsDisplayTextToSpeechControlInActivityStep(bool display);
};

}  // namespace kuldar
