#pragma once

#include "app/browse/lists/ProgramContentCollectionViewController.h"
#include "app/programs/screens/ProgramPagingGuard.h"
#include "app/ui/kit/views/SolidButton.h"

#include <QPointer>

namespace kuldar {

// The maker's sample programs, page by page from the content service, under the filter bar. It
// makes no programs: its add button stays hidden. Main thread only.
class KuldarProgramsViewController : public ProgramContentCollectionViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("KuldarPrograms");

    explicit KuldarProgramsViewController(QWidget* parent = nullptr);

    SolidButton* addNewButton() const { return addNewButton_; }

    ContentCollectionDataSource* setupDataSources() override;
    void setupFilter() override;
    bool shouldLoadMoreItems() override;
    void loadNextPage() override;
    void refreshDataWithLoadingSection(bool showLoadingSection) override;
    std::optional<QString> analyticsScreenTitle() const override;
    // Nothing is made from the samples.
    void addTapped(QObject* /*sender*/) {}

private:
    QPointer<SolidButton> addNewButton_;
    ProgramPagingGuard paging_;
};

}  // namespace kuldar
