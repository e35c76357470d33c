// The robot functions of _Toy that not every robot model has, by the model names that _Toy.getType()
// answers. The program runtime evaluates this file before canvas.bundle.js in each run's context,
// and the editor page loads it to build the Blocks toolbox of the connected or chosen model, so
// that a program offers and runs the same functions. A function left out of the table is every
// model's. The wrapper's tests compare the table with what the wrapper sends to each model.
(function (global) {
    "use strict";

    var limited = {
    };

    // The content service's robot identifiers (a virtual robot's is the robot's plus 100).
    var modelOfRobotId = { 2: "KULDAR", 3: "RUXEL", 4: "TX-4", 5: "TX-5D", 6: "M4-K4", 7: "ZUNO", 8: "M4-P7",
                           9: "KEST", 18: "QVX" };

    var displayNames = { "KULDAR": "TROV", "RUXEL": "Ruxel", "TX-4": "TX-4", "TX-5D": "TX-5D", "M4-K4": "M4-K4",
                         "ZUNO": "Zuno", "M4-P7": "M4-P7", "KEST": "KEST", "QVX": "QVX" };

    // The program interface of canvas.bundle.js (resources/vm/README.md): each function's name
    // and arguments, for the Text canvas's completion.
    var programInterface = [
        ["roll", "heading, speed, seconds"], ["driveDistance", "heading, speed, centimetres"], ["startRoll", "heading, speed"],
        ["setHeading", "heading"], ["spin", "degrees, seconds"], ["stopRoll", ""], ["setRawMotors", "left, right"],
        ["resetAim", ""], ["setStabilization", "on"], ["setDomePosition", "angle"], ["setShoulderMode", "mode"],
        ["setMainLed", "colour"], ["setFrontLed", "colour"], ["setBackLed", "colour"], ["setBackLedBrightness", "brightness"],
        ["setLed", "name, colour"], ["setDomeLeds", "brightness"], ["setHoloProjectorLed", "brightness"],
        ["setLogicDisplayLeds", "brightness"], ["clearMatrix", ""], ["setMatrixRotation", "degrees"],
        ["drawMatrixPixel", "colour, x, y"], ["drawMatrixLine", "colour, x0, y0, x1, y1"],
        ["drawMatrixFill", "colour, x0, y0, x1, y1"], ["setMatrixCharacter", "character, colour"],
        ["scrollMatrixText", "text, colour, speed"], ["playMatrixAnimation", "index, loop"], ["pauseMatrixAnimation", ""],
        ["resumeMatrixAnimation", ""], ["setMatrixAnimationSettings", "framesPerSecond, transition"],
        ["setMatrixAnimationFramerate", "framesPerSecond, transition"], ["saveMatrixAnimations", "animations"],
        ["delay", "seconds"], ["waitUntil", "condition"], ["getSensors", ""], ["getLocation", ""], ["getVelocity", ""],
        ["getOrientation", ""], ["getAcceleration", ""], ["getGyroscope", ""], ["getLuminosity", ""], ["getColor", ""],
        ["getRobotModel", ""], ["calibrateCompass", ""], ["on", "event, handler"], ["onColor", "colour, handler"],
        ["startIRBroadcast", "nearChannel, farChannel"], ["stopIRBroadcast", ""], ["startIRFollow", "nearChannel, farChannel"],
        ["stopIRFollow", ""], ["startIREvade", "nearChannel, farChannel"], ["stopIREvade", ""],
        ["sendIRMessage", "channel, intensity"], ["listenForIRMessage", "channels, seconds"], ["playSound", "name"],
        ["speak", "text"], ["playRobotSound", "name"], ["playAnimation", "name"], ["setAudioVolume", "volume"],
        ["exitProgram", ""], ["startProgram", ""]
    ];

    global.RobotFunctions = {
        models: Object.keys(displayNames),
        programInterface: programInterface,
        // True for a model the table does not know (no robot, a model newer than the table).
        has: function (model, name) {
            if (!Object.prototype.hasOwnProperty.call(displayNames, model)) return true;
            var models = limited[name];
            return !models || models.indexOf(model) >= 0;
        },
        modelOfRobotId: function (id) {
            var number = Number(id);
            if (number > 100) number -= 100;
            return modelOfRobotId[number] || null;
        },
        displayName: function (model) {
            return displayNames[model] || String(model);
        }
    };
})(this);
