#pragma once

#include "app/drive/HeadingSource.h"

#include <QObject>

class QCompass;

namespace kuldar {

// The heading source over QtSensors' compass. The desktop asks no permission for it, so it
// counts as granted; most desktop computers have no magnetometer, and then no heading is
// available.
class CompassHeadingSource : public QObject, public HeadingSource {
public:
    explicit CompassHeadingSource(QObject* parent = nullptr);
    ~CompassHeadingSource() override;

    Authorization authorizationStatus() const override { return Authorization::Granted; }
    void requestWhenInUseAuthorization() override {}
    bool headingAvailable() const override;
    void setHeadingOrientation(int orientation) override { orientation_ = orientation; }
    int headingOrientation() const { return orientation_; }
    void startUpdatingHeading() override;
    void stopUpdatingHeading() override;

private:
    void readingChanged();

    QCompass* compass_;
    int orientation_ = 1;
};

}  // namespace kuldar
