#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/views/Nib.h"

#include <QLabel>
#include <QPointer>

#include <optional>

namespace kuldar {

// What a content list says when it has nothing to show: a title and a message (empty, no
// results, no internet, an error). Lists outside the content-list base register it with nib().
// The look is the layout "EmptyCollectionViewCell" (registerNib).
class EmptyCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("emptyCellIdentifier");

    static void registerNib();
    static std::optional<Nib> nib();
    explicit EmptyCollectionViewCell(QWidget* parent = nullptr);

    void configureWithTitleLabel(const QString& title, const QString& detail);

    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* detailLabel() const { return detailLabel_; }
    void setOutlets(QLabel* title, QLabel* detail);
    void awakeFromNib() override;

protected:
    bool event(QEvent* event) override;

private:
    void applyColours();

    QPointer<QLabel> titleLabel_;
    QPointer<QLabel> detailLabel_;
};

}  // namespace kuldar
