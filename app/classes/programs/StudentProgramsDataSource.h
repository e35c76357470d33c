#pragma once

#include "app/browse/lists/ProgramContentCollectionDataSource.h"
#include "app/classes/StudentContentManager.h"

#include <variant>

namespace kuldar {

// The base of a class's program lists (the teacher's, the classmates' and the learners'), loaded
// and paged by the student content manager: no filter bar, the cards of the loaded pages, a
// spinner under them while a next page loads. Each list says which loader it uses. Main thread only.
class StudentProgramsDataSource : public ProgramContentCollectionDataSource {
    Q_OBJECT
public:
    using ProgramList = StudentContentManager::ProgramList;
    // What a load hands over: the whole list loaded so far, an error, or nothing.
    using ProgramData = std::variant<std::monostate, ProgramList, Error>;

    using ProgramContentCollectionDataSource::ProgramContentCollectionDataSource;

    // A list replaces the programs; an error or nothing keeps them. Then the loading ends.
    virtual void reloadProgramDataWithData(const ProgramData& data);

    // The first page again; the filter plays no part in the request.
    std::optional<QFuture<void>> refreshData(const FilterModel& filter, bool showLoadingSection) override;
    void loadNextPageWithOrder(const FilterModel& filter) override;

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    // The list's loader: the first page when refreshing, else the next one.
    virtual QFuture<std::optional<ProgramList>> loadPrograms(StudentContentManager& manager, bool refresh) = 0;

private:
    QFuture<void> load(bool refresh);
};

}  // namespace kuldar
