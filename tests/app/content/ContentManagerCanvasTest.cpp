// The content manager's part for the canvas: a saved program file goes into the stored program
// with its identifier; the tutorials go by identifier.
#include "tests/app/content/ContentFixture.h"

namespace kuldar::test {
namespace {

ProgramFileModelPtr savedFile(const QString& identifier, const QString& code) {
    auto file = ProgramFileModel::initWithType(2);
    file->setIdentifier(identifier);
    file->setName(QStringLiteral("Saved"));
    file->setProgramDescription(QStringLiteral("Rolls"));
    file->setData(code);
    return file;
}

class ContentManagerCanvasTest : public ContentFixture {
protected:
    void SetUp() override {
        manager = makeManager();
        settle();
        ASSERT_TRUE(manager->store());
    }
    ProgramModelPtr stored(const ProgramModelPtr& program) {
        ProgramModelPtr held;
        manager->store()->write([&] { held = std::dynamic_pointer_cast<ProgramModel>(manager->store()->addOrUpdate(program)); });
        return held;
    }

    std::unique_ptr<CountingContentManager> manager;
};

TEST_F(ContentManagerCanvasTest, ASaveGoesIntoTheStoredProgramWithItsIdentifier) {
    const ProgramModelPtr held = stored(ProgramModel::initWithTitle("Blink", 2, false));
    const QString identifier = *held->identifier();
    ASSERT_FALSE(manager->canvasDidUpdateProgramFile(savedFile(identifier, "roll(0, 50, 1);")));
    EXPECT_EQ(held->programFile()->data(), "roll(0, 50, 1);");
    EXPECT_EQ(held->programFile()->name(), "Saved");
    EXPECT_EQ(held->programFile()->programDescription(), "Rolls");
    EXPECT_EQ(held->programFile()->programTypeValue(), 2);

    // A program stored without a file takes the saved one.
    auto bare = ProgramModel::initWithTitle("Bare", 2, false);
    bare->setProgramFile(nullptr);
    const ProgramModelPtr heldBare = stored(bare);
    ASSERT_FALSE(manager->canvasDidUpdateProgramFile(savedFile(*heldBare->identifier(), "delay(1);")));
    ASSERT_TRUE(heldBare->programFile());
    EXPECT_EQ(heldBare->programFile()->data(), "delay(1);");
    EXPECT_EQ(heldBare->programFile()->localId(), heldBare->localId());
}

TEST_F(ContentManagerCanvasTest, WhatCannotBeStoredIsSaid) {
    const ProgramModelPtr held = stored(ProgramModel::initWithTitle("Kept", 2, false));
    held->programFile();
    auto nameless = savedFile("x", "lost();");
    nameless->setIdentifier(std::nullopt);
    for (const ProgramFileModelPtr& file : {savedFile("not-stored", "lost();"), nameless, ProgramFileModelPtr()}) {
        const std::optional<Error> error = manager->canvasDidUpdateProgramFile(file);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), ContentManager::errorDomain);
        EXPECT_EQ(error->code(), ContentManager::ProgramNotStored);
        EXPECT_EQ(error->message(), "This program could not be saved.");
    }
    EXPECT_NE(held->programFile()->data(), "lost();");
}

TEST_F(ContentManagerCanvasTest, TheTutorialsGoByIdentifier) {
    auto program = std::make_shared<ProgramModel>();
    const std::pair<const char*, std::pair<bool, bool>> rows[] = {
        {"tutorial", {true, false}}, {"firstProgram", {false, true}}, {"Tutorial", {false, false}}, {"42", {false, false}}};
    for (const auto& [identifier, expected] : rows) {
        program->setIdentifier(QString::fromLatin1(identifier));
        EXPECT_EQ(manager->isTutorialProgram(*program), expected.first) << identifier;
        EXPECT_EQ(manager->isFirstProgram(*program), expected.second) << identifier;
    }
    program->setIdentifier(std::nullopt);
    EXPECT_FALSE(manager->isTutorialProgram(*program));
}

}  // namespace
}  // namespace kuldar::test
