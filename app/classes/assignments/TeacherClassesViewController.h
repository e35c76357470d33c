#pragma once

#include "app/classes/assignments/ActivityClassDelegate.h"
#include "app/classes/assignments/TeacherClassesModel.h"
#include "app/ui/screens/AppViewController.h"

#include <QList>
#include <QPointer>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kuldar {

class Error;
class SolidButton;
class TeacherClassButton;

// A teacher's Classes section: the classes in a column, and for the chosen one its assignments
// (each opens the class's learners in that assignment, and from there a learner's answers for
// review) and its learners. The class list and the assignments load fresh each time the section
// opens and after an assignment was withdrawn. Classes themselves are managed on the website,
// which the column's foot links to. Main thread only.
class TeacherClassesViewController : public AppViewController, public ActivityClassDelegate {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("TeacherClasses");
    static inline const QString classDetailsSegue = QStringLiteral("teacherClassDetailsSegue");
    static constexpr int columnWidth = 280;

    explicit TeacherClassesViewController(QWidget* parent = nullptr);

    std::optional<QString> analyticsScreenTitle() const override;
    // The class list, then the assignments, from the service; the chosen class stays chosen.
    void reload();
    bool isLoading() const { return loading_; }
    // What is shown (the last load's classes with their assignments and learners).
    const QList<TeacherClassesModel::Entry>& entries() const { return entries_; }
    int chosenIndex() const { return chosen_; }
    void chooseClass(int index);
    // Opens the learners of the chosen class in its assignment at `index`.
    void openAssignment(int index);
    QList<TeacherClassButton*> classButtons() const { return classButtons_; }
    QWidget* detailView() const;
    QLabel* messageLabel() const { return message_; }

    void prepareForSegue(Segue& segue, const QVariant& sender) override;
    // ActivityClassDelegate: an assignment was withdrawn in the class's learners.
    void assignmentCanceledForClass() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildColumn();
    void show(const ClassList& classes, const ActivityAssignmentList& assignments);
    void showFailure(const Error& error);
    void showMessage(const QString& text, bool offerRetry);
    void rebuildColumn();
    void rebuildDetail();
    void takeDetail();
    void addAssignments(QVBoxLayout& column, const TeacherClassesModel::Entry& entry);
    void addLearners(QVBoxLayout& column, const TeacherClassesModel::Entry& entry);
    int learnersPerLine() const;
    void openWebsite();
    void restyle();

    QList<TeacherClassesModel::Entry> entries_;
    int chosen_ = -1;
    bool loading_ = false;
    QWidget* columnList_;
    QScrollArea* detailArea_;
    QLabel* message_;
    SolidButton* retryButton_;
    SolidButton* websiteButton_;
    QList<TeacherClassButton*> classButtons_;
    int shownPerLine_ = 0;
};

}  // namespace kuldar
