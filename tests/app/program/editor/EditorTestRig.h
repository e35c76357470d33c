/*
 * Supplies the services an editor bridge needs and turns each call it makes into a line of text
 * that tests can compare. RecordingAppBridge and RecordingRobot each keep their own `calls` list,
 * with arguments written into the entries, so order is known within one double but not between the
 * two. EditorTest joins them with analytics, configuration and the player, hands them out through
 * services, and resets the process-wide page data and vocabulary before each test. A test that
 * needs a page of its own calls usePage before the page is loaded.
 */
#pragma once

// What the editor bridge's tests stand on: an owner and a robot that record what they are told,
// the real audio player over recording players, analytics into a recording client, the shipped
// configuration and resources, and virtual time.
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/AnalyticsResource.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/program/editor/AppBridge.h"
#include "app/program/editor/EditorBridgeServices.h"
#include "app/program/editor/EditorPageMessages.h"
#include "app/program/editor/EditorRobotDelegate.h"
#include "app/platform/Resources.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/platform/ResourceBundle.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/program/runtime/AudioTestDoubles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace kuldar::test {

// `calls` keeps the order and `codes` the bulky arguments, while `saved` shares ownership of the
// last file only. `snippet` is the answer a test sets for isSnippetBridge.
class RecordingAppBridge : public AppBridge {
public:
    void programLoaded() override { calls.append(QStringLiteral("programLoaded")); }
    void programLoadError(qint64 code) override { calls.append(QStringLiteral("programLoadError %1").arg(code)); }
    void saveProgram(const std::shared_ptr<ProgramFileModel>& programFile) override {
        calls.append(QStringLiteral("saveProgram"));
        saved = programFile;
    }
    void onRequestedCode(const QString& code) override {
        calls.append(QStringLiteral("onRequestedCode"));
        codes.append(code);
    }
    // The title stands in quotes so that an empty one still shows in the entry.
    void openURL(const QUrl& url, const QString& title) override {
        calls.append(QStringLiteral("openURL %1 \"%2\"").arg(url.toString(), title));
    }
    void setToolbarEnabled(bool enabled) override { calls.append(QStringLiteral("setToolbarEnabled %1").arg(enabled)); }
    bool isSnippetBridge() const override { return snippet; }

    QStringList calls;
    QStringList codes;
    std::shared_ptr<ProgramFileModel> saved;
    bool snippet = false;
};

// Colours are written as "#rrggbb", without their alpha, and flags as numbers: red as a user
// colour gives "setRobotMainLED #ff0000 1".
class RecordingRobot : public EditorRobotDelegate {
public:
    void turnOnRobotLights() override { calls.append(QStringLiteral("turnOnRobotLights")); }
    void turnOffRobotLights() override { calls.append(QStringLiteral("turnOffRobotLights")); }
    void setRobotMainLED(const QColor& color, bool isUserColor) override {
        calls.append(QStringLiteral("setRobotMainLED %1 %2").arg(color.name()).arg(isUserColor));
    }
    void setRobotFrontLED(const QColor& color) override { calls.append(QStringLiteral("setRobotFrontLED ") + color.name()); }
    void setRobotBackLED(const QColor& color) override { calls.append(QStringLiteral("setRobotBackLED ") + color.name()); }
    void setRobotBackLEDBrightness(qint64 brightness) override { calls.append(QStringLiteral("setRobotBackLEDBrightness %1").arg(brightness)); }
    void setRobotHeadLED(qint64 level) override { calls.append(QStringLiteral("setRobotHeadLED %1").arg(level)); }
    void setRobotHoloProjectorLED(qint64 brightness) override { calls.append(QStringLiteral("setRobotHoloProjectorLED %1").arg(brightness)); }
    void setRobotLogicDisplayLEDs(qint64 brightness) override { calls.append(QStringLiteral("setRobotLogicDisplayLEDs %1").arg(brightness)); }
    // Both values go in with a single arg call, so a percent sign followed by a digit in the name
    // is not taken for a placeholder.
    void setRobotLED(const QString& name, const QColor& color) override {
        calls.append(QStringLiteral("setRobotLED %1 %2").arg(name, color.name()));
    }
    // QJsonObject keeps its keys sorted, so the compact text is the same whatever order the
    // animation's keys were set in.
    void playLedMatrixAnimation(const QJsonObject& animation) override {
        calls.append(QStringLiteral("playLedMatrixAnimation ") + QString::fromUtf8(QJsonDocument(animation).toJson(QJsonDocument::Compact)));
    }
    void playAnimationWithAsset(const QString& asset) override { calls.append(QStringLiteral("playAnimationWithAsset ") + asset); }
    void stopAnimation() override { calls.append(QStringLiteral("stopAnimation")); }
    void playSoundWithAsset(const QString& sound, bool interrupt) override {
        calls.append(QStringLiteral("playSoundWithAsset %1 %2").arg(sound).arg(interrupt));
    }
    void stopSound() override { calls.append(QStringLiteral("stopSound")); }
    void enableColorDetection(bool enabled) override { calls.append(QStringLiteral("enableColorDetection %1").arg(enabled)); }
    // Empty until a test sets it, which differs from a JSON null held in the optional.
    std::optional<QJsonValue> matrixAnimations() const override { return animations; }

    QStringList calls;
    std::optional<QJsonValue> animations;
};

class EditorTest : public AudioPlayerTest {
protected:
    // The process-wide data the page keeps starts afresh for every test.
    EditorTest() {
        // Assigns through the returned reference and so replaces everything an earlier test left;
        // each test starts with just this one key.
        EditorPageMessages::persistedData() = QJsonObject{{QStringLiteral("bool"), true}};
        // The shipped vocabulary, whatever another suite's rig left shared.
        Analytics::setShared(bundledVocabulary());
    }

    // Loaded once per process and shared by the tests, which is why it is const. If the resource
    // cannot be read, the vocabulary is built from an empty map.
    static std::shared_ptr<const Analytics> bundledVocabulary() {
        static const auto vocabulary = std::make_shared<const Analytics>(
            Analytics::fromDictionary(AnalyticsResource::load(AnalyticsResource::path()).value_or(QVariantMap())));
        return vocabulary;
    }

    // The pointers are borrowed from the fixture, so a bridge made with them must be gone before
    // the test object is.
    EditorBridgeServices services() { return EditorBridgeServices{&robot, &player, &analytics, &configuration}; }
    // The resources are a folder of the test's own whose bundle holds only an editor page of the
    // test's own.
    void usePage(const QByteArray& html) {
        // The page is written and closed before the resources are switched, so a load finds the
        // complete file. The switch holds for the whole process; EditorScreenTest's destructor
        // sets it back.
        const QString editors = resources.filePath(ResourceBundle::folderName + "/editors");
        QDir().mkpath(editors);
        QFile page(editors + "/index.html");
        EXPECT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(html);
        page.close();
        Resources::use(resources.path());
    }
    // Names only, in the order the client received them; parameters have to be read from
    // `client.events`.
    QStringList eventNames() const {
        QStringList names;
        for (const auto& event : client.events) names.append(event.name);
        return names;
    }

    RecordingAnalyticsClient client;
    // Takes the client's address, so it is declared after the client and destroyed before it.
    InstalledClient installed{&client};
    AnalyticsManager analytics{nullptr};
    ConfigManager configuration;
    RecordingRobot robot;
    // The folder is deleted along with the fixture, including a page written by usePage.
    QTemporaryDir resources;
    std::shared_ptr<RecordingAppBridge> owner = std::make_shared<RecordingAppBridge>();
};

}  // namespace kuldar::test
