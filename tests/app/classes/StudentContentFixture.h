#pragma once

#include "app/classes/StudentContentManager.h"
#include "tests/app/content/ServiceContentFixture.h"

#include <memory>

namespace kuldar::test {

// A learner signed in with the class code "QUEV42", and the student content manager beside the
// content manager, over the fake content service.
class StudentContentFixture : public ServiceContentFixture {
protected:
    void SetUp() override {
        ServiceContentFixture::SetUp();
        signIn("t0k3n");
        accounts.setCurrentClassCode(QStringLiteral("QUEV42"));
        student = std::make_unique<StudentContentManager>(*manager);
    }
    void TearDown() override {
        student.reset();
        ServiceContentFixture::TearDown();
    }

    std::unique_ptr<StudentContentManager> student;
};

}  // namespace kuldar::test
