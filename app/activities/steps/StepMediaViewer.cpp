/*
 * Keeps one factory for the whole process and makes viewers through it; a later registration
 * replaces the earlier one.
 */
#include "app/activities/steps/StepMediaViewer.h"

namespace kuldar {

namespace {

StepMediaViewer::Factory& registered() {
    // Built on first use, so it is ready however early a factory is registered.
    static StepMediaViewer::Factory factory;
    return factory;
}

}  // namespace

void StepMediaViewer::registerFactory(Factory factory) { registered() = std::move(factory); }

std::unique_ptr<StepMediaViewer> StepMediaViewer::make(const std::shared_ptr<JsonObject>& content, ViewController* presenting,
                                                       QWidget* element) {
    return registered() ? registered()(content, presenting, element) : nullptr;
}

}  // namespace kuldar
