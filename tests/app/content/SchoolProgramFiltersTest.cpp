// The program lists' filters as the application builds and sends them, against the simulated
// school: the robot, the search text and the canvas narrow the maker's samples, a signed-in
// user's own programs and a class-code learner's own programs alike.
#include "app/content/filters/FilterModel.h"
#include "tests/app/content/SchoolContentFixture.h"

#include <functional>

namespace kuldar::test {
namespace {

// Loads program lists through the content manager with different filter choices and compares the
// titles that come back. Each case pairs a change to a FilterModel with the titles expected;
// expectEach applies the change to a new filter and passes it to a list function, which calls
// samples or mine. The own-programs test signs in as a teacher and then as a class-code learner on
// the same fixture, so its two tables must stay behind their own sign-in. Titles are sorted before
// comparing, so the order of the reply is not checked.
class SchoolProgramFiltersTest : public SchoolContentFixture {
protected:
    void signIn(const QString& name, const QString& password) {
        signInWithPassword(name, password);
        accounts.setCurrentUser(std::make_shared<FakeUser>());
    }
    // The class code goes into both the route and the body, and the token from the reply becomes
    // the student's credentials.
    void signInWithClassCode(const QString& code, const QString& firstName, const QString& initial) {
        const QJsonObject reply = valueOf(server->postPath("rurorivad/" + code + "/login/",
                                                           {{"first_name", firstName}, {"last_name", initial}, {"class_code", code}})).toObject();
        accounts.createCredentialsForUserType(AccountManager::studentAccountType, reply.value("token").toString());
        accounts.setCurrentUser(std::make_shared<FakeUser>());
        accounts.setCurrentClassCode(code);
    }

    static QStringList sorted(const QList<ProgramModelPtr>& programs) {
        QStringList titles;
        // A program without a title is listed as "?", so it shows up as a mismatch instead of
        // dropping out.
        for (const ProgramModelPtr& program : programs) titles << program->title().value_or("?");
        titles.sort();
        return titles;
    }
    QStringList samples(const FilterModel& choice) {
        const ContentManager::SamplePrograms found = valueOf(manager->loadKuldarPrograms(&choice, true, false));
        return found ? sorted(*found) : QStringList();
    }
    // The titles come from the manager's userPrograms after the load, not from the load's own
    // value, so the load has to finish first.
    QStringList mine(const FilterModel& choice) {
        valueOf(manager->loadUserPrograms(&choice, true, false));
        return sorted(manager->userPrograms()->results());
    }
};

struct ProgramFilterCase {
    const char* name;
    std::function<void(FilterModel&)> choose;
    QStringList expected;
};

void expectEach(const QList<ProgramFilterCase>& cases, const FilterModel& options, const std::function<QStringList(const FilterModel&)>& list) {
    for (const ProgramFilterCase& filterCase : cases) {
        SCOPED_TRACE(filterCase.name);
        // A new choice for each case, made from the options' selected filter, keeps one case's
        // robot or search out of the next.
        FilterModel choice = FilterModel::initWithFilterModel(options.selectedFilter.get());
        filterCase.choose(choice);
        EXPECT_EQ(list(choice), filterCase.expected);
    }
}

const auto robot = [](qint64 id) { return [id](FilterModel& choice) { choice.robotSelected = id; }; };
// The closure keeps only the pointer, so the text must outlive the case; string literals do.
const auto search = [](const char* text) { return [text](FilterModel& choice) { choice.keyword = QString::fromUtf8(text); }; };

TEST_F(SchoolProgramFiltersTest, TheMakersSamplesFollowEveryChoice) {
    const QList<ProgramFilterCase> cases{
        {"nothing chosen", [](FilterModel&) {}, {"Blink and Spin", "Figure Eight", "Hello Robot", "Sensor Readout", "Square Dance", "Star Drawing"}},
        {"robot 7", robot(7), {"Figure Eight", "Square Dance", "Star Drawing"}},
        {"robot 18", robot(18), {"Sensor Readout"}},
        {"search, any case", search("STAR"), {"Star Drawing"}},
        {"canvas", [](FilterModel& choice) { choice.programType = QStringLiteral("draw"); }, {"Square Dance", "Star Drawing"}},
        {"robot and search together", [](FilterModel& choice) {
             // The two set different fields, so both hold: robot 7 alone leaves three samples, and
             // "square" keeps one of them.
             robot(7)(choice);
             search("square")(choice);
         }, {"Square Dance"}},
        {"a search nothing matches", search("volcano"), {}},
    };
    expectEach(cases, FilterModel::initKuldarFilter(), [this](const FilterModel& choice) { return samples(choice); });
}

// The teacher's own list and a class-code learner's (asked of another route, with the class's
// marker) take the same choices.
TEST_F(SchoolProgramFiltersTest, OwnProgramsFollowTheRobotAndTheSearch) {
    signIn("teacher", "teach-robots");
    const QList<ProgramFilterCase> teachers{
        {"robot of none of them", robot(7), {}},
        {"robot of all of them", [](FilterModel& choice) {
             // "spi" finds "Rainbow spin" inside the title and "Spiral out" at its start, whatever
             // the case.
             robot(9)(choice);
             search("spi")(choice);
         }, {"Rainbow spin", "Spiral out"}},
    };
    expectEach(teachers, FilterModel::initMyProgramsFilter(), [this](const FilterModel& choice) { return mine(choice); });

    signInWithClassCode("KQCC", "Ben", "L");
    // The robots answer the other way round from the teacher's table: 7 now finds a program and 9
    // finds none, so a list left over from the teacher would fail here.
    const QList<ProgramFilterCase> learners{
        {"nothing chosen", [](FilterModel&) {}, {"Ben's square"}},
        {"his robot", robot(7), {"Ben's square"}},
        {"another robot", robot(9), {}},
        {"search", search("maze"), {}},
    };
    expectEach(learners, FilterModel::initMyProgramsFilter(), [this](const FilterModel& choice) { return mine(choice); });
}

}  // namespace
}  // namespace kuldar::test
