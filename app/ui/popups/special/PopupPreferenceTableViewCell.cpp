/*
 * Lays out a table row with two wrapping labels beside a switch, fills it from a preference, and
 * passes each change of the switch to a delegate. The row also works out its own height for a
 * given width, repeating the layout's insets and spacings by hand, so the constructor and
 * heightForWidth must change together.
 */
#include "app/ui/popups/special/PopupPreferenceTableViewCell.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Switch.h"
#include "app/ui/popups/special/PreferenceModel.h"

#include <QBoxLayout>

#include <algorithm>

namespace kuldar {

namespace {
QLabel* makeLabel(QWidget* parent, const QString& name, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    // Mouse events pass through the label, so a press on the text counts as a press on the row
    // behind it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
}  // namespace

PopupPreferenceTableViewCell::PopupPreferenceTableViewCell(QWidget* parent) : TableViewCell(parent) {
    setObjectName(reuseIdentifier);
    titleLabel_ = makeLabel(contentView(), QStringLiteral("titleLabel"), TrovFont::mediumTrovFontOfSize(17));
    detailLabel_ = makeLabel(contentView(), QStringLiteral("detailLabel"), TrovFont::regularTrovFontOfSize(14));
    preferenceSwitch_ = new Switch(contentView());
    preferenceSwitch_->setObjectName(QStringLiteral("preferenceSwitch"));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(titleLabel_);
    texts->addWidget(detailLabel_);
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(horizontalInset, verticalInset, horizontalInset, verticalInset);
    row->setSpacing(spacing);
    // The stretch gives the texts all the width that the switch leaves, which is what
    // heightForWidth assumes.
    row->addLayout(texts, 1);
    row->addWidget(preferenceSwitch_, 0, Qt::AlignVCenter);

    connect(preferenceSwitch_, &Switch::valueChanged, this, &PopupPreferenceTableViewCell::switchPreferenceValueChanged);
}

void PopupPreferenceTableViewCell::configureWithPreference(const PreferenceModel& preference) {
    titleLabel_->setText(preference.title);
    detailLabel_->setText(preference.detail);
    preferenceSwitch_->setOn(preference.isOn);
    preferenceSwitch_->setEnabled(preference.isEnabled);
}

void PopupPreferenceTableViewCell::switchPreferenceValueChanged() { preferenceSwitchChanged(); }

// Sends the switch's present value along with the cell itself, from which the listener can find
// the row. Without a listener nothing is reported.
void PopupPreferenceTableViewCell::preferenceSwitchChanged() {
    if (PopupPreferenceTableViewCellDelegate* listener = delegate_.get())
        listener->didPreferenceValueChange(preferenceSwitch_->isOn(), this);
}

// Changes a copy of each label's palette and sets it back, so that only the text colour differs
// afterwards.
void PopupPreferenceTableViewCell::applyTextColor(const QColor& color) {
    for (QLabel* label : {titleLabel_.data(), detailLabel_.data()}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}

// The two texts wrapped beside the switch, between the insets; never lower than the switch.
int PopupPreferenceTableViewCell::heightForWidth(int width) const {
    // With a switch 50 wide, a row of 320 leaves 320 - 48 - 16 - 50 = 206 for the texts. The lower
    // bound of 0 keeps a very narrow row from asking the labels about a negative width.
    const int textWidth = std::max(0, width - 2 * horizontalInset - spacing - preferenceSwitch_->sizeHint().width());
    // The 4 is the spacing set between the two labels in the constructor.
    const int texts = titleLabel_->heightForWidth(textWidth) + 4 + detailLabel_->heightForWidth(textWidth);
    return std::max(texts, preferenceSwitch_->sizeHint().height()) + 2 * verticalInset;
}

}  // namespace kuldar
