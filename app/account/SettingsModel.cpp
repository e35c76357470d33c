/*
 * Turns one user's preferences into a dictionary of plain values and back. dictionary() writes
 * every field under its key; fromDictionary() starts from the defaults and lets a typed reader
 * replace each field whose stored value is of the right kind. A refused value leaves only its own
 * field at the default. Both directions use the same key constants, so a new field needs a key and
 * a line in each method.
 */
#include "app/account/SettingsModel.h"

#include <QVariantList>

#include <climits>

namespace kuldar {

namespace {

// These texts are the stored format: after a change to one, values saved under the old text are no
// longer found and the field falls back to its default.
const QString robotSpeedKey = QStringLiteral("robot_speed");
const QString robotColorKey = QStringLiteral("robot_color");
const QString robotBrightnessKey = QStringLiteral("robot_brightness");
const QString robotVolumeKey = QStringLiteral("robot_volume");
const QString robotTypeKey = QStringLiteral("robot_type");
const QString appLaunchCountKey = QStringLiteral("app_launch_count");
const QString latestRobotConnectedKey = QStringLiteral("latest_robot_connected");
const QString completedTutorialKey = QStringLiteral("completed_tutorial");
const QString completedReviewKey = QStringLiteral("completed_review");
const QString completedProgramTutorialKey = QStringLiteral("completed_program_tutorial");
const QString completedTextProgramTutorialKey = QStringLiteral("completed_text_program_tutorial");
const QString completedVideoRecordTutorialKey = QStringLiteral("completed_video_record_tutorial");
const QString completedAimHintKey = QStringLiteral("completed_aim_hint");
const QString seenNoInternetPopupKey = QStringLiteral("seen_no_internet_popup");
// The split "q_r" is part of the stored key and has to stay as it is.
const QString seenQRHelpPopupKey = QStringLiteral("seen_q_r_help_popup");
const QString prefersSensorDataMinimizedKey = QStringLiteral("prefers_sensor_data_minimized");

// Each reader leaves `field` as it is when the dictionary has no value of its kind.
bool isNumber(const QVariant& value) {
    // The type is tested because QVariant converts freely: the text "5" and the value true would
    // both convert to a number, yet neither counts as one here.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

void readDouble(const QVariantMap& dictionary, const QString& key, double& field) {
    const QVariant value = dictionary.value(key);
    // Whole numbers are taken too, so a stored 1 reads as 1.0.
    if (isNumber(value)) field = value.toDouble();
}

void readInteger(const QVariantMap& dictionary, const QString& key, int& field) {
    const QVariant value = dictionary.value(key);
    bool ok = false;
    const int number = value.toInt(&ok);
    // `ok` alone is not enough, as toInt() also succeeds for a boolean or a numeric text.
    if (isNumber(value) && ok) field = number;
}

void readUnsigned(const QVariantMap& dictionary, const QString& key, unsigned& field) {
    const QVariant value = dictionary.value(key);
    bool ok = false;
    // Read as 64 bits so that the range can be tested before the cast. With a 32-bit unsigned, a
    // stored -1 would otherwise become 4294967295, and 4294967296 would become 0; both are refused
    // instead.
    const qlonglong number = value.toLongLong(&ok);
    if (isNumber(value) && ok && number >= 0 && number <= UINT_MAX) field = static_cast<unsigned>(number);
}

void readBool(const QVariantMap& dictionary, const QString& key, bool& field) {
    const QVariant value = dictionary.value(key);
    // Strict on purpose of kind: a stored 1 or "true" does not set a flag.
    if (value.typeId() == QMetaType::Bool) field = value.toBool();
}

// The colour is kept as its four components, so that it reads back exactly.
QVariantList colorComponents(const TrovColor& color) { return {color.red(), color.green(), color.blue(), color.alpha()}; }

void readColor(const QVariantMap& dictionary, const QString& key, TrovColor& field) {
    const QVariantList components = dictionary.value(key).toList();
    // A missing key gives an empty list and stops here as well.
    if (components.size() != 4) return;
    for (const QVariant& component : components)
        if (!isNumber(component)) return;
    // Reached only when all four components are numbers, so a list such as 0.2, 0.4, "x", 1 keeps
    // the whole default colour and not a mix of both.
    field = TrovColor(components[0].toDouble(), components[1].toDouble(), components[2].toDouble(), components[3].toDouble());
}

}  // namespace

QVariantMap SettingsModel::dictionary() const {
    // Each value goes in as a type its reader accepts: the volume as an unsigned number, the flags
    // as booleans, the colour as a list of four. Defaults are written out too, so a record saved
    // now keeps its values even if a default in the class changes later.
    return {
        {robotSpeedKey, robotSpeed_},
        {robotColorKey, colorComponents(robotColor_)},
        {robotBrightnessKey, robotBrightness_},
        {robotVolumeKey, robotVolume_},
        {robotTypeKey, robotType_},
        {appLaunchCountKey, appLaunchCount_},
        {latestRobotConnectedKey, latestRobotConnected_},
        {completedTutorialKey, completedTutorial_},
        {completedReviewKey, completedReview_},
        {completedProgramTutorialKey, completedProgramTutorial_},
        {completedTextProgramTutorialKey, completedTextProgramTutorial_},
        {completedVideoRecordTutorialKey, completedVideoRecordTutorial_},
        {completedAimHintKey, completedAimHint_},
        {seenNoInternetPopupKey, seenNoInternetPopup_},
        {seenQRHelpPopupKey, seenQRHelpPopup_},
        {prefersSensorDataMinimizedKey, prefersSensorDataMinimized_},
    };
}

SettingsModel SettingsModel::fromDictionary(const QVariantMap& dictionary) {
    // Starts with every default in place: an empty dictionary gives speed 0.65 and volume 255, and
    // a stored volume of -5 also leaves 255.
    SettingsModel settings;
    readDouble(dictionary, robotSpeedKey, settings.robotSpeed_);
    readColor(dictionary, robotColorKey, settings.robotColor_);
    readDouble(dictionary, robotBrightnessKey, settings.robotBrightness_);
    readUnsigned(dictionary, robotVolumeKey, settings.robotVolume_);
    readInteger(dictionary, robotTypeKey, settings.robotType_);
    readUnsigned(dictionary, appLaunchCountKey, settings.appLaunchCount_);
    readInteger(dictionary, latestRobotConnectedKey, settings.latestRobotConnected_);
    readBool(dictionary, completedTutorialKey, settings.completedTutorial_);
    readBool(dictionary, completedReviewKey, settings.completedReview_);
    readBool(dictionary, completedProgramTutorialKey, settings.completedProgramTutorial_);
    readBool(dictionary, completedTextProgramTutorialKey, settings.completedTextProgramTutorial_);
    readBool(dictionary, completedVideoRecordTutorialKey, settings.completedVideoRecordTutorial_);
    readBool(dictionary, completedAimHintKey, settings.completedAimHint_);
    readBool(dictionary, seenNoInternetPopupKey, settings.seenNoInternetPopup_);
    readBool(dictionary, seenQRHelpPopupKey, settings.seenQRHelpPopup_);
    readBool(dictionary, prefersSensorDataMinimizedKey, settings.prefersSensorDataMinimized_);
    return settings;
}

}  // namespace kuldar
