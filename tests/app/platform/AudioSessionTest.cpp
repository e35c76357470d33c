// The application's audio session: its own output volume, kept within 0 to 1, told on change.
#include "app/platform/AudioSession.h"


#include <gtest/gtest.h>

#include <cmath>

namespace kuldar {
namespace {

TEST(AudioSession, TheOutputVolumeStaysWithinRangeAndTellsEachChange) {
    AudioSession& session = AudioSession::sharedInstance();
    session.setOutputVolume(1.0);
    QList<double> heard;
    const QMetaObject::Connection connection =
        QObject::connect(&session, &AudioSession::outputVolumeChanged, [&heard](double volume) { heard.append(volume); });
    for (double volume : {0.4, 0.4, -2.0, 7.0, std::nan(""), 1.0}) session.setOutputVolume(volume);
    QObject::disconnect(connection);
    EXPECT_EQ(heard, (QList<double>{0.4, 0.0, 1.0, 0.0, 1.0}));
    EXPECT_EQ(session.outputVolume(), 1.0);
    EXPECT_EQ(session.category(), AudioSession::Category::Playback);
}

}  // namespace
}  // namespace kuldar
