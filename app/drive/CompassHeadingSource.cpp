/*
 * Turns compass readings into headings from 0 up to 360 degrees for whichever delegate is set when
 * a reading arrives. HeadingSource::shared() hands out this compass unless another source has been
 * installed.
 */
#include "app/drive/CompassHeadingSource.h"

#include <QCompass>

#include <cmath>

namespace kuldar {

namespace {
HeadingSource* installed = nullptr;
}  // namespace

HeadingSource& HeadingSource::shared() {
    if (installed) return *installed;
    // Lives for the whole process, as the one location manager would.
    static CompassHeadingSource* const compass = new CompassHeadingSource;
    return *compass;
}

// Takes no ownership, and null brings the compass back. Whoever already holds the reference from
// shared() keeps the earlier source.
void HeadingSource::install(HeadingSource* source) { installed = source; }

CompassHeadingSource::CompassHeadingSource(QObject* parent) : QObject(parent), compass_(new QCompass(this)) {
    connect(compass_, &QCompass::readingChanged, this, &CompassHeadingSource::readingChanged);
}

CompassHeadingSource::~CompassHeadingSource() = default;

bool CompassHeadingSource::headingAvailable() const {
    // Connects on the first question that needs it, so startUpdatingHeading needs no separate
    // set-up.
    return compass_->isConnectedToBackend() || compass_->connectToBackend();
}

void CompassHeadingSource::startUpdatingHeading() {
    if (headingAvailable()) compass_->start();
}

void CompassHeadingSource::stopUpdatingHeading() { compass_->stop(); }

void CompassHeadingSource::readingChanged() {
    const QCompassReading* reading = compass_->reading();
    if (!reading || !delegate()) return;
    // QtSensors gives the azimuth from magnetic north, -180 to 180 on some backends.
    double heading = std::fmod(reading->azimuth(), 360.0);
    // fmod keeps the sign: -90 becomes 270, while 360 has already become 0.
    if (heading < 0) heading += 360;
    delegate()->headingSourceDidUpdateHeading(heading);
}

}  // namespace kuldar
