// The blocks of the Blocks canvas: their looks, the JavaScript each makes (the same program
// interface Text programs use), the robot functions each needs, and the toolbox of a robot model.
(function () {
  'use strict';

  // Blockly's JavaScript generator, as its script loads it.
  var generator = window.javascript.javascriptGenerator;
  var Order = window.javascript.Order;

  var COLORS = ['#00aeef', '#7ac143', '#ffd200', '#f7941d', '#e94952', '#a05eb5', '#ffffff', '#000000'];
  var COMPUTER_SOUNDS = ['beep', 'chime'];
  var ROBOT_SOUNDS = ['tx5d_happy', 'tx5d_chirp', 'tx5d_sad', 'tx5d_alert'];

  function swatch(hex) {
    return 'data:image/svg+xml,' + encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">' +
      '<rect x="1" y="1" width="18" height="18" rx="4" fill="' + hex + '" stroke="#555" stroke-width="1"/></svg>');
  }

  function colourOptions(current) {
    var values = COLORS.slice();
    if (current && values.indexOf(current) < 0) values.push(current);
    return values.map(function (hex) { return [{ src: swatch(hex), width: 20, height: 20, alt: hex }, hex]; });
  }

  // A colour to pick from the palette; it also holds a colour the robot's sensor saw.
  class ColourField extends Blockly.FieldDropdown {
    constructor(value) {
      super(function () { return colourOptions(this.getValue()); });
      this.setValue(value || COLORS[0]);
    }
    doClassValidation_(value) {
      var color = Page.rgb(value);
      return color ? Page.hex(color) : null;
    }
    static fromJson(options) { return new ColourField(options.colour); }
  }
  Blockly.fieldRegistry.register('field_kq_colour', ColourField);

  function number(name, value) { return { type: 'input_value', name: name, check: 'Number', shadow: value }; }

  function text(value) { return JSON.stringify(String(value)); }

  function value(block, name, fallback) {
    return generator.valueToCode(block, name, Order.COMMA) || String(fallback);
  }

  // The blocks by category; `toy` names the robot functions a block needs, `preview` what the
  // page shows on the robot when the learner changes the block.
  var definitions = [];

  function define(category, json, code, options) {
    options = options || {};
    json.colour = CATEGORIES[category].colour;
    if (!json.output && json.output !== null && !options.hat) {
      json.previousStatement = null;
      json.nextStatement = null;
    }
    json.tooltip = json.tooltip || '';
    Blockly.common.defineBlocksWithJsonArray([json]);
    generator.forBlock[json.type] = code;
    definitions.push({ type: json.type, category: category, toy: options.toy || [], shadows: options.shadows || {},
                       preview: options.preview || null, hat: !!options.hat });
  }

  var CATEGORIES = {
    movement: { name: 'Movement', colour: 200 },
    lights: { name: 'Lights', colour: 45 },
    matrix: { name: 'LED matrix', colour: 290 },
    sounds: { name: 'Sounds and speech', colour: 330 },
    sensors: { name: 'Sensors and events', colour: 160 },
    control: { name: 'Control', colour: 120 }
  };

  function numberShadow(n) { return { shadow: { type: 'math_number', fields: { NUM: n } } }; }

  // --- Events ---

  // An event block: the message's own arguments first, then the blocks it runs.
  function hat(type, message, prefix, suffix, options) {
    var args = options && options.args || [];
    define('sensors', {
      type: type, message0: message + ' %' + (args.length + 1) + ' %' + (args.length + 2),
      args0: args.concat([{ type: 'input_dummy' }, { type: 'input_statement', name: 'DO' }])
    }, function (block) {
      var body = generator.statementToCode(block, 'DO');
      return prefix(block) + body + suffix + '\n';
    }, Object.assign({ hat: true }, options || {}));
  }

  hat('kq_on_start', 'when the program starts', function () { return 'async function startProgram() {\n'; }, '}');
  hat('kq_on_collision', 'when the robot bumps into something',
      function () { return 'on("collision", async function () {\n'; }, '});');
  hat('kq_on_charging', 'when charging starts', function () { return 'on("charging", async function () {\n'; }, '});');
  hat('kq_on_not_charging', 'when charging stops', function () { return 'on("notCharging", async function () {\n'; }, '});');
  hat('kq_on_color', 'when the robot sees %1',
      function (block) { return 'onColor(' + text(block.getFieldValue('COLOR')) + ', async function () {\n'; }, '});',
      { args: [{ type: 'field_kq_colour', name: 'COLOR', colour: '#e94952' }] });
  hat('kq_on_ir_message', 'when an infrared message comes on channel %1',
      function (block) {
        return 'on("irMessage", async function (channel) {\n  if (channel !== ' + Number(block.getFieldValue('CHANNEL')) + ') return;\n';
      }, '});',
      { args: [{ type: 'field_number', name: 'CHANNEL', value: 0, min: 0, max: 7, precision: 1 }], toy: ['listenForIRMessage'] });

  // --- Movement ---

  define('movement', { type: 'kq_roll', message0: 'roll at heading %1 ° speed %2 for %3 s', inputsInline: true,
                       args0: [number('HEADING'), number('SPEED'), number('SECONDS')] },
         function (block) {
           return 'await roll(' + value(block, 'HEADING', 0) + ', ' + value(block, 'SPEED', 0) + ', ' + value(block, 'SECONDS', 0) + ');\n';
         }, { toy: ['roll'], shadows: { HEADING: numberShadow(0), SPEED: numberShadow(60), SECONDS: numberShadow(1) } });
  define('movement', { type: 'kq_drive_distance', message0: 'drive at heading %1 ° speed %2 for %3 cm', inputsInline: true,
                       args0: [number('HEADING'), number('SPEED'), number('DISTANCE')] },
         function (block) {
           return 'await driveDistance(' + value(block, 'HEADING', 0) + ', ' + value(block, 'SPEED', 0) + ', ' +
                  value(block, 'DISTANCE', 0) + ');\n';
         }, { toy: ['driveToDistance'], shadows: { HEADING: numberShadow(0), SPEED: numberShadow(60), DISTANCE: numberShadow(50) } });
  define('movement', { type: 'kq_spin', message0: 'spin %1 ° in %2 s', inputsInline: true, args0: [number('DEGREES'), number('SECONDS')] },
         function (block) { return 'await spin(' + value(block, 'DEGREES', 0) + ', ' + value(block, 'SECONDS', 0) + ');\n'; },
         { toy: ['roll'], shadows: { DEGREES: numberShadow(360), SECONDS: numberShadow(1) } });
  define('movement', { type: 'kq_set_heading', message0: 'turn to heading %1 °', args0: [number('HEADING')] },
         function (block) { return 'setHeading(' + value(block, 'HEADING', 0) + ');\n'; },
         { toy: ['roll'], shadows: { HEADING: numberShadow(90) } });
  define('movement', { type: 'kq_start_roll', message0: 'start rolling at heading %1 ° speed %2', inputsInline: true,
                       args0: [number('HEADING'), number('SPEED')] },
         function (block) { return 'startRoll(' + value(block, 'HEADING', 0) + ', ' + value(block, 'SPEED', 0) + ');\n'; },
         { toy: ['roll'], shadows: { HEADING: numberShadow(0), SPEED: numberShadow(60) } });
  define('movement', { type: 'kq_stop', message0: 'stop rolling' }, function () { return 'stopRoll();\n'; }, { toy: ['stopRoll'] });
  define('movement', { type: 'kq_raw_motors', message0: 'motors left %1 right %2', inputsInline: true,
                       args0: [number('LEFT'), number('RIGHT')] },
         function (block) { return 'setRawMotors(' + value(block, 'LEFT', 0) + ', ' + value(block, 'RIGHT', 0) + ');\n'; },
         { toy: ['setRawMotor'], shadows: { LEFT: numberShadow(100), RIGHT: numberShadow(100) } });
  define('movement', { type: 'kq_reset_aim', message0: 'make this heading 0' }, function () { return 'resetAim();\n'; },
         { toy: ['resetAim'] });
  define('movement', { type: 'kq_stabilization', message0: 'self-levelling %1',
                       args0: [{ type: 'field_dropdown', name: 'ON', options: [['on', 'true'], ['off', 'false']] }] },
         function (block) { return 'setStabilization(' + block.getFieldValue('ON') + ');\n'; }, { toy: ['setStabilization'] });
  define('movement', { type: 'kq_dome_position', message0: 'turn the dome to %1 °', args0: [number('ANGLE')] },
         function (block) { return 'setDomePosition(' + value(block, 'ANGLE', 0) + ');\n'; },
         { toy: ['setDomePosition'], shadows: { ANGLE: numberShadow(0) } });
  define('movement', { type: 'kq_shoulder_mode', message0: 'legs %1',
                       args0: [{ type: 'field_dropdown', name: 'MODE', options: [['stop', 'stop'], ['three legs', 'threelegs'],
                                                                                 ['two legs', 'twolegs'], ['waddle', 'waddle']] }] },
         function (block) { return 'setShoulderMode(' + text(block.getFieldValue('MODE')) + ');\n'; }, { toy: ['setShoulderMode'] });

  // --- Lights ---

  function lightBlock(type, label, functionName, toy, previewName) {
    define('lights', { type: type, message0: label + ' %1', args0: [{ type: 'field_kq_colour', name: 'COLOR', colour: '#00aeef' }] },
           function (block) { return functionName + '(' + text(block.getFieldValue('COLOR')) + ');\n'; },
           { toy: [toy], preview: function (block) { Page.previewLed(previewName, block.getFieldValue('COLOR')); } });
  }
  lightBlock('kq_main_led', 'main light', 'setMainLed', 'setMainLed', 'MAIN');
  lightBlock('kq_front_led', 'front light', 'setFrontLed', 'setFrontLed', 'FRONT');
  lightBlock('kq_back_led', 'back light', 'setBackLed', 'setBackLed', 'BACK');
  define('lights', { type: 'kq_named_led', message0: '%1 %2',
                     args0: [{ type: 'field_dropdown', name: 'NAME', options: [['left headlight', 'LEFT_HEADLIGHT'],
                              ['right headlight', 'RIGHT_HEADLIGHT'], ['left light', 'LEFT_LED'], ['right light', 'RIGHT_LED'],
                              ['back light', 'BACK_LED']] },
                             { type: 'field_kq_colour', name: 'COLOR', colour: '#ffffff' }] },
         function (block) { return 'setLed(' + text(block.getFieldValue('NAME')) + ', ' + text(block.getFieldValue('COLOR')) + ');\n'; },
         { toy: ['setLed'], preview: function (block) { Page.previewLed(block.getFieldValue('NAME'), block.getFieldValue('COLOR')); } });

  function levelBlock(type, label, functionName, toy, max, previewName) {
    define('lights', { type: type, message0: label + ' %1',
                       args0: [{ type: 'field_number', name: 'LEVEL', value: max, min: 0, max: max, precision: 1 }] },
           function (block) { return functionName + '(' + Number(block.getFieldValue('LEVEL')) + ');\n'; },
           { toy: [toy], preview: function (block) { Page.previewLevel(previewName, block.getFieldValue('LEVEL')); } });
  }
  levelBlock('kq_back_brightness', 'back light brightness (0 to 255)', 'setBackLedBrightness', 'setBackLedBrightness', 255, 'BACK');
  levelBlock('kq_dome_leds', 'dome lights (0 to 15)', 'setDomeLeds', 'setDomeLeds', 15, 'DOME');
  levelBlock('kq_holo_projector', 'holo projector (0 to 255)', 'setHoloProjectorLed', 'setHoloProjectorLed', 255, 'HOLO_PROJECTOR');
  levelBlock('kq_logic_display', 'logic displays (0 to 255)', 'setLogicDisplayLeds', 'setLogicDisplayLeds', 255, 'LOGIC_DISPLAY');

  // --- LED matrix ---

  // A drawing of the matrix as an animation of one frame, for the preview on the robot.
  function matrixPreview(color, cells) {
    var frame = [];
    for (var y = 0; y < 8; y++) {
      var row = [];
      for (var x = 0; x < 8; x++) row.push(cells(x, y) ? 1 : 0);
      frame.push(row);
    }
    return { frames: [frame], palette: [{ r: 0, g: 0, b: 0 }, Page.rgb(color)], fps: 1, transition: 'none' };
  }
  function coordinate(name, fallback) {
    return { type: 'field_number', name: name, value: fallback, min: 0, max: 7, precision: 1 };
  }
  function fieldsOf(block, names) { return names.map(function (name) { return Number(block.getFieldValue(name)); }); }

  define('matrix', { type: 'kq_matrix_clear', message0: 'clear the matrix' }, function () { return 'clearMatrix();\n'; },
         { toy: ['clearMatrix'] });
  define('matrix', { type: 'kq_matrix_pixel', message0: 'light pixel x %1 y %2 in %3', inputsInline: true,
                     args0: [coordinate('X', 0), coordinate('Y', 0), { type: 'field_kq_colour', name: 'COLOR', colour: '#00aeef' }] },
         function (block) {
           return 'drawMatrixPixel(' + text(block.getFieldValue('COLOR')) + ', ' + fieldsOf(block, ['X', 'Y']).join(', ') + ');\n';
         },
         { toy: ['drawMatrixPixel'], preview: function (block) {
           var at = fieldsOf(block, ['X', 'Y']);
           Page.previewAnimation(matrixPreview(block.getFieldValue('COLOR'), function (x, y) { return x === at[0] && y === at[1]; }));
         } });
  function rectangleBlock(type, label, functionName, toy, inside) {
    define('matrix', { type: type, message0: label + ' from x %1 y %2 to x %3 y %4 in %5', inputsInline: true,
                       args0: [coordinate('X0', 0), coordinate('Y0', 0), coordinate('X1', 7), coordinate('Y1', 7),
                               { type: 'field_kq_colour', name: 'COLOR', colour: '#7ac143' }] },
           function (block) {
             return functionName + '(' + text(block.getFieldValue('COLOR')) + ', ' + fieldsOf(block, ['X0', 'Y0', 'X1', 'Y1']).join(', ') + ');\n';
           },
           { toy: [toy], preview: function (block) {
             var c = fieldsOf(block, ['X0', 'Y0', 'X1', 'Y1']);
             Page.previewAnimation(matrixPreview(block.getFieldValue('COLOR'), function (x, y) { return inside(c, x, y); }));
           } });
  }
  rectangleBlock('kq_matrix_fill', 'fill', 'drawMatrixFill', 'drawMatrixFill', function (c, x, y) {
    return x >= Math.min(c[0], c[2]) && x <= Math.max(c[0], c[2]) && y >= Math.min(c[1], c[3]) && y <= Math.max(c[1], c[3]);
  });
  rectangleBlock('kq_matrix_line', 'line', 'drawMatrixLine', 'drawMatrixLine', function (c, x, y) {
    var steps = Math.max(Math.abs(c[2] - c[0]), Math.abs(c[3] - c[1]), 1);
    for (var i = 0; i <= steps; i++) {
      if (Math.round(c[0] + (c[2] - c[0]) * i / steps) === x && Math.round(c[1] + (c[3] - c[1]) * i / steps) === y) return true;
    }
    return false;
  });
  define('matrix', { type: 'kq_matrix_character', message0: 'show %1 in %2',
                     args0: [{ type: 'field_input', name: 'CHARACTER', text: 'A' }, { type: 'field_kq_colour', name: 'COLOR', colour: '#ffd200' }] },
         function (block) {
           return 'setMatrixCharacter(' + text(block.getFieldValue('CHARACTER')) + ', ' + text(block.getFieldValue('COLOR')) + ');\n';
         }, { toy: ['setMatrixCharacter'] });
  define('matrix', { type: 'kq_matrix_scroll', message0: 'scroll %1 in %2 at speed %3', inputsInline: true,
                     args0: [{ type: 'field_input', name: 'TEXT', text: 'Hello' }, { type: 'field_kq_colour', name: 'COLOR', colour: '#ffd200' },
                             { type: 'field_number', name: 'SPEED', value: 10, min: 1, max: 30, precision: 1 }] },
         function (block) {
           return 'await scrollMatrixText(' + text(block.getFieldValue('TEXT')) + ', ' + text(block.getFieldValue('COLOR')) + ', ' +
                  Number(block.getFieldValue('SPEED')) + ');\n';
         }, { toy: ['scrollMatrixText'] });
  define('matrix', { type: 'kq_matrix_animation', message0: 'play matrix animation %1 %2',
                     args0: [{ type: 'field_number', name: 'INDEX', value: 0, min: 0, precision: 1 },
                             { type: 'field_dropdown', name: 'LOOP', options: [['once', 'false'], ['over and over', 'true']] }] },
         function (block) { return 'playMatrixAnimation(' + Number(block.getFieldValue('INDEX')) + ', ' + block.getFieldValue('LOOP') + ');\n'; },
         { toy: ['playMatrixAnimation'], preview: function (block) {
           var library = Page.options.kuldarAnimations;
           var list = library && (Array.isArray(library) ? library : library.animations);
           var animation = Array.isArray(list) ? list[Number(block.getFieldValue('INDEX'))] : null;
           if (animation) Page.previewAnimation(animation);
         } });
  define('matrix', { type: 'kq_matrix_pause', message0: 'pause the matrix animation' }, function () { return 'pauseMatrixAnimation();\n'; },
         { toy: ['pauseMatrixAnimation'] });
  define('matrix', { type: 'kq_matrix_resume', message0: 'go on with the matrix animation' },
         function () { return 'resumeMatrixAnimation();\n'; }, { toy: ['resumeMatrixAnimation'] });
  define('matrix', { type: 'kq_matrix_rotation', message0: 'turn the matrix by %1 °',
                     args0: [{ type: 'field_dropdown', name: 'DEGREES', options: [['0', '0'], ['90', '90'], ['180', '180'], ['270', '270']] }] },
         function (block) { return 'setMatrixRotation(' + Number(block.getFieldValue('DEGREES')) + ');\n'; }, { toy: ['setMatrixRotation'] });

  // --- Sounds and speech ---

  define('sounds', { type: 'kq_play_sound', message0: 'play sound %1',
                     args0: [{ type: 'field_dropdown', name: 'SOUND', options: COMPUTER_SOUNDS.map(function (s) { return [s, s]; }) }] },
         function (block) { return 'await playSound(' + text(block.getFieldValue('SOUND')) + ');\n'; },
         { preview: function (block) { Page.previewSound(block.getFieldValue('SOUND')); } });
  define('sounds', { type: 'kq_speak', message0: 'say %1', args0: [{ type: 'field_input', name: 'TEXT', text: 'Hello!' }] },
         function (block) { return 'await speak(' + text(block.getFieldValue('TEXT')) + ');\n'; });
  define('sounds', { type: 'kq_robot_sound', message0: 'robot sound %1',
                     args0: [{ type: 'field_dropdown', name: 'SOUND', options: ROBOT_SOUNDS.map(function (s) { return [s.replace('tx5d_', ''), s]; }) }] },
         function (block) { return 'playRobotSound(' + text(block.getFieldValue('SOUND')) + ');\n'; },
         { toy: ['playSound'], preview: function (block) { Page.previewRobotSound(block.getFieldValue('SOUND')); } });
  define('sounds', { type: 'kq_robot_animation', message0: 'robot animation %1',
                     args0: [{ type: 'field_number', name: 'ANIMATION', value: 1, min: 0, precision: 1 }] },
         function (block) { return 'await playAnimation(' + text(Number(block.getFieldValue('ANIMATION'))) + ');\n'; },
         { toy: ['playAnimation'], preview: function (block) { Page.previewAnimation(String(block.getFieldValue('ANIMATION'))); } });
  define('sounds', { type: 'kq_volume', message0: 'volume %1',
                     args0: [{ type: 'field_number', name: 'VOLUME', value: 50, min: 0, max: 100, precision: 1 }] },
         function (block) { return 'setAudioVolume(' + Number(block.getFieldValue('VOLUME')) + ');\n'; }, { toy: ['setAudioVolume'] });

  // --- Sensors ---

  function reading(type, label, expression) {
    define('sensors', { type: type, message0: label, output: 'Number' },
           function () { return [expression, Order.CONDITIONAL]; });
  }
  reading('kq_location_x', 'location x', 'getLocation() ? getLocation().x : 0');
  reading('kq_location_y', 'location y', 'getLocation() ? getLocation().y : 0');
  reading('kq_heading', 'heading', 'getOrientation() ? getOrientation().yaw : 0');
  reading('kq_speed', 'speed', 'getVelocity() ? Math.hypot(getVelocity().x, getVelocity().y) : 0');
  reading('kq_luminosity', 'light level', 'getLuminosity() !== null ? getLuminosity() : 0');
  define('sensors', { type: 'kq_calibrate_compass', message0: 'find north' }, function () { return 'await calibrateCompass();\n'; },
         { toy: ['calibrateMagnetometer'] });
  define('sensors', { type: 'kq_ir_listen', message0: 'listen for infrared on channel %1 for %2 s',
                      args0: [{ type: 'field_number', name: 'CHANNEL', value: 0, min: 0, max: 7, precision: 1 },
                              { type: 'field_number', name: 'SECONDS', value: 10, min: 0 }] },
         function (block) {
           return 'listenForIRMessage([' + Number(block.getFieldValue('CHANNEL')) + '], ' + Number(block.getFieldValue('SECONDS')) + ');\n';
         }, { toy: ['listenForIRMessage'] });
  define('sensors', { type: 'kq_ir_send', message0: 'send infrared on channel %1 at strength %2',
                      args0: [{ type: 'field_number', name: 'CHANNEL', value: 0, min: 0, max: 7, precision: 1 },
                              { type: 'field_number', name: 'INTENSITY', value: 32, min: 0, max: 64, precision: 1 }] },
         function (block) { return 'sendIRMessage(' + fieldsOf(block, ['CHANNEL', 'INTENSITY']).join(', ') + ');\n'; },
         { toy: ['sendIRMessage'] });
  [['broadcast', 'Broadcast'], ['follow', 'Follow'], ['evade', 'Evade']].forEach(function (mode) {
    define('sensors', { type: 'kq_ir_' + mode[0], message0: 'infrared ' + mode[0] + ' on near channel %1 far channel %2',
                        args0: [{ type: 'field_number', name: 'NEAR', value: 0, min: 0, max: 7, precision: 1 },
                                { type: 'field_number', name: 'FAR', value: 1, min: 0, max: 7, precision: 1 }] },
           function (block) { return 'startIR' + mode[1] + '(' + fieldsOf(block, ['NEAR', 'FAR']).join(', ') + ');\n'; },
           { toy: ['startIR' + mode[1]] });
    define('sensors', { type: 'kq_ir_stop_' + mode[0], message0: 'stop infrared ' + mode[0] },
           function () { return 'stopIR' + mode[1] + '();\n'; }, { toy: ['stopIR' + mode[1]] });
  });

  // --- Control ---

  define('control', { type: 'kq_delay', message0: 'wait %1 s', args0: [number('SECONDS')] },
         function (block) { return 'await delay(' + value(block, 'SECONDS', 0) + ');\n'; }, { shadows: { SECONDS: numberShadow(1) } });
  define('control', { type: 'kq_wait_until', message0: 'wait until %1', args0: [{ type: 'input_value', name: 'CONDITION', check: 'Boolean' }] },
         function (block) {
           return 'await waitUntil(function () { return ' + (generator.valueToCode(block, 'CONDITION', Order.NONE) || 'false') + '; });\n';
         });
  define('control', { type: 'kq_exit', message0: 'end the program' }, function () { return 'exitProgram();\n'; });

  // Learners' functions wait for what their blocks do, as the program's own code does.
  generator.forBlock.procedures_defreturn = function (block) {
    var name = generator.getProcedureName(block.getFieldValue('NAME'));
    var args = block.getVars().map(function (variable) { return generator.getVariableName(variable); });
    var body = generator.statementToCode(block, 'STACK');
    var result = block.getInput('RETURN') ? generator.valueToCode(block, 'RETURN', Order.NONE) : '';
    if (result) body += generator.INDENT + 'return ' + result + ';\n';
    var code = 'async function ' + name + '(' + args.join(', ') + ') {\n' + body + '}';
    generator.definitions_['%' + name] = generator.scrub_(block, code);
    return null;
  };
  generator.forBlock.procedures_defnoreturn = generator.forBlock.procedures_defreturn;
  function callArguments(block) {
    var args = [];
    for (var i = 0; block.getInput('ARG' + i); i++) args.push(generator.valueToCode(block, 'ARG' + i, Order.NONE) || 'null');
    return generator.getProcedureName(block.getFieldValue('NAME')) + '(' + args.join(', ') + ')';
  }
  generator.forBlock.procedures_callreturn = function (block) { return ['(await ' + callArguments(block) + ')', Order.ATOMIC]; };
  generator.forBlock.procedures_callnoreturn = function (block) { return 'await ' + callArguments(block) + ';\n'; };
  // A loop lets the robot's events and the stop in at each turn.
  generator.INFINITE_LOOP_TRAP = 'await delay(0);\n';

  var BUILT_IN = {
    control: ['controls_repeat_ext', 'controls_whileUntil', 'controls_for', 'controls_if'],
    logic: ['logic_compare', 'logic_operation', 'logic_negate', 'logic_boolean'],
    maths: ['math_number', 'math_arithmetic', 'math_random_int', 'math_round', 'math_modulo']
  };
  var BUILT_IN_SHADOWS = {
    controls_repeat_ext: { TIMES: numberShadow(4) },
    controls_for: { FROM: numberShadow(1), TO: numberShadow(10), BY: numberShadow(1) },
    math_arithmetic: { A: numberShadow(1), B: numberShadow(1) },
    math_random_int: { FROM: numberShadow(1), TO: numberShadow(100) },
    math_modulo: { DIVIDEND: numberShadow(10), DIVISOR: numberShadow(3) }
  };

  function entry(type, shadows) {
    var item = { kind: 'block', type: type };
    if (shadows && Object.keys(shadows).length) item.inputs = shadows;
    return item;
  }

  function available(definition, model) {
    return definition.toy.every(function (name) { return !model || RobotFunctions.has(model, name); });
  }

  // The toolbox of a model (null: every block): a category shows only when one of its blocks
  // is the model's.
  function toolbox(model) {
    var contents = [];
    Object.keys(CATEGORIES).forEach(function (key) {
      var blocks = definitions.filter(function (definition) { return definition.category === key && available(definition, model); })
                              .map(function (definition) { return entry(definition.type, definition.shadows); });
      if (key === 'control') {
        blocks = blocks.concat(BUILT_IN.control.map(function (type) { return entry(type, BUILT_IN_SHADOWS[type]); }));
      }
      if (blocks.length) contents.push({ kind: 'category', name: CATEGORIES[key].name, colour: CATEGORIES[key].colour, contents: blocks });
    });
    contents.push({ kind: 'category', name: 'Logic', colour: 210,
                    contents: BUILT_IN.logic.map(function (type) { return entry(type); }) });
    contents.push({ kind: 'category', name: 'Maths', colour: 230,
                    contents: BUILT_IN.maths.map(function (type) { return entry(type, BUILT_IN_SHADOWS[type]); }) });
    contents.push({ kind: 'category', name: 'Variables', colour: 330, custom: 'VARIABLE' });
    contents.push({ kind: 'category', name: 'Functions', colour: 290, custom: 'PROCEDURE' });
    return { kind: 'categoryToolbox', contents: contents };
  }

  function definition(type) {
    return definitions.find(function (entry) { return entry.type === type; }) || null;
  }

  window.BlockDefinitions = {
    toolbox: toolbox,
    definition: definition,
    isHat: function (type) { var found = definition(type); return !!(found && found.hat); },
    types: function () { return definitions.map(function (entry) { return entry.type; }); }
  };
})();
