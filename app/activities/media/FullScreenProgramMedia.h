#pragma once

#include "app/browse/details/ProgramMediaPresenting.h"

namespace kuldar {

class FullScreenMediaPresenter;

// A content's media as the details screens and the program editors show it: in the full-screen
// media presenter, the video site's player stopped when dismissed. install() hands them the
// factory (at start-up).
class FullScreenProgramMedia : public ProgramMediaPresenting::Shown {
public:
    explicit FullScreenProgramMedia(std::unique_ptr<FullScreenMediaPresenter> presenter);
    ~FullScreenProgramMedia() override;

    static void install();

    void dismiss() override;
    FullScreenMediaPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<FullScreenMediaPresenter> presenter_;
};

}  // namespace kuldar
