#pragma once

namespace kuldar {

// What the application delegate asks of the main navigation container when it is on top: look
// for a program file that waits to be imported, or for a pending deep link.
class NavContainerLinks {
public:
    virtual ~NavContainerLinks() = default;
    virtual void checkImport() = 0;
    virtual void checkDeepLink() = 0;
};

}  // namespace kuldar
