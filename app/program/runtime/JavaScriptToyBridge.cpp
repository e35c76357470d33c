/*
 * Links a running script to its robot: script calls arrive on the run's JavaScript queue and leave
 * as closures for the main queue. The closures look the robot up only when they run, so cancel()
 * also stops work that is already waiting. The robot and controller pointers are shared between
 * threads and are read and cleared under one mutex; the program type and palette publisher are
 * const after construction and need no lock.
 */
#include "app/program/runtime/JavaScriptToyBridge.h"

#include "app/platform/Error.h"
#include "app/program/runtime/JavaScriptToyFunctions.h"
#include "app/program/runtime/JscSupport.h"
#include "app/program/runtime/ProgramRobot.h"
#include "app/robot/RobotManager.h"
#include "link/platform/MainQueue.h"

#include <QVariantList>
#include <QVariantMap>

namespace kuldar {

JavaScriptToyBridge::JavaScriptToyBridge(Run run)
    : programType_(std::move(run.programType)),
      publishPalette_(std::move(run.publishPalette)),
      robot_(std::move(run.robot)),
      controller_(std::move(run.controller))
{
}

const std::map<QString, std::uint64_t>& JavaScriptToyBridge::shoulderModeMap()
{
    static const std::map<QString, std::uint64_t> modes{{QStringLiteral("stop"), 0},
                                                        {QStringLiteral("threelegs"), 1},
                                                        {QStringLiteral("twolegs"), 2},
                                                        {QStringLiteral("waddle"), 3}};
    return modes;
}

const std::map<QString, std::uint64_t>& JavaScriptToyBridge::transitionOptionMap()
{
    static const std::map<QString, std::uint64_t> transitions{
        {QStringLiteral("fade"), 2}, {QStringLiteral("none"), 1}, {QString(), 0}};
    return transitions;
}

void JavaScriptToyBridge::install(JSContextRef context)
{
    // The functions get only a weak reference, so a script context that outlives the run does not
    // keep the bridge alive. The bridge must already be owned by a shared_ptr, or that reference
    // is empty.
    JSObjectRef toy = jsc::makeObject(context, javaScriptToyFunctions(weak_from_this()));
    jsc::setProperty(context, jsc::globalObject(context), "_Toy", toy);
}

void JavaScriptToyBridge::cancel()
{
    const std::lock_guard lock(mutex_);
    robot_.reset();
    controller_.reset();
}

std::shared_ptr<ProgramRobot> JavaScriptToyBridge::robot() const
{
    const std::lock_guard lock(mutex_);
    // Returned as a copy, so the caller keeps the robot alive and uses it with the mutex released;
    // a cancel() meanwhile does not pull it away.
    return robot_;
}

std::shared_ptr<JavaScriptToyBridgeDelegate> JavaScriptToyBridge::controller() const
{
    const std::lock_guard lock(mutex_);
    return controller_.lock();
}

void JavaScriptToyBridge::onMain(Work work)
{
    MainQueue::shared().post([self = shared_from_this(), work = std::move(work)] {
        if (const auto robot = self->robot()) work(*robot);
    });
}

void JavaScriptToyBridge::saveMatrixAnimations(const QJsonArray& animations)
{
    const auto controller = this->controller();
    // Checked before the robot is looked up, so a program over the limits is reported even when no
    // robot is there.
    if (const std::optional<QString> message = RobotManager::errorMessageForAnimations(animations)) {
        if (controller) controller->receivedProgramError(Error(errorDomain, animationsOverLimitsCode, *message));
        return;
    }
    const auto robot = this->robot();
    if (!robot) return;
    if (controller)
        controller->startLoadingMatrixAnimationsWithFramesCount(RobotManager::totalFramesCountForAnimations(animations));
    robot->saveLedMatrixAnimations(animations);
}

void JavaScriptToyBridge::listenForColorSensor(const QVariant& colors)
{
    // Built whole before it is published: a packet being matched meanwhile finishes on the old one.
    std::vector<CanvasColorMatch::Entry> palette;
    std::vector<std::uint8_t> bytes;
    // Only a list names colours (a text would read as a list of its characters).
    const QVariantList list = colors.typeId() == QMetaType::QVariantList ? colors.toList() : QVariantList();
    for (qsizetype index = 0; index < list.size(); ++index) {
        // An element that is no object gives an empty map and so the colour 0, 0, 0; it still
        // takes its index, which keeps later colours at their list positions. A second element
        // with r 255, g 128, b 0 becomes the entry and the bytes 1, 255, 128, 0.
        const QVariantMap color = list.at(index).toMap();
        const auto component = [&color](const char* name) {
            return static_cast<std::int32_t>(scriptInteger(color.value(QLatin1String(name)).toDouble()));
        };
        const CanvasColorMatch::Entry entry{static_cast<std::int32_t>(index), component("r"), component("g"),
                                            component("b")};
        palette.push_back(entry);
        for (const std::int32_t value : {entry.index, entry.red, entry.green, entry.blue})
            bytes.push_back(static_cast<std::uint8_t>(value));
    }
    // An argument that is no list arrives here as an empty palette and still replaces the previous
    // one.
    if (publishPalette_) publishPalette_(std::move(palette));
    onMain([bytes = std::move(bytes)](ProgramRobot& robot) { robot.setActiveColorPalette(bytes); });
}

}  // namespace kuldar
