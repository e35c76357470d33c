// The canvas runtime: the program interface of every canvas, and the global _Canvas through which
// the application drives a running program. The application evaluates this file once in each
// program run's context, after it has installed _Toy, _Native and the timer functions, then
// evaluates the transformed program, then calls _Canvas.load, then (1.5 s later, or at the first
// sensor packet) _Canvas.start. resources/vm/README.md describes the program interface.
//
// Its first part, RobotFunctions, is also the editor page's (which loads this file without a
// _Toy, so that the runtime itself stays out of the page): which robot models have each robot
// function of _Toy that not every model has, by the model names that _Toy.getType() answers, so
// that the Blocks toolbox offers what the runtime runs. A function left out of the table is every
// model's. The wrapper's tests compare the table with what the wrapper sends to each model.
(function (global) {
    "use strict";

    var limited = {
        "calibrateMagnetometer": ["KEST", "QVX"],
        "clearMatrix": ["KEST", "QVX"],
        "drawMatrixFill": ["KEST"],
        "drawMatrixLine": ["KEST"],
        "drawMatrixPixel": ["KEST"],
        "driveToDistance": ["QVX"],
        "listenForIRMessage": ["KEST", "QVX"],
        "overrideMatrixAnimationFramerate": ["KEST"],
        "overrideMatrixAnimationSettings": ["KEST"],
        "pauseMatrixAnimation": ["KEST", "QVX"],
        "playAnimation": ["TX-5D", "M4-K4", "M4-P7"],
        "playMatrixAnimation": ["KEST", "QVX"],
        "playSound": ["TX-4", "TX-5D", "M4-K4", "M4-P7"],
        "resumeMatrixAnimation": ["KEST", "QVX"],
        "rollForTime": ["QVX"],
        "saveMatrixAnimations": ["KEST", "QVX"],
        "scrollMatrixText": ["KEST"],
        "sendIRMessage": ["KEST", "QVX"],
        "setAudioVolume": ["M4-K4", "M4-P7"],
        "setBackLed": ["M4-K4", "M4-P7", "KEST", "QVX"],
        "setDomeLeds": ["TX-5D"],
        "setDomePosition": ["M4-K4", "M4-P7"],
        "setFrontLed": ["M4-K4", "M4-P7", "KEST", "QVX"],
        "setHoloProjectorLed": ["M4-K4", "M4-P7"],
        "setLed": ["QVX"],
        "setLogicDisplayLeds": ["M4-K4", "M4-P7"],
        "setMatrixCharacter": ["KEST"],
        "setMatrixRotation": ["KEST"],
        "setShoulderMode": ["M4-K4", "M4-P7"],
        "startIRBroadcast": ["KEST", "QVX"],
        "startIREvade": ["KEST", "QVX"],
        "startIRFollow": ["KEST", "QVX"],
        "stopIRBroadcast": ["KEST", "QVX"],
        "stopIREvade": ["KEST", "QVX"],
        "stopIRFollow": ["KEST", "QVX"]
    };

    // The content service's robot identifiers (a virtual robot's is the robot's plus 100).
    var modelOfRobotId = { 2: "KULDAR", 3: "RUXEL", 4: "TX-4", 5: "TX-5D", 6: "M4-K4", 7: "ZUNO", 8: "M4-P7",
                           9: "KEST", 18: "QVX" };

    var displayNames = { "KULDAR": "TROV", "RUXEL": "Ruxel", "TX-4": "TX-4", "TX-5D": "TX-5D", "M4-K4": "M4-K4",
                         "ZUNO": "Zuno", "M4-P7": "M4-P7", "KEST": "KEST", "QVX": "QVX" };

    // The program interface of the runtime below (resources/vm/README.md): each function's name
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

(function (global) {
    "use strict";

    // The editor page loads this file for RobotFunctions only.
    if (!global._Toy) return;

    var toy = global._Toy;
    var native = global._Native || {};
    var functions = global.RobotFunctions;
    var model = typeof toy.getType === "function" ? String(toy.getType()) : "";

    // The program as the transformer's wrapper hands it over, and where it stands.
    var program = { main: undefined, loaded: false, started: false, ended: false };
    // Milliseconds between two looks at a condition the program waits for.
    var timeSlice = 30;
    // The newest sensor object of the robot; empty until the first packet.
    var sensors = {};
    var lastHeading = 0;

    // Event handlers by event name.
    var handlers = { collision: [], charging: [], notCharging: [], gyroMax: [], irMessage: [], color: [] };
    var eventNames = { onCollision: "collision", onCharging: "charging", onNotCharging: "notCharging",
                       onGyroMax: "gyroMax", onIRMessage: "irMessage", onColor: "color" };

    // Programs waiting for a completion of the robot or the computer, oldest first.
    var waiting = { rollForTime: [], driveToDistance: [], animation: [], matrixText: [], matrixAnimationsSaved: [],
                    nativeAudio: [], magnetometer: [] };

    // An error of the program that no caller can catch (a handler's, or an asynchronous one): it is
    // raised again from a timer callback, so that the application reports it with its position.
    function raiseLater(error) {
        global.setTimeout(function () { throw error; }, 0);
    }

    function runHandler(handler, args) {
        try {
            var result = handler.apply(undefined, args);
            if (result && typeof result.then === "function") result.then(undefined, raiseLater);
        } catch (error) {
            raiseLater(error);
        }
    }

    function hasHandlers() {
        for (var name in handlers) {
            if (handlers[name].length > 0) return true;
        }
        return false;
    }

    function end() {
        if (program.ended) return;
        program.ended = true;
        if (typeof native.exitProgram === "function") native.exitProgram();
    }

    // Calls a robot command of _Toy; false when the robot side has none of that name. A command
    // that the robot's model lacks is the program's error, at the line that asked for it.
    function command(name, args) {
        if (!functions.has(model, name)) {
            throw new Error((calling || name) + "() is not available on the " + functions.displayName(model) +
                            "; this program needs another robot");
        }
        if (typeof toy[name] !== "function") return false;
        toy[name].apply(toy, args);
        return true;
    }

    // Calls a robot command and waits for its completion; without the command it completes at once.
    // The call itself is made at once, so that a model's missing function throws at the caller.
    function commandAndWait(name, args, completion) {
        if (!command(name, args)) return Promise.resolve();
        return new Promise(function (resolve) { waiting[completion].push(resolve); });
    }

    // Only the rover drives for a time by itself and tells when it is done; the other robots
    // roll, wait and stop.
    function drivesByItself() {
        return model === "QVX";
    }

    function complete(completion, value) {
        var resolve = waiting[completion].shift();
        if (resolve) resolve(value);
    }

    function number(value, name) {
        var result = Number(value);
        if (!isFinite(result)) throw new TypeError(name + " must be a number");
        return result;
    }

    function component(value) {
        return Math.max(0, Math.min(255, Math.round(Number(value) || 0)));
    }

    // A colour as {r, g, b} (0 to 255) from such an object or from a "#rrggbb" text.
    function color(value) {
        if (typeof value === "string") {
            var match = /^#?([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(value);
            if (!match) throw new TypeError("a colour is {r, g, b} or \"#rrggbb\", not \"" + value + "\"");
            return { r: parseInt(match[1], 16), g: parseInt(match[2], 16), b: parseInt(match[3], 16) };
        }
        if (!value || typeof value !== "object") throw new TypeError("a colour is {r, g, b} or \"#rrggbb\"");
        return { r: component(value.r), g: component(value.g), b: component(value.b) };
    }

    function transitionName(value) {
        var name = value === undefined ? "" : String(value);
        if (["fade", "none", ""].indexOf(name) < 0) throw new RangeError("a transition is \"fade\" or \"none\"");
        return name;
    }

    function sameColor(a, b) {
        return a.r === b.r && a.g === b.g && a.b === b.b;
    }

    function member(name) {
        var value = sensors[name];
        return value === undefined ? null : value;
    }

    // --- What the application calls ---

    global._Canvas = {
        // The transformer's wrapper hands over the program's entry point (startProgram), if any.
        define: function (main) {
            program.main = typeof main === "function" ? main : undefined;
        },
        load: function () {
            if (program.loaded) return;
            program.loaded = true;
            if (typeof native.getTimeSlice === "function") timeSlice = Number(native.getTimeSlice()) || timeSlice;
            if (typeof native.onLoaded === "function") native.onLoaded();
        },
        start: function () {
            if (!program.loaded || program.started) return;
            program.started = true;
            if (typeof native.onStarted === "function") native.onStarted();
            var result = program.main ? program.main() : undefined;
            Promise.resolve(result).then(function () {
                if (!hasHandlers()) end();
            }, raiseLater);
        },
        onEvent: function (name, data) {
            var event = eventNames[name];
            if (!event) return;
            handlers[event].forEach(function (entry) {
                if (event === "color") {
                    if (data && sameColor(entry.color, data)) runHandler(entry.handler, [data]);
                } else {
                    runHandler(entry.handler, data === undefined ? [] : [data]);
                }
            });
        },
        onSensorData: function (data) {
            if (data && typeof data === "object") sensors = data;
        },
        onAnimationFinished: function () { complete("animation"); },
        onMatrixTextFinished: function () { complete("matrixText"); },
        onMatrixAnimationsSaved: function () { complete("matrixAnimationsSaved"); },
        onNativeAudioFinished: function () { complete("nativeAudio"); },
        onDriveToDistanceFinished: function () { complete("driveToDistance"); },
        onRollForTimeFinished: function () { complete("rollForTime"); },
        onMagnetometerCalibrated: function (result) { complete("magnetometer", result); }
    };

    // --- The program interface ---

    // The program's function being called, for the message of a robot function its model lacks.
    var calling = null;

    function checkedLevel(value, name, lowest, highest) {
        var result = number(value, name);
        if (result < lowest || result > highest) throw new RangeError(name + " must be from " + lowest + " to " + highest);
        return result;
    }

    function channelList(value) {
        var list = Array.isArray(value) ? value : [value];
        return list.map(function (channel) { return number(channel, "channel"); });
    }

    // Turns by `degrees` (clockwise) in steps of the time slice spread over `seconds`.
    function spin(degrees, seconds) {
        var total = number(degrees, "degrees");
        var milliseconds = Math.max(0, number(seconds, "seconds") * 1000);
        var steps = Math.max(1, Math.round(milliseconds / timeSlice));
        var start = lastHeading;
        return new Promise(function (resolve, reject) {
            var step = 0;
            function next() {
                step += 1;
                try {
                    lastHeading = ((Math.round(start + total * step / steps) % 360) + 360) % 360;
                    command("roll", [lastHeading, 0, true]);
                } catch (error) {
                    reject(error);
                    return;
                }
                if (step >= steps) resolve();
                else global.setTimeout(next, milliseconds / steps);
            }
            next();
        });
    }

    var api = {
        // Movement. Headings in degrees (0 ahead, clockwise), speeds -255 to 255.
        roll: function (heading, speed, seconds) {
            lastHeading = number(heading, "heading");
            var time = number(seconds, "seconds");
            var args = [lastHeading, number(speed, "speed"), time];
            if (drivesByItself()) return commandAndWait("rollForTime", args, "rollForTime");
            var stopAt = lastHeading;
            command("roll", [stopAt, args[1], false]);
            return api.delay(time).then(function () { command("stopRoll", [stopAt]); });
        },
        driveDistance: function (heading, speed, distance) {
            lastHeading = number(heading, "heading");
            var args = [lastHeading, number(speed, "speed"), number(distance, "distance")];
            return commandAndWait("driveToDistance", args, "driveToDistance");
        },
        startRoll: function (heading, speed) {
            lastHeading = number(heading, "heading");
            command("roll", [lastHeading, number(speed, "speed"), false]);
        },
        setHeading: function (heading) {
            lastHeading = number(heading, "heading");
            command("roll", [lastHeading, 0, true]);
        },
        spin: spin,
        stopRoll: function () {
            command("stopRoll", [lastHeading]);
        },
        setRawMotors: function (left, right) {
            command("setRawMotor", [checkedLevel(left, "left", -255, 255), checkedLevel(right, "right", -255, 255)]);
        },
        resetAim: function () {
            lastHeading = 0;
            command("resetAim", []);
        },
        setStabilization: function (on) {
            command("setStabilization", [Boolean(on)]);
        },
        setDomePosition: function (angle) {
            command("setDomePosition", [checkedLevel(angle, "angle", -180, 180)]);
        },
        setShoulderMode: function (mode) {
            var modes = ["stop", "threelegs", "twolegs", "waddle"];
            if (modes.indexOf(mode) < 0) throw new RangeError("a shoulder mode is one of " + modes.join(", "));
            command("setShoulderMode", [mode]);
        },

        // Lights.
        setMainLed: function (value) {
            var c = color(value);
            command("setMainLed", [c.r, c.g, c.b]);
        },
        setFrontLed: function (value) {
            var c = color(value);
            command("setFrontLed", [c.r, c.g, c.b]);
        },
        setBackLed: function (value) {
            var c = color(value);
            command("setBackLed", [c.r, c.g, c.b]);
        },
        setBackLedBrightness: function (brightness) {
            command("setBackLedBrightness", [checkedLevel(brightness, "brightness", 0, 255)]);
        },
        setLed: function (name, value) {
            var names = ["LEFT_HEADLIGHT", "RIGHT_HEADLIGHT", "LEFT_LED", "RIGHT_LED", "BACK_LED"];
            if (names.indexOf(name) < 0) throw new RangeError("a light's name is one of " + names.join(", "));
            var c = color(value);
            command("setLed", [name, c.r, c.g, c.b]);
        },
        setDomeLeds: function (brightness) {
            command("setDomeLeds", [checkedLevel(brightness, "brightness", 0, 15)]);
        },
        setHoloProjectorLed: function (brightness) {
            command("setHoloProjectorLed", [checkedLevel(brightness, "brightness", 0, 255)]);
        },
        setLogicDisplayLeds: function (brightness) {
            command("setLogicDisplayLeds", [checkedLevel(brightness, "brightness", 0, 255)]);
        },

        // The LED matrix: x and y from 0 at the top left.
        clearMatrix: function () { command("clearMatrix", []); },
        setMatrixRotation: function (degrees) {
            var value = number(degrees, "degrees");
            if ([0, 90, 180, 270].indexOf(value) < 0) throw new RangeError("the matrix turns by 0, 90, 180 or 270 degrees");
            command("setMatrixRotation", [value]);
        },
        drawMatrixPixel: function (value, x, y) {
            var c = color(value);
            command("drawMatrixPixel", [c.r, c.g, c.b, number(x, "x"), number(y, "y")]);
        },
        drawMatrixLine: function (value, x0, y0, x1, y1) {
            var c = color(value);
            command("drawMatrixLine", [c.r, c.g, c.b, number(x0, "x0"), number(y0, "y0"), number(x1, "x1"), number(y1, "y1")]);
        },
        drawMatrixFill: function (value, x0, y0, x1, y1) {
            var c = color(value);
            command("drawMatrixFill", [c.r, c.g, c.b, number(x0, "x0"), number(y0, "y0"), number(x1, "x1"), number(y1, "y1")]);
        },
        setMatrixCharacter: function (character, value) {
            var c = color(value);
            command("setMatrixCharacter", [String(character).charAt(0), c.r, c.g, c.b]);
        },
        scrollMatrixText: function (text, value, speed) {
            var c = color(value);
            var args = [String(text), c.r, c.g, c.b, checkedLevel(speed === undefined ? 10 : speed, "speed", 1, 30)];
            return commandAndWait("scrollMatrixText", args, "matrixText");
        },
        playMatrixAnimation: function (index, loop) {
            command("playMatrixAnimation", [number(index, "index"), Boolean(loop)]);
        },
        pauseMatrixAnimation: function () { command("pauseMatrixAnimation", []); },
        resumeMatrixAnimation: function () { command("resumeMatrixAnimation", []); },
        setMatrixAnimationSettings: function (framesPerSecond, transition) {
            command("overrideMatrixAnimationSettings", [number(framesPerSecond, "framesPerSecond"), transitionName(transition)]);
        },
        setMatrixAnimationFramerate: function (framesPerSecond, transition) {
            command("overrideMatrixAnimationFramerate", [number(framesPerSecond, "framesPerSecond"), transitionName(transition)]);
        },
        saveMatrixAnimations: function (animations) {
            if (!Array.isArray(animations)) throw new TypeError("saveMatrixAnimations needs a list of animations");
            return commandAndWait("saveMatrixAnimations", [animations], "matrixAnimationsSaved");
        },

        // Waiting.
        delay: function (seconds) {
            var milliseconds = Math.max(0, number(seconds, "seconds") * 1000);
            return new Promise(function (resolve) { global.setTimeout(resolve, milliseconds); });
        },
        waitUntil: function (condition) {
            if (typeof condition !== "function") throw new TypeError("waitUntil needs a function");
            return new Promise(function (resolve, reject) {
                function look() {
                    var met;
                    try {
                        met = condition();
                    } catch (error) {
                        reject(error);
                        return;
                    }
                    if (met) resolve();
                    else global.setTimeout(look, timeSlice);
                }
                look();
            });
        },

        // Sensors: the newest readings, null while the robot has sent none.
        getSensors: function () { return JSON.parse(JSON.stringify(sensors)); },
        getLocation: function () { return member("locator"); },
        getVelocity: function () { return member("velocity"); },
        getOrientation: function () { return member("attitude"); },
        getAcceleration: function () { return member("accelerometer"); },
        getGyroscope: function () { return member("gyroscope"); },
        getLuminosity: function () { return member("ambientLight"); },
        getColor: function () { return member("colorDetection"); },
        getRobotModel: function () { return model; },
        calibrateCompass: function () {
            return commandAndWait("calibrateMagnetometer", [], "magnetometer");
        },

        // Events. A program with handlers runs until it calls exitProgram (or is stopped).
        on: function (event, handler) {
            if (!handlers[event] || event === "color") {
                throw new TypeError("unknown event \"" + event + "\"; use collision, charging, notCharging, gyroMax or irMessage");
            }
            if (typeof handler !== "function") throw new TypeError("an event handler must be a function");
            handlers[event].push({ handler: handler });
        },
        onColor: function (value, handler) {
            if (typeof handler !== "function") throw new TypeError("an event handler must be a function");
            handlers.color.push({ color: color(value), handler: handler });
            command("listenForColorSensor", [handlers.color.map(function (entry) { return entry.color; })]);
        },

        // Infrared between robots: channels 0 to 7.
        startIRBroadcast: function (nearChannel, farChannel) {
            command("startIRBroadcast", [number(nearChannel, "nearChannel"), number(farChannel, "farChannel")]);
        },
        stopIRBroadcast: function () { command("stopIRBroadcast", []); },
        startIRFollow: function (nearChannel, farChannel) {
            command("startIRFollow", [number(nearChannel, "nearChannel"), number(farChannel, "farChannel")]);
        },
        stopIRFollow: function () { command("stopIRFollow", []); },
        startIREvade: function (nearChannel, farChannel) {
            command("startIREvade", [number(nearChannel, "nearChannel"), number(farChannel, "farChannel")]);
        },
        stopIREvade: function () { command("stopIREvade", []); },
        sendIRMessage: function (channel, intensity) {
            command("sendIRMessage", [checkedLevel(channel, "channel", 0, 7), checkedLevel(intensity, "intensity", 0, 64)]);
        },
        listenForIRMessage: function (channels, seconds) {
            command("listenForIRMessage", [channelList(channels), Math.round(number(seconds, "seconds") * 1000)]);
        },

        // Sounds: on the computer, and on the robots that play their own.
        playSound: function (name) {
            return new Promise(function (resolve) {
                waiting.nativeAudio.push(resolve);
                native.playSound(String(name));
            });
        },
        speak: function (text) {
            return new Promise(function (resolve) {
                waiting.nativeAudio.push(resolve);
                native.speak(String(text));
            });
        },
        playRobotSound: function (name) {
            command("playSound", [String(name)]);
        },
        playAnimation: function (name) {
            return commandAndWait("playAnimation", [String(name)], "animation");
        },
        setAudioVolume: function (volume) {
            command("setAudioVolume", [checkedLevel(volume, "volume", 0, 100)]);
        },

        // The end.
        exitProgram: function () { end(); }
    };

    // Each function of the interface knows its own name while it runs, for its messages.
    function named(name) {
        return function () {
            var outer = calling;
            calling = name;
            try {
                return api[name].apply(undefined, arguments);
            } finally {
                calling = outer;
            }
        };
    }

    Object.keys(api).forEach(function (name) { global[name] = named(name); });

    // What a program logs goes to the application, which shows it beside the program's code
    // until the next run: the values of one call on one line, texts as they are, other values
    // as JSON where they have a JSON form.
    function shown(value) {
        if (typeof value === "string") return value;
        if (value instanceof Error) return String(value);
        if (value === undefined || typeof value === "function" || typeof value === "symbol") return String(value);
        try {
            var json = JSON.stringify(value);
            return json === undefined ? String(value) : json;
        } catch (error) {
            return String(value);
        }
    }
    function logger(level) {
        return function () {
            if (typeof native.onConsoleLog !== "function") return;
            native.onConsoleLog(Array.prototype.map.call(arguments, shown).join(" "), level);
        };
    }
    global.console = { log: logger("log"), info: logger("log"), debug: logger("log"), warn: logger("warn"), error: logger("error") };
})(this);
