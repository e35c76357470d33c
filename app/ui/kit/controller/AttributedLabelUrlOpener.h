#pragma once

#include <QObject>
#include <QUrl>

namespace kuldar {

class AttributedLabel;

// The link delegate of the labels that show legal texts: a link the user clicks opens in the
// browser through the link opener, once per click (an unset page says "Link Not Available"). Only web links (http, https) are
// opened; anything else is refused with a log line, since the opener is shared by every label
// that shows such texts. The label does not own its delegate: whoever shows the label keeps the
// opener for as long as the label is shown.
class AttributedLabelUrlOpener : public QObject {
    Q_OBJECT
public:
    explicit AttributedLabelUrlOpener(QObject* parent = nullptr);

    // Makes this opener the label's link delegate (in addition to any other).
    void setAsDelegateOf(AttributedLabel& label);

    // The label's link-selected callback. False when nothing was opened.
    bool attributedLabelDidSelectLink(const QUrl& url);

    static bool isOpenable(const QUrl& url);
};

}  // namespace kuldar
