/*
 * Connects the details screens and editors to the full-screen presenter through a registered
 * factory. The factory builds the presenter, shows the media at once and returns a handle that
 * owns the presenter, so the caller must keep the handle for as long as it wants the presenter.
 */
#include "app/activities/media/FullScreenProgramMedia.h"

#include "app/activities/media/FullScreenContentMediaPresenter.h"

namespace kuldar {

FullScreenProgramMedia::FullScreenProgramMedia(std::unique_ptr<FullScreenMediaPresenter> presenter)
    : presenter_(std::move(presenter)) {}

// Defined here because the header only forward-declares the presenter, and unique_ptr needs the
// full type to delete it.
FullScreenProgramMedia::~FullScreenProgramMedia() = default;

void FullScreenProgramMedia::install() {
    ProgramMediaPresenting::registerFactory([](const std::shared_ptr<ContentModel>& content, ViewController* presenting, QWidget* sender) {
        std::unique_ptr<FullScreenMediaPresenter> presenter = FullScreenContentMediaPresenter::initWithContent(content, presenting, sender);
        // The lambda states no return type, so both returns must spell out the same unique_ptr
        // type.
        if (!presenter) return std::unique_ptr<ProgramMediaPresenting::Shown>();
        presenter->show();
        return std::unique_ptr<ProgramMediaPresenting::Shown>(std::make_unique<FullScreenProgramMedia>(std::move(presenter)));
    });
}

// Stops an inline site player but keeps the pointer to it.
void FullScreenProgramMedia::dismiss() { presenter_->dismiss(false); }

}  // namespace kuldar
