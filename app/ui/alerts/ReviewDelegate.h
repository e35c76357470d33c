#pragma once

namespace kuldar {

// Hears the user's answer to the review prompt (the main tab screen).
class ReviewDelegate {
public:
    virtual ~ReviewDelegate() = default;
    virtual void reviewViewAcceptTapped() = 0;
    virtual void reviewViewDeclineTapped() = 0;
};

}  // namespace kuldar
