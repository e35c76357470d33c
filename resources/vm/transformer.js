// The program transformer: turns the code of a Text program into the code the program runtime
// evaluates, and maps positions in that code back to the code as the user wrote it. The build
// appends the acorn parser from the web packages (scripts/npm) to this file as
// transformer.bundle.js, which the application evaluates in a context of its own, calling the
// global Transformer.
//
// The transformation wraps the code, unchanged, in a fixed wrapper: a function that hands the
// program's startProgram to the canvas runtime. The program's own names stay inside it. The
// wrapper adds one line above the code and keeps its columns, so the position map of the last
// program is two numbers. Syntax errors are found by the engine's own parser; their columns,
// which the engine leaves out, by acorn, bundled after this file.
var Transformer = (function () {
    "use strict";

    var header = "(function () {";
    var footer = ";if (typeof _Canvas === \"object\" && _Canvas && typeof _Canvas.define === \"function\") {\n" +
                 "    _Canvas.define(typeof startProgram === \"function\" ? startProgram : undefined);\n}\n})();\n";
    // Lines the wrapper puts above the code.
    var linesAbove = 1;
    // The last program's position map: its line count; none after clear.
    var lastProgram = null;

    // How many lines the engine's Function constructor puts above a body in its error lines.
    var functionLinesAbove = (function () {
        try {
            new Function("\n\n)");
        } catch (error) {
            if (typeof error.line === "number") return error.line - 3;
        }
        return 0;
    })();

    // Where a program's code goes, for the errors of code written outside it.
    var startHint = "a program's code goes inside async function startProgram() { ... }";
    var AsyncFunction = Object.getPrototypeOf(async function () {}).constructor;

    function lineCount(code) {
        return code.split(/\r\n|\r|\n|\u2028|\u2029/).length;
    }

    function integer(value) {
        return typeof value === "number" && isFinite(value) ? Math.floor(value) : undefined;
    }

    // Where the bundled parser finds a syntax error: {line, column}, both from 1; null when it
    // finds none.
    function parserErrorPosition(code) {
        if (typeof acorn === "undefined") return null;
        try {
            acorn.parse(code, { ecmaVersion: "latest", sourceType: "script", allowReturnOutsideFunction: true });
        } catch (error) {
            if (error && error.loc) return { line: error.loc.line, column: error.loc.column + 1 };
        }
        return null;
    }

    // A body that is refused only because it waits outside an async function.
    function awaitsOutsideAsync(code) {
        try {
            new AsyncFunction(code);
            return true;
        } catch (error) {
            return false;
        }
    }

    // The syntax error of the code as the wrapper's body, or null. The engine's line is the one
    // to trust; an error at the end of the code it puts past the last line, where the parser's
    // position is the better one.
    function syntaxError(code) {
        try {
            new Function(code);
            return null;
        } catch (error) {
            var result = { errorMessage: awaitsOutsideAsync(code)
                               ? "SyntaxError: await works only inside an async function: " + startHint
                               : String(error) };
            var line = integer(error.line);
            if (line !== undefined) line -= functionLinesAbove;
            var parsed = parserErrorPosition(code);
            var lines = lineCount(code);
            if (parsed && (line === undefined || line < 1 || line > lines || parsed.line === line)) {
                result.errorLine = parsed.line;
                result.errorColumn = parsed.column;
            } else if (line !== undefined && line >= 1 && line <= lines) {
                result.errorLine = line;
            }
            return result;
        }
    }

    return {
        // The legacy flag is for old systems whose engines lack newer syntax; there is no such
        // system here, and the code is not rewritten either way.
        load: function (code, legacy) {
            var source = code === undefined || code === null ? "" : String(code);
            var error = syntaxError(source);
            if (error) return error;
            lastProgram = { lines: lineCount(source) };
            return { code: header + "\n" + source + "\n" + footer };
        },
        clear: function () {
            lastProgram = null;
        },
        originalPositionFor: function (line, column) {
            if (!lastProgram) return {};
            var original = integer(line);
            if (original === undefined) return {};
            original -= linesAbove;
            if (original < 1 || original > lastProgram.lines) return {};
            var result = { line: original };
            if (integer(column) !== undefined) result.column = integer(column);
            return result;
        }
    };
})();
