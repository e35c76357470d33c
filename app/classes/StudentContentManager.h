#pragma once

#include "app/content/ContentManager.h"
#include "app/content/records/ProgramContainerModel.h"

#include <QFuture>
#include <QJsonValue>
#include <QList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace kuldar {

// The content manager of a learner signed in with a class code: it loads and pages, in memory
// only, the programs the teacher shared with the class, those classmates shared and those of the
// class's learners, and tells the service whom the learner shares one of their programs with.
// Nothing of the class lists is stored.
//
// It stands beside the application's content manager as its companion (same store, account
// layer and service client), made on first use. Main thread only.
class StudentContentManager : public ContentManager {
    Q_OBJECT
public:
    using ProgramList = QList<ProgramModelPtr>;

    // Its own one, beside ContentManager::sharedInstance(); an installed one instead while it is
    // installed.
    static StudentContentManager& sharedInstance();
    // For tests: null puts the made one back. Not owned.
    static void installShared(StudentContentManager* manager);

    explicit StudentContentManager(ContentManager& primary);

    // YES only for a page with a next address while the service can be reached.
    virtual bool hasMorePrograms(const ProgramContainerPtr& container) const;

    virtual ProgramContainerPtr myProgramsContainer() const { return myProgramsContainer_; }
    virtual void setMyProgramsContainer(ProgramContainerPtr container) { myProgramsContainer_ = std::move(container); }
    virtual std::optional<ProgramList> myPrograms() const { return programsOf(myProgramsContainer()); }

    virtual ProgramContainerPtr teacherProgramsContainer() const { return teacherProgramsContainer_; }
    virtual void setTeacherProgramsContainer(ProgramContainerPtr container) { teacherProgramsContainer_ = std::move(container); }
    virtual std::optional<ProgramList> teacherPrograms() const { return programsOf(teacherProgramsContainer()); }
    virtual bool hasMoreTeacherPrograms() const { return hasMorePrograms(teacherProgramsContainer()); }

    virtual ProgramContainerPtr classmatesProgramsContainer() const { return classmatesProgramsContainer_; }
    virtual void setClassmatesProgramsContainer(ProgramContainerPtr container) { classmatesProgramsContainer_ = std::move(container); }
    virtual std::optional<ProgramList> classmatesPrograms() const { return programsOf(classmatesProgramsContainer()); }
    virtual bool hasMoreClassmatesPrograms() const { return hasMorePrograms(classmatesProgramsContainer()); }

    virtual ProgramContainerPtr learnersProgramsContainer() const { return learnersProgramsContainer_; }
    virtual void setLearnersProgramsContainer(ProgramContainerPtr container) { learnersProgramsContainer_ = std::move(container); }
    virtual std::optional<ProgramList> learnersPrograms() const { return programsOf(learnersProgramsContainer()); }
    virtual bool hasMoreLearnersPrograms() const { return hasMorePrograms(learnersProgramsContainer()); }

    // Each loads the first page when refreshing (or when nothing is held), else the page after
    // the one held, and settles with the list as it then is. The teacher's and the classmates'
    // lists need the class code: without one nothing is sent and they settle with none. A failure
    // (the service's or the mapper's error) keeps the list held.
    QFuture<std::optional<ProgramList>> loadTeacherPrograms(bool refresh);
    QFuture<std::optional<ProgramList>> loadClassmatesPrograms(bool refresh);
    QFuture<std::optional<ProgramList>> loadLearnersPrograms(bool refresh);

    // Sends the program's sharing flags for the learner's class; the service's reply. Without the
    // program's identifier or a class code nothing is sent and it settles with none.
    QFuture<std::optional<QJsonValue>> shareProgram(const ProgramModelPtr& program);

private:
    static std::optional<ProgramList> programsOf(const ProgramContainerPtr& container);
    // One page of "remixes/" for the list held in `container`: the first when refreshing or
    // nothing is held, else the next one joined to what is held. Settles with the list's new
    // container.
    QFuture<ProgramContainerPtr> loadProgramsPage(const ProgramContainerPtr& container, const QVariantMap& parameters, bool refresh);
    // Loads the page and, on success, keeps it with `keep`.
    QFuture<std::optional<ProgramList>> loadList(const ProgramContainerPtr& held, const QVariantMap& parameters, bool refresh,
                                                 void (StudentContentManager::*keep)(ProgramContainerPtr),
                                                 std::optional<ProgramList> (StudentContentManager::*list)() const);
    std::optional<QString> classCode() const;

    ProgramContainerPtr myProgramsContainer_;
    ProgramContainerPtr teacherProgramsContainer_;
    ProgramContainerPtr classmatesProgramsContainer_;
    ProgramContainerPtr learnersProgramsContainer_;
};

}  // namespace kuldar
