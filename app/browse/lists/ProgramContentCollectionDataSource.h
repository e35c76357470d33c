#pragma once

#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/store/StoreResults.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace kuldar {

// The base of the program lists: the filter bar without the activity-code button, "No Programs
// Found" for a search that finds nothing, and `programs`, the programs shown.
class ProgramContentCollectionDataSource : public ContentCollectionDataSource {
    Q_OBJECT
public:
    static inline const QString noProgramsTitle = QStringLiteral("No Programs Found");

    // A store condition with its bound arguments.
    struct Selection {
        QString predicate;
        QVariantList arguments;
    };

    // With a filter choice: the bar shown with its sort name and count, no-internet section on.
    explicit ProgramContentCollectionDataSource(CollectionView* collectionView = nullptr,
                                                const std::optional<FilterModel>& filter = std::nullopt, QObject* parent = nullptr);

    void setupWithFilterModel(const FilterModel& filter);

    QList<ProgramModelPtr> programs;

    int numberOfItems() const override { return int(programs.size()); }
    QVariant itemAtIndexPath(const IndexPath& indexPath) const override;
    ProgramModelPtr programAtIndexPath(const IndexPath& indexPath) const;
    void loadNextPageWithOrder(const FilterModel& filter) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

    // Not pending deletion, of the filter's kind, with its keyword in one of `textFields`
    // (literally, ignoring case) and, with `robotListed`, listing the filter's robot.
    static Selection selection(const FilterModel* filter, const QStringList& textFields, bool robotListed);
    // The programs of the results, those pending deletion left out.
    static QList<ProgramModelPtr> programsOf(const StoreResults& results);
};

}  // namespace kuldar
