// The canvas runtime: the program interface of Text programs, and the global _Canvas through
// which the application drives a running program. The application evaluates this file once in
// each program run's context, after it has installed _Toy, _Native and the timer functions, then
// evaluates the transformed program, then calls _Canvas.load, then (1.5 s later, or at the first
// sensor packet) _Canvas.start. resources/vm/README.md describes the program interface.
(function (global) {
    "use strict";

    var toy = global._Toy || {};
    var native = global._Native || {};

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

    // Calls a robot command of _Toy; false when the robot side has none of that name.
    function command(name, args) {
        if (typeof toy[name] !== "function") return false;
        toy[name].apply(toy, args);
        return true;
    }

    // Calls a robot command and waits for its completion; without the command it completes at once.
    function commandAndWait(name, args, completion) {
        return new Promise(function (resolve) {
            if (!command(name, args)) {
                resolve();
                return;
            }
            waiting[completion].push(resolve);
        });
    }

    // Only the rover drives for a time or a distance by itself, and tells when it is done; the
    // other robots get these commands too, but do nothing with them.
    function drivesByItself() {
        return typeof toy.getType === "function" && toy.getType() === "QVX";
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
            if (!drivesByItself()) return Promise.resolve();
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
        stopRoll: function () {
            command("stopRoll", [lastHeading]);
        },
        setRawMotors: function (left, right) {
            command("setRawMotor", [number(left, "left"), number(right, "right")]);
        },
        resetAim: function () {
            lastHeading = 0;
            command("resetAim", []);
        },
        setStabilization: function (on) {
            command("setStabilization", [Boolean(on)]);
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

        // Sounds and speech on the computer.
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

        // The end.
        exitProgram: function () { end(); }
    };

    Object.keys(api).forEach(function (name) { global[name] = api[name]; });

    // What a program logs goes to the application, which keeps none of it.
    global.console = {
        log: function (value) {
            if (typeof native.onConsoleLog === "function") native.onConsoleLog(String(value));
        }
    };
})(this);
