/*
 * Checks how a robot model is made, either from a type number and a virtual flag or from the
 * service's JSON, and what can be found from it afterwards. Expected models are built field by
 * field and compared whole, so a wrong identifier, name or display order fails the comparison. The
 * identifier links a model to its row in the type table, which the later tests follow to the row
 * itself and to the pictures. The picture tests must point Resources at a directory before they
 * ask for an image: one fills a temporary directory, the other uses the shipped resources.
 */
#include "app/platform/Resources.h"
#include "app/content/robots/RobotModel.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// Sets the fields directly, so expected values do not pass through the code under test. An empty
// optional stands for a missing field, which is different from a display order of 0 or -1.
RobotModel model(std::optional<int> identifier, std::optional<QString> name, std::optional<int> displayOrder) {
    RobotModel made;
    made.identifier = identifier;
    made.name = std::move(name);
    made.displayOrder = displayOrder;
    return made;
}

// Text that does not parse to an object yields an empty one, so a slip in a case's JSON looks the
// same as "{}".
RobotModel fromJson(const char* json) { return RobotModel::fromJson(QJsonDocument::fromJson(json).object()); }

}  // namespace

TEST(RobotModel, MadeForATypeRealOrVirtual) {
    struct Case {
        int type;
        bool isVirtual;
        RobotModel expected;
    };
    // A virtual model's identifier is the real one plus 100, and its name gains "Virtual " in
    // front: 2 becomes 102. The None type has no identifier, so it gives 100 when virtual and none
    // when real. An unknown type gives an empty model either way.
    const Case cases[] = {
        {RobotTypeQVX, false, model(18, "Kuldar QVX/QVX+", 0)},
        // The TROV+ is made as the classic robot's family.
        {RobotTypeTROVPlus, true, model(102, "Virtual TROV+/TROV/2.0", 3)},
        {RobotTypeTROVPlus, false, model(2, "TROV+/TROV/2.0", 3)},
        {RobotTypeNone, true, model(100, "Virtual Robot", -1)},
        {RobotTypeNone, false, model(std::nullopt, "Robot", -1)},
        {RobotTypeUnknown, false, RobotModel()},
        {RobotTypeUnknown, true, RobotModel()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RobotModel::modelForForRobotType(c.type, c.isVirtual), c.expected) << c.type << " " << c.isVirtual;
    // Without the second argument the robot is a real one: identifier 9, not 109.
    EXPECT_EQ(RobotModel::modelForForRobotType(RobotTypeKest), model(9, "Kuldar KEST", 1));
}

TEST(RobotModel, ReadFromTheServiceTakesTheTablesNamesForKnownRobots) {
    struct Case {
        const char* json;
        RobotModel expected;
    };
    // For a known identifier the table overrides what was sent: 18 arrives with order 5 and ends
    // with 0. The unknown 42 keeps its own name and gets no order. A whole number written as 103.0
    // is accepted, while 1e300 does not fit an int and counts as missing.
    const Case cases[] = {
        {R"({"id": 18, "name": "rover from the service", "displayOrder": 5})", model(18, "Kuldar QVX/QVX+", 0)},
        // Identifier 2 is the classic robot's row, whatever the TROV+ shares it.
        {R"({"id": 2, "name": "TROV"})", model(2, "TROV+/TROV/2.0", 3)},
        {R"({"id": 42, "name": "A robot of tomorrow"})", model(42, "A robot of tomorrow", std::nullopt)},
        {R"({"id": 103.0})", model(103, std::nullopt, std::nullopt)},
        // Values of the wrong kind count as missing.
        {R"({"id": "18", "name": 7})", RobotModel()},
        {R"({"id": 1e300})", RobotModel()},
        {R"({})", RobotModel()},
    };
    for (const Case& c : cases) EXPECT_EQ(fromJson(c.json), c.expected) << c.json;
}

TEST(RobotModel, ItsRowIsFoundByIdentifier) {
    // Pointers are compared, so the model must lead to the table's own row and not to an equal
    // copy.
    EXPECT_EQ(model(7, {}, {}).robotInfoDict(), RobotTypeDictionary::robotTypeDictionaryForType(RobotTypeZuno));
    // Two rows carry identifier 2, the classic robot's and the TROV+'s; the classic one is found.
    EXPECT_EQ(model(2, {}, {}).robotInfoDict(), RobotTypeDictionary::robotTypeDictionaryForType(RobotTypeKuldar));
    EXPECT_EQ(model(109, {}, {}).robotInfoDict(), nullptr);
    EXPECT_EQ(RobotModel().robotInfoDict(), nullptr);
}

TEST(RobotModel, ContentImageFollowsTheInterfaceStyle) {
    QTemporaryDir resources;
    // Resources is given the directory above this one, so the bundle and images folders must be
    // spelled as the code looks them up.
    const QString images = resources.filePath("trov-resources.bundle/images");
    ASSERT_TRUE(QDir().mkpath(images));
    QImage white(4, 4, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(images + "/QVXWhite.png"));
    // The other style's picture is a drawing, as the shipped pictures are.
    QFile drawing(images + "/QVXBlack.svg");
    ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
    drawing.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="16"><rect width="24" height="16" fill="#000"/></svg>)");
    // Closing writes out what is still buffered, so the whole drawing is on disk before it is
    // loaded.
    drawing.close();
    Resources::use(resources.path());

    const RobotModel rover = RobotModel::modelForForRobotType(RobotTypeQVX);
    // The picture's colour contrasts with the style: Dark takes the file ending in White, Light
    // the one ending in Black.
    const std::optional<QImage> dark = rover.contentDetailsRobotImageForInterfaceStyle(InterfaceStyle::Dark);
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->pixelColor(1, 1), QColor(Qt::white));
    const std::optional<QImage> light = rover.contentDetailsRobotImageForInterfaceStyle(InterfaceStyle::Light);
    ASSERT_TRUE(light);
    // Measured in device-independent units, so the check holds even if the drawing is rendered
    // with more pixels than 24 by 16.
    EXPECT_EQ(light->deviceIndependentSize(), QSizeF(24, 16));
    EXPECT_EQ(light->pixelColor(2, 2), QColor(Qt::black));
    // Neither picture for the Kest, and no row for a virtual robot's identifier.
    EXPECT_FALSE(RobotModel::modelForForRobotType(RobotTypeKest).contentDetailsRobotImageForInterfaceStyle(InterfaceStyle::Light));
    // The QVX pictures do exist in this directory, so the empty answer comes from the virtual
    // identifier and not from a missing file.
    EXPECT_FALSE(RobotModel::modelForForRobotType(RobotTypeQVX, true).contentDetailsRobotImageForInterfaceStyle(InterfaceStyle::Dark));
}

TEST(RobotModel, EveryShippedModelHasItsPicturesInBothStyles) {
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    for (const auto& [type, row] : RobotTypeDictionary::all()) {
        if (!row.identifier()) continue;  // no robot
        const RobotModel model = RobotModel::modelForForRobotType(type);
        for (InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
            const std::optional<QImage> picture = model.contentDetailsRobotImageForInterfaceStyle(style);
            // An assertion, because the next line dereferences the picture.
            ASSERT_TRUE(picture) << row.imageName().toStdString() << " " << int(style);
            EXPECT_FALSE(picture->isNull());
        }
    }
}
