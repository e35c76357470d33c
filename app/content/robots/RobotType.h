#pragma once

namespace kuldar {

// The application's own numbering of the robot models it knows. The toy layer's toy types and the
// content service's robot identifiers are separate numberings; RobotTypeDictionary maps the
// identifiers, robot discovery the toy types.
enum RobotType : int {
    RobotTypeNone = 0,
    RobotTypeKuldar = 1,  // the classic ball robot, over classic Bluetooth
    RobotTypeRuxel = 2,
    RobotTypeTX4 = 3,
    RobotTypeTROVPlus = 4,
    RobotTypeTX5D = 5,
    RobotTypeM4K4 = 6,
    RobotTypeM4P7 = 7,
    RobotTypeZuno = 8,
    RobotTypeKest = 9,
    RobotTypeQVX = 10,
    RobotTypeUnknown = 11,  // a robot without a type of its own here
};

}  // namespace kuldar
