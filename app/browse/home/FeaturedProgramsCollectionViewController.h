#pragma once

#include "app/browse/home/NestedCollectionProtocol.h"
#include "app/browse/lists/ProgramContentCollectionViewController.h"

#include <optional>

namespace kuldar {

// The featured programs row: a card opens the program as the program lists do; the see-more card
// opens the maker's sample programs in the Programs section. Main thread only.
class FeaturedProgramsCollectionViewController : public ProgramContentCollectionViewController, public NestedCollectionProtocol {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("FeaturedPrograms");

    explicit FeaturedProgramsCollectionViewController(QWidget* parent = nullptr);

    // The row's items while it shows its own kind of data source; none otherwise.
    std::optional<QList<ProgramModelPtr>> programs() const;

    ContentCollectionDataSource* setupDataSources() override;
    bool ownsContentDataSource() const override { return false; }
    void refreshDataFromAPI() override;
    void didSelectItemAtIndexPath(const IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
};

}  // namespace kuldar
