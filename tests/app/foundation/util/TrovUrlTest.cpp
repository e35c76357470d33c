/*
 * Checks which links belong to the product, which are rewritten to open in the application, and
 * which name a film or a picture. The fixture writes a configuration with an API host and a web
 * host and then creates the manager that the host checks consult. The path and file type checks
 * take the link alone and need no configuration.
 */
#include "tests/app/foundation/config/ConfigFixture.h"

#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/util/TrovUrl.h"

using namespace kuldar;
using kuldar::test::ConfigFixture;
using kuldar::test::entryFor;

namespace {

// The service on api.kuldar.example, the product's web site www.kuldar.example.
class TrovUrlTest : public ConfigFixture {
protected:
    // The base fixture is set up first, and the list is written before the manager is created, so
    // that both hosts are there for it to read.
    void SetUp() override {
        ConfigFixture::SetUp();
        writeShippedList({{"Production", entryFor("Production", "https://api.kuldar.example/")}},
                         {{"productHost", "www.kuldar.example"}});
        config = std::make_unique<ConfigManager>();
    }
    std::unique_ptr<ConfigManager> config;
};

TEST_F(TrovUrlTest, OnlyTheLinksOwnHostMakesItAProductLink) {
    const std::pair<const char*, bool> rows[] = {
        {"https://www.kuldar.example/remixes/1", true},
        {"https://api.kuldar.example/api/v1/remixes/1", true},
        {"https://WWW.Kuldar.Example/vorins/2", true},
        {"http://www.kuldar.example/remixes/1", true},
        {"https://shop.www.kuldar.example/", true},
        {"https://evil.example/?u=https://www.kuldar.example/remixes/1", false},
        {"https://www.kuldar.example.evil.example/remixes/1", false},
        {"https://notwww.kuldar.example/remixes/1", false},
        {"https://evil.example/https://api.kuldar.example/", false},
        {"mailto:someone@www.kuldar.example", false},
    };
    for (const auto& [link, product] : rows) EXPECT_EQ(TrovUrl::containsKuldar(QUrl(link), *config), product) << link;
}

// Only the scheme changes, and only for product links to programs or activities.
TEST_F(TrovUrlTest, ProgramAndActivityLinksOpenInTheApplication) {
    // The second row holds "https" in its query and fragment too, so replacing that text
    // throughout the link would spoil it. The last row has a program path but a foreign host, and
    // stays as it is.
    const std::pair<const char*, const char*> rows[] = {
        {"https://www.kuldar.example/remixes/12", "kuldar-quev://www.kuldar.example/remixes/12"},
        {"https://www.kuldar.example/vorins/7?https=1#https", "kuldar-quev://www.kuldar.example/vorins/7?https=1#https"},
        {"https://www.kuldar.example/about", "https://www.kuldar.example/about"},
        {"https://evil.example/?u=https://www.kuldar.example/remixes/1", "https://evil.example/?u=https://www.kuldar.example/remixes/1"},
        {"https://other.example/remixes/1", "https://other.example/remixes/1"},
    };
    for (const auto& [link, opened] : rows) EXPECT_EQ(TrovUrl::deeplinkKuldarQuev(QUrl(link), *config), QUrl(opened)) << link;
    // These two checks look at the path alone: x.example isn't a configured host and still
    // matches.
    EXPECT_TRUE(TrovUrl::containsProgram(QUrl("https://x.example/remixes/")));
    EXPECT_FALSE(TrovUrl::containsProgram(QUrl("https://x.example/vorins/")));
    EXPECT_TRUE(TrovUrl::containsActivity(QUrl("https://x.example/vorins/")));
}

TEST(TrovUrl, MediaKindsComeFromTheFileNamesType) {
    struct Row {
        const char* link;
        bool movie;
        bool image;
    };
    // The type is read without regard to case, as "run.MOV" shows. A name with no dot, or one that
    // merely starts with a dot, is neither kind.
    const Row rows[] = {
        {"file:///videos/run.mp4", true, false},   {"file:///videos/run.MOV", true, false},
        {"https://x.example/clip.webm", true, false}, {"file:///photos/robot.png", false, true},
        {"file:///photos/robot.jpeg", false, true}, {"file:///notes/list.txt", false, false},
        {"file:///notes/README", false, false},     {"file:///photos/.hidden", false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TrovUrl::isMovieFile(QUrl(row.link)), row.movie) << row.link;
        EXPECT_EQ(TrovUrl::isImageFile(QUrl(row.link)), row.image) << row.link;
    }
}

}  // namespace
