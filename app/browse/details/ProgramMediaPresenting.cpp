/*
 * Keeps one process-wide factory and has show pass its arguments on to it, so callers reach the
 * presenter without linking to it.
 */
#include "app/browse/details/ProgramMediaPresenting.h"

namespace kuldar {

namespace {
// The local static is built on first use, so registering works even during static initialisation.
ProgramMediaPresenting::Factory& registered() {
    static ProgramMediaPresenting::Factory factory;
    return factory;
}
}  // namespace

void ProgramMediaPresenting::registerFactory(Factory factory) { registered() = std::move(factory); }

std::unique_ptr<ProgramMediaPresenting::Shown> ProgramMediaPresenting::show(const std::shared_ptr<ContentModel>& content, ViewController* presenting,
                                                                            QWidget* sender) {
    const Factory& factory = registered();
    return factory ? factory(content, presenting, sender) : nullptr;
}

}  // namespace kuldar
