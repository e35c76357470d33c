#pragma once

#include "app/program/editor/EditorBridgeServices.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace kuldar {

class AppBridge;

// Carries out the editor page's messages: some go to the owner's AppBridge, the others against
// the robot, the sounds, the pasteboard, analytics and the data the page keeps. A message whose
// name has no handler, or that lacks an argument its effect needs, is dropped. Main thread only.
class EditorPageMessages {
public:
    EditorPageMessages(std::shared_ptr<AppBridge> appBridge, EditorBridgeServices services);
    ~EditorPageMessages();

    void handle(const QString& name, const QJsonArray& arguments);

    AppBridge* appBridge() const { return appBridge_.get(); }
    void clearAppBridge() { appBridge_.reset(); }
    const EditorBridgeServices& services() const { return services_; }

    // The data the page keeps for the process: {"bool": true} at first, memory only; every
    // Editor.init hands it back. It is kept within persistedDataLimit bytes of compact JSON.
    static QJsonObject& persistedData();
    static constexpr qsizetype persistedDataLimit = 256 * 1024;

private:
    using Handler = void (EditorPageMessages::*)(const QJsonArray&);
    static const QHash<QString, Handler>& handlers();

    void programLoaded(const QJsonArray& arguments);
    void programLoadError(const QJsonArray& arguments);
    void saveProgram(const QJsonArray& arguments);
    void returnRequestCode(const QJsonArray& arguments);
    void playSound(const QJsonArray& arguments);
    void stopSound(const QJsonArray& arguments);
    void turnOnRobotLEDs(const QJsonArray& arguments);
    void turnOffRobotLEDs(const QJsonArray& arguments);
    void setRobotLED(const QJsonArray& arguments);
    void playRobotAnimation(const QJsonArray& arguments);
    void stopRobotAnimation(const QJsonArray& arguments);
    void playRobotSound(const QJsonArray& arguments);
    void stopRobotSound(const QJsonArray& arguments);
    void openUrl(const QJsonArray& arguments);
    void setToolbarState(const QJsonArray& arguments);
    void trackAnalyticsEvent(const QJsonArray& arguments);
    void setClipboard(const QJsonArray& arguments);
    void persistData(const QJsonArray& arguments);
    void enableColorSensor(const QJsonArray& arguments);
    void consoleMessage(const QJsonArray& arguments);

    std::shared_ptr<AppBridge> appBridge_;
    EditorBridgeServices services_;
};

}  // namespace kuldar
