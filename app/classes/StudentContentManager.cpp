/*
 * Fetches pages of programs from the service and posts the sharing flags of a single program. The
 * three public loads differ in their query parameters and in the setter and getter they hand to
 * loadList; loadList waits for loadProgramsPage, stores the container through the setter and
 * settles with what the getter then returns. The held container is also the paging state, since
 * its next address decides what a later load asks for. The class code is read from the account
 * layer at the time of each call that needs it.
 */
#include "app/classes/StudentContentManager.h"

#include "app/content/service/ContentAccountLayer.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/foundation/util/DataTypes.h"

namespace kuldar {

namespace {

// A program of a class list, as the program screens tell it from the learner's own.
constexpr qint64 classProgramContentType = 3;

// Returned by reference so that installShared can assign through it; the pointer is null until
// something is installed.
StudentContentManager*& installed() {
    static StudentContentManager* manager = nullptr;
    return manager;
}

// A missing next address and an empty one both mean the last page.
bool hasNextPage(const ProgramContainerModel& container) { return !container.next().value_or(QString()).isEmpty(); }

// Pages are marked here, before they are joined to a held list, so programs from later pages carry
// the class content type as well as those from the first. Null entries are skipped.
ProgramContainerPtr containerFromResponse(const QJsonValue& reply) {
    ProgramContainerPtr page = ProgramContainerModel::fromJson(reply);
    for (const ProgramModelPtr& program : page->results())
        if (program) program->setContentType(classProgramContentType);
    return page;
}

}  // namespace

StudentContentManager& StudentContentManager::sharedInstance() {
    // Tested on every call, so installing or removing a manager takes effect even after the static
    // one has been made, and the static one is not built while another is installed.
    if (installed()) return *installed();
    static StudentContentManager* const made = new StudentContentManager(ContentManager::sharedInstance());  // lives as long as the process
    return *made;
}

void StudentContentManager::installShared(StudentContentManager* manager) { installed() = manager; }

StudentContentManager::StudentContentManager(ContentManager& primary) : ContentManager(primary, Companion{}) {}

bool StudentContentManager::hasMorePrograms(const ProgramContainerPtr& container) const {
    return container && hasNextPage(*container) && accounts().serviceClient().isOnline();
}

// A null container and a page without programs both give no list, so a load that succeeds with
// nothing in it settles just like one that had no class code.
std::optional<StudentContentManager::ProgramList> StudentContentManager::programsOf(const ProgramContainerPtr& container) {
    if (!container) return std::nullopt;
    const ProgramList programs = container->results();
    if (programs.isEmpty()) return std::nullopt;
    return programs;
}

// An empty code counts as none, so callers need to test the optional and nothing more.
std::optional<QString> StudentContentManager::classCode() const {
    const std::optional<QString> code = accounts().currentClassCode();
    if (!code || code->isEmpty()) return std::nullopt;
    return code;
}

QFuture<std::optional<StudentContentManager::ProgramList>> StudentContentManager::loadTeacherPrograms(bool refresh) {
    const std::optional<QString> code = classCode();
    if (!code) return Futures::ready(std::optional<ProgramList>());
    return loadList(teacherProgramsContainer(), {{QStringLiteral("class_code"), *code}}, refresh,
                    &StudentContentManager::setTeacherProgramsContainer, &StudentContentManager::teacherPrograms);
}

QFuture<std::optional<StudentContentManager::ProgramList>> StudentContentManager::loadClassmatesPrograms(bool refresh) {
    const std::optional<QString> code = classCode();
    if (!code) return Futures::ready(std::optional<ProgramList>());
    const QVariantMap parameters{{QStringLiteral("class_code"), *code},
                                 {QStringLiteral("shared_with_classmates"), DataTypes::jsonFromBOOL(true).toVariant()}};
    return loadList(classmatesProgramsContainer(), parameters, refresh, &StudentContentManager::setClassmatesProgramsContainer,
                    &StudentContentManager::classmatesPrograms);
}

QFuture<std::optional<StudentContentManager::ProgramList>> StudentContentManager::loadLearnersPrograms(bool refresh) {
    // This list is asked for without a class code, so it is sent even when the learner has none.
    return loadList(learnersProgramsContainer(), {{QStringLiteral("learners"), DataTypes::jsonFromBOOL(true).toVariant()}}, refresh,
                    &StudentContentManager::setLearnersProgramsContainer, &StudentContentManager::learnersPrograms);
}

QFuture<std::optional<StudentContentManager::ProgramList>> StudentContentManager::loadList(
    const ProgramContainerPtr& held, const QVariantMap& parameters, bool refresh, void (StudentContentManager::*keep)(ProgramContainerPtr),
    std::optional<ProgramList> (StudentContentManager::*list)() const) {
    // The setter has to run before the getter, which reads the container just stored. Both are
    // virtual functions called through member pointers, so a subclass's overrides are the ones
    // used.
    return Futures::then(loadProgramsPage(held, parameters, refresh), this, [this, keep, list](const ProgramContainerPtr& container) {
        (this->*keep)(container);
        return (this->*list)();
    });
}

// A next-page load after the last page sends nothing and keeps the list as it is.
QFuture<ProgramContainerPtr> StudentContentManager::loadProgramsPage(const ProgramContainerPtr& container, const QVariantMap& parameters,
                                                                     bool refresh) {
    // With nothing held this is false even when refresh is false, so the load starts from the
    // first page. With a page held and refresh false it is true, and the held page's next address
    // is used.
    const bool nextPage = container && !refresh;
    if (nextPage && !hasNextPage(*container)) return Futures::ready(container);
    // Reading next() here is sound because the line above has already returned for a missing or
    // empty address. The same parameters go with either path.
    const QString path = nextPage ? *container->next() : QStringLiteral("remixes/");
    // The container is captured by value, which keeps the held page alive until the reply arrives,
    // even if the member has been replaced meanwhile.
    return Futures::then(accounts().serviceClient().getPath(path, parameters), this, [container, nextPage](const QJsonValue& reply) {
        const ProgramContainerPtr page = containerFromResponse(reply);
        return nextPage ? ProgramContainerModel::appending(*container, *page) : page;
    });
}

QFuture<std::optional<QJsonValue>> StudentContentManager::shareProgram(const ProgramModelPtr& program) {
    // A null program gives no identifier, so the check below also guards the later reads of the
    // program's flags.
    const std::optional<QString> identifier = program ? program->identifier() : std::nullopt;
    const std::optional<QString> code = classCode();
    if (!identifier || identifier->isEmpty() || !code) return Futures::ready(std::optional<QJsonValue>());
    // Both segments go in with one arg call, so a "%2" inside the class code is not mistaken for a
    // placeholder.
    const QString path = QStringLiteral("rurorivad/%1/share_program/%2/").arg(ServicePaths::segment(code), ServicePaths::segment(identifier));
    const QVariantMap body{{QStringLiteral("shared_with_teacher"), DataTypes::jsonFromBOOL(program->sharedWithTeacher()).toVariant()},
                           {QStringLiteral("shared_with_classmates"), DataTypes::jsonFromBOOL(program->sharedWithClassmates()).toVariant()}};
    // The reply is wrapped so that callers can tell it from the empty optional of a call that sent
    // nothing. The lambda uses no member, so it needs no context object.
    return accounts().serviceClient().postPath(path, body).then([](const QJsonValue& reply) { return std::optional<QJsonValue>(reply); });
}

}  // namespace kuldar
