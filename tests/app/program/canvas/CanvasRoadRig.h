#pragma once

// The program screen on the main road: our editor page inside the real program screen, over the
// real robot manager, toy box, link core and program runtime with simulated robots (virtual time
// for the robot side). Suites register the live sensor panel they want after it is made.
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/canvas/CanvasScenes.h"
#include "app/program/canvas/RobotManagerCanvasControl.h"
#include "app/program/editor/RobotManagerEditorRunner.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "tests/app/program/canvas/CanvasTestRig.h"
#include "tests/app/program/editor/EditorScreenRig.h"
#include "tests/app/program/runtime/ProgramRoadRig.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kuldar::test {

class CanvasRoadRig : public ProgramRoadRig {
protected:
    CanvasRoadRig() {
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ShowcaseOverlayLayout::registerNib();
        Animator::setMode(Animator::Mode::Immediate);
        SceneRegistry& registry = SceneRegistry::shared();
        EditorScenes::registerScenes(registry);
        CanvasScenes::registerScenes(registry);
        registry.registerScene("Program", "EditorViewController", [this] {
            return new EditorViewController(EditorScreenServices{runner.get(), &content, &analytics, &AudioSession::sharedInstance(),
                                                                 &camera, EditorBridgeServices{nullptr, &player, &analytics, &configuration}});
        });
        registry.registerScene("Program", "CanvasContainerViewController", [this] {
            CanvasContainerServices services = CanvasContainerServices::application();
            services.robot = control.get();
            services.content = &canvasContent;
            services.analytics = &analytics;
            // The robot side's virtual time runs far ahead of the page's real time, so the page's
            // answers to the ping would time out; the ping has its own tests over a fake canvas.
            services.ping = nullptr;
            return new CanvasContainerViewController(services);
        });
    }
    ~CanvasRoadRig() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A new Text program in the program screen, its page loaded.
    void openNewTextProgram() {
        runner = std::make_unique<RobotManagerEditorRunner>(robot());
        control = std::make_unique<RobotManagerCanvasControl>(robot());
        screen = SceneRegistry::shared().instantiateAs<CanvasContainerViewController>("Program", "CanvasContainerViewController");
        ASSERT_TRUE(screen);
        // As the new-program sheet makes it: a file of the Text canvas without data yet.
        screen->setupWithProgram(ProgramModel::initWithTitle(QStringLiteral("Square Dance"), 2, false), 0);
        // A suite that shows other screens first keeps its window.
        if (!window) {
            window = std::make_unique<Window>();
            window->resize(1000, 700);
        }
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        waitFor([&] { return screen->programLoaded(); });
        ASSERT_TRUE(screen->programLoaded());
        ASSERT_EQ(robot().programDelegate(), static_cast<RobotProgramDelegate*>(screen.data()));
    }
    // Types the code into the page's editor as the user does.
    void type(const QString& code) {
        pageValue("(function () { const area = document.getElementById('code'); area.focus(); area.value = " +
                  QString::fromUtf8(QJsonDocument(QJsonArray{code}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) +
                  "; area.dispatchEvent(new Event('input', {bubbles: true})); return area.value.length; })()");
    }
    QString pageValue(const QString& expression) {
        auto* editor = dynamic_cast<EditorViewController*>(screen->canvas());
        return editorPageValue(*editor, expression, [&](const std::function<bool()>& done) { settleUntil(done); });
    }

    QStringList timeline;
    RecordingContentManager content{timeline};
    RecordingContent canvasContent{timeline};
    AnsweringCamera camera;
    ConfigManager configuration;
    std::unique_ptr<RobotManagerEditorRunner> runner;
    std::unique_ptr<RobotManagerCanvasControl> control;
    std::unique_ptr<Window> window;
    QPointer<CanvasContainerViewController> screen;
};

}  // namespace kuldar::test
