#pragma once

namespace kuldar {

// The user's own programs screen as the container reaches it in its core area: running its
// appearance work imports a program file that waits.
class MyProgramsScreen {
public:
    virtual ~MyProgramsScreen() = default;
    virtual void performViewDidAppear() = 0;
};

}  // namespace kuldar
