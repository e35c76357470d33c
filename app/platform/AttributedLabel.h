#pragma once

#include <QColor>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <optional>

class QTextDocument;

namespace kuldar {

// A label of styled text in which ranges are links. The caller writes the text with its fonts
// and colours into document() and then marks the links; links are drawn in the link style, the
// one under a press in the active style, and a release over the link it was pressed on reports
// it once through linkTapped (the label's delegate). Positions count characters of the
// document's plain text, a line break being one.
class AttributedLabel : public QWidget {
    Q_OBJECT
public:
    struct LinkStyle {
        QColor color;  // the text's own colour when invalid
        bool underline = true;
    };
    struct Link {
        QUrl url;
        int start = 0;
        int length = 0;
        bool contains(int position) const { return position >= start && position < start + length; }
    };

    explicit AttributedLabel(QWidget* parent = nullptr);
    ~AttributedLabel() override;

    QTextDocument* document() const { return document_; }
    QString text() const;
    // Empties the text and forgets the links.
    void clear();

    void addLink(const QUrl& url, int start, int length);
    const QList<Link>& links() const { return links_; }
    void setLinkStyle(const LinkStyle& style);
    LinkStyle linkStyle() const { return linkStyle_; }
    void setActiveLinkStyle(const LinkStyle& style);
    LinkStyle activeLinkStyle() const { return activeLinkStyle_; }

    // The link drawn at `point` (widget coordinates), and the one being pressed.
    std::optional<Link> linkAt(const QPoint& point) const;
    std::optional<Link> activeLink() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void linkTapped(const QUrl& url);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void styleLink(int index);
    void setActive(std::optional<int> index);

    QTextDocument* document_;
    QList<Link> links_;
    LinkStyle linkStyle_;
    LinkStyle activeLinkStyle_;
    std::optional<int> active_;
};

}  // namespace kuldar
