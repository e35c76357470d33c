/*
 * Shows a standard set as one centred run of text: its abbreviation, then the sorted notations,
 * each a link that carries the set's and the standard's identifiers. The layout function builds
 * the text view and divider, and configureWithLearningStandards rewrites the text for each set. A
 * tapped link goes through linkTapped to the current delegate, which receives the URL and can tell
 * from it which standard was meant.
 */
#include "app/activities/detail/ActivityLearningStandardsCell.h"

#include "app/browse/details/AttributedTextWriter.h"
#include "app/browse/details/DetailCellLook.h"
#include "app/content/records/StandardSetModel.h"
#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>

#include <algorithm>

namespace kuldar {

namespace {

QList<QObject*> standardsCell(QObject*) {
    auto* cell = new ActivityLearningStandardsCell;
    QWidget* card = DetailCellLook::addCard(cell);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(DetailCellLook::sideMargin, 10, DetailCellLook::sideMargin, 0);
    column->setSpacing(10);
    auto* text = new AttributedLabel(card);
    text->setObjectName(QStringLiteral("learningStandardsTextView"));
    auto* divider = new QWidget(card);
    divider->setObjectName(QStringLiteral("bottomDivider"));
    divider->setFixedHeight(1);
    ViewQuadrilateral::setBackgroundColor(divider, QColor(TrovColor::quevLightGray()));
    column->addWidget(text);
    column->addWidget(divider);
    // Has to come before awakeFromNib, which connects the text view's link signal and would find
    // no view otherwise.
    cell->setOutlets(text, divider);
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void ActivityLearningStandardsCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), standardsCell); }

ActivityLearningStandardsCell::ActivityLearningStandardsCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

void ActivityLearningStandardsCell::setOutlets(AttributedLabel* textView, QWidget* bottomDivider) {
    learningStandardsTextView_ = textView;
    bottomDivider_ = bottomDivider;
}

void ActivityLearningStandardsCell::awakeFromNib() {
    ContentDetailBaseCollectionViewCell::awakeFromNib();
    if (learningStandardsTextView_)
        connect(learningStandardsTextView_, &AttributedLabel::linkTapped, this, &ActivityLearningStandardsCell::linkTapped);
}

// Works on its own list, leaving the set's order alone. Nulls go first because the comparison
// dereferences both sides. The order is by character, not by number, so "K.10" comes before "K.2";
// a missing notation counts as empty and sorts to the front, and equal notations keep their order.
QList<std::shared_ptr<LearningStandardModel>> ActivityLearningStandardsCell::sortedLearningStandards(const StandardSetModel& standardSet) {
    QList<std::shared_ptr<LearningStandardModel>> standards = standardSet.standards();
    standards.removeAll(nullptr);
    std::stable_sort(standards.begin(), standards.end(), [](const auto& left, const auto& right) {
        return QString::compare(left->notation().value_or(QString()), right->notation().value_or(QString()), Qt::CaseSensitive) < 0;
    });
    return standards;
}

// The set's identifier becomes the host and the standard's the path: set "a1" and standard "b2"
// give linkScheme followed by "://a1/b2". The slash is needed because a QUrl with a host is
// invalid if its path does not start with one.
QUrl ActivityLearningStandardsCell::linkFor(const StandardSetModel& standardSet, const LearningStandardModel& standard) {
    QUrl url;
    url.setScheme(linkScheme);
    url.setHost(standardSet.identifier().value_or(QString()));
    url.setPath(QLatin1Char('/') + standard.identifier().value_or(QString()));
    return url;
}

void ActivityLearningStandardsCell::configureWithLearningStandards(const std::shared_ptr<StandardSetModel>& standardSet,
                                                                   bool hideDivider, TextViewLinkDelegate* labelDelegate) {
    labelDelegate_.set(labelDelegate);
    if (bottomDivider_) bottomDivider_->setHidden(hideDivider);
    AttributedLabel* text = learningStandardsTextView_;
    if (!text) return;
    // Clearing comes before the null test below, so a reused cell given no set ends up empty
    // instead of showing the former standards.
    text->clear();
    text->setLinkStyle({TrovColor::quevBlue(), false});
    text->setActiveLinkStyle({TrovColor::quevBlue(), false});
    if (!standardSet) return;
    const QColor colour = DetailCellLook::titleColour();
    AttributedTextWriter writer(text->document(), Qt::AlignHCenter);
    writer.append(standardSet->abbreviation().value_or(QString()) + QStringLiteral(": "), TrovFont::boldTitleTrovFontOfSize(titleFontSize),
                  colour);
    const QFont light = TrovFont::lightTrovFontOfSize(standardFontSize);
    const QList<std::shared_ptr<LearningStandardModel>> standards = sortedLearningStandards(*standardSet);
    // The separator is written before each notation but the first, so none trails: "1.A" and "1.B"
    // give "1.A, 1.B". Links start at the position append returns and span just the notation, 3
    // characters for "1.A", which leaves the commas outside them.
    for (qsizetype index = 0; index < standards.size(); ++index) {
        if (index > 0) writer.append(QStringLiteral(", "), light, colour);
        const QString notation = standards[index]->notation().value_or(QString());
        const int start = writer.append(notation, light, colour);
        text->addLink(linkFor(*standardSet, *standards[index]), start, int(notation.size()));
    }
}

// The delegate is looked up at tap time, so the connection made once in awakeFromNib keeps working
// when a later configuration changes the delegate.
void ActivityLearningStandardsCell::linkTapped(const QUrl& url) {
    if (TextViewLinkDelegate* delegate = labelDelegate_.get()) delegate->textViewShouldInteractWithURL(url);
}

}  // namespace kuldar
