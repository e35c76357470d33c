#pragma once

// Our own editor page driven through the bridge on the real engine: programs loaded as the
// application loads them, and texts read back from the page's document.
#include "app/platform/web/WebView.h"
#include "app/program/editor/EditorBridge.h"
#include "tests/app/program/editor/EditorTestRig.h"
#include "tests/support/SpinUntil.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace kuldar::test {

class EditorPageTest : public EditorTest {
protected:
    EditorPageTest() {
        container.resize(640, 360);
        // Shown, as the program screen shows it: the engine takes a page that was never shown for
        // one in the background, runs its timers only within a small share of the processor and
        // lowers its renderer's priority, so on a busy machine its answers came later and later.
        container.show();
        bridge = std::make_unique<EditorBridge>(owner, false, false, &container, [this] { ++ready; }, services());
        spinUntil([&] { return ready > 0; });
    }
    ~EditorPageTest() override { bridge.reset(); }

    // A page that never answers (a loaded machine can slow it past the guard) fails the test
    // here, rather than crashing it on an answer that never came.
    void spinWithQueue(const std::function<bool()>& done) {
        bool met = false;
        spinUntil([&] {
            queue.runUntilIdle();
            return met = done();
        });
        if (!met) ADD_FAILURE() << "the page did not answer in time";
    }
    void load(const QString& data, int programType = 2) {
        auto file = ProgramFileModel::initWithType(programType);
        file->setName("Blink");
        file->setData(data);
        load(*file);
    }
    // A new program of the type, whose file has no data yet.
    void loadNew(int programType) { load(*ProgramFileModel::initWithType(programType)); }
    void load(const ProgramFileModel& file) {
        const qsizetype before = owner->calls.size();
        bridge->loadProgram(file, false);
        spinWithQueue([&] { return owner->calls.size() > before; });
    }
    // Saves what the page holds now, as an edit of the learner's would, and gives the record.
    std::shared_ptr<ProgramFileModel> saveNow() {
        owner->saved.reset();
        pageText("(Page.changed(), Page.flush(), 1)");
        spinWithQueue([&] { return owner->saved != nullptr; });
        return owner->saved ? owner->saved : ProgramFileModel::initWithType(0);
    }
    // The page answers with a text that a script of the test builds from its document.
    QString pageText(const QString& expression) {
        owner->codes.clear();
        bridge->webView()->evaluateJavaScript("AppBridge.returnRequestCode(String(" + expression + "));");
        spinWithQueue([&] { return !owner->codes.isEmpty(); });
        return owner->codes.value(0);
    }
    // Runs the page until what it has queued so far (0 ms timers, such as Blockly's events, and
    // the animation frame they ask for) has run: a timer of ours queued after them, then two
    // frames, and a flag the test waits for.
    void settlePage() {
        pageText("(window.kqSettled = false, setTimeout(function () { requestAnimationFrame(function () {"
                 " requestAnimationFrame(function () { window.kqSettled = true; }); }); }), 1)");
        spinWithQueue([&] { return pageText("window.kqSettled") == "true"; });
    }
    QString requestedCode() {
        owner->codes.clear();
        bridge->requestCode();
        spinWithQueue([&] { return !owner->codes.isEmpty(); });
        return owner->codes.value(0);
    }

    QWidget container;
    int ready = 0;
    std::unique_ptr<EditorBridge> bridge;
};

}  // namespace kuldar::test
