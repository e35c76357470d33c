#pragma once

#include <QWidget>

namespace kuldar {

// The fade above the upload form's footer: white from clear to 0.9 downwards, at the footer's
// alpha, with rounded corners. It takes no clicks.
class UploadMediaFooterFade : public QWidget {
    Q_OBJECT
public:
    explicit UploadMediaFooterFade(QWidget* parent = nullptr);

    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double opacity_ = 1;
};

}  // namespace kuldar
