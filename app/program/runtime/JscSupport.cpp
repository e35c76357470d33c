/*
 * Carries values, calls and errors between Qt code and JavaScriptCore. Script values become
 * QVariant trees by recursion through toVariantAt, and fromVariant builds script values the other
 * way. Native functions travel as objects whose private data is a heap-allocated body:
 * makeFunction allocates it, callNative runs it and finalizeNative deletes it. evaluate and call
 * gather an exception from the engine and turn it into plain data through describe, so a caller
 * handles no engine value to report an error. Engine strings obtained by a create or copy call are
 * released here, either by String or by hand.
 */
#include "app/program/runtime/JscSupport.h"

#include <JavaScriptCore/JavaScript.h>

#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace kuldar::jsc {

namespace {

// The class of the callable objects that carry a native body.
JSValueRef callNative(JSContextRef context, JSObjectRef function, JSObjectRef, size_t count, const JSValueRef arguments[],
                      JSValueRef* exception)
{
    // The private data is the body that makeFunction allocated; the object still owns it, so it is
    // only borrowed for this call.
    auto* body = static_cast<NativeFunction*>(JSObjectGetPrivate(function));
    if (!body) return JSValueMakeUndefined(context);
    const std::vector<JSValueRef> list(arguments, arguments + count);
    JSValueRef result = (*body)(context, list, exception);
    // A body may return null, for example after it has set *exception; the script then gets
    // undefined.
    return result ? result : JSValueMakeUndefined(context);
}

void finalizeNative(JSObjectRef function)
{
    // This is the one place a body is freed. It runs during garbage collection, so whatever the
    // body captured must not call into the engine from its destructor.
    delete static_cast<NativeFunction*>(JSObjectGetPrivate(function));
}

JSClassRef nativeFunctionClass()
{
    // A function-local static is initialised once even when threads race for it. The class is
    // shared by every native function and kept for the life of the process.
    static const JSClassRef functionClass = [] {
        JSClassDefinition definition = kJSClassDefinitionEmpty;
        definition.className = "NativeFunction";
        definition.callAsFunction = callNative;
        definition.finalize = finalizeNative;
        return JSClassCreate(&definition);
    }();
    return functionClass;
}

// Deeper than this, a value (a cycle, most likely) converts to nothing.
constexpr int maximumDepth = 64;

// Declared ahead because the conversion is mutually recursive: the two container helpers call it
// for each member, and it calls them for nested containers.
QVariant toVariantAt(JSContextRef context, JSValueRef value, int depth);

QVariantMap objectToMap(JSContextRef context, JSObjectRef object, int depth)
{
    QVariantMap map;
    JSPropertyNameArrayRef names = JSObjectCopyPropertyNames(context, object);
    const size_t count = JSPropertyNameArrayGetCount(names);
    for (size_t i = 0; i < count; ++i) {
        // The name belongs to the array, so it is not released here; releasing the array itself
        // below is required, because a copy call returned it.
        JSStringRef name = JSPropertyNameArrayGetNameAtIndex(names, i);
        JSValueRef member = JSObjectGetProperty(context, object, name, nullptr);
        // A member that converts to nothing, such as a function, keeps its key with an invalid
        // QVariant.
        map.insert(toQString(name), toVariantAt(context, member, depth + 1));
    }
    JSPropertyNameArrayRelease(names);
    return map;
}

QVariantList arrayToList(JSContextRef context, JSObjectRef array, int depth)
{
    QVariantList list;
    const double length = toNumber(context, property(context, array, "length"));
    // The bounds come before the cast, since casting NaN or a value out of range to unsigned is
    // undefined. A length of 4294967295 from a sparse array is cut to 10000000.
    const auto count = std::isfinite(length) && length > 0 ? static_cast<unsigned>(std::min(length, 1.0e7)) : 0u;
    for (unsigned i = 0; i < count; ++i) {
        // Holes are appended as invalid entries, so list positions match the array's indexes.
        list.append(toVariantAt(context, JSObjectGetPropertyAtIndex(context, array, i, nullptr), depth + 1));
    }
    return list;
}

QVariant toVariantAt(JSContextRef context, JSValueRef value, int depth)
{
    // The outermost value has depth 0 and depth 64 is the last one converted. For an object whose
    // member "self" is itself, that gives 65 nested maps, the innermost with an invalid "self".
    if (!value || depth > maximumDepth) return {};
    switch (JSValueGetType(context, value)) {
    case kJSTypeUndefined:
    case kJSTypeNull:
        return {};
    case kJSTypeBoolean:
        return JSValueToBoolean(context, value);
    case kJSTypeNumber:
        return toNumber(context, value);
    case kJSTypeString:
        return toQString(context, value);
    case kJSTypeObject: {
        JSObjectRef object = JSValueToObject(context, value, nullptr);
        // Arrays are objects to the engine too, so they must be picked out before the general
        // case, which would turn them into maps keyed by "0", "1" and so on.
        if (JSValueIsArray(context, value)) return arrayToList(context, object, depth);
        if (JSObjectIsFunction(context, object)) return {};
        return objectToMap(context, object, depth);
    }
    default:
        return {};
    }
}

}  // namespace

String::String(const QString& text)
{
    // Both types hold one UTF-16 unit; the casts between them here and in toQString rely on the
    // equal size.
    static_assert(sizeof(JSChar) == sizeof(QChar));
    string_ = JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(text.utf16()), static_cast<size_t>(text.size()));
}

String::~String()
{
    JSStringRelease(string_);
}

QString toQString(JSStringRef string)
{
    if (!string) return {};
    // The length is given explicitly, so text with embedded null characters survives. The QString
    // copies the characters and does not depend on the engine string afterwards.
    return QString(reinterpret_cast<const QChar*>(JSStringGetCharactersPtr(string)),
                   static_cast<qsizetype>(JSStringGetLength(string)));
}

QString toQString(JSContextRef context, JSValueRef value)
{
    if (!value) return {};
    // Converting an object can run the script's own toString, which may raise; the engine then
    // hands back null.
    JSStringRef string = JSValueToStringCopy(context, value, nullptr);
    if (!string) return {};
    QString text = toQString(string);
    JSStringRelease(string);
    return text;
}

double toNumber(JSContextRef context, JSValueRef value)
{
    if (!value) return std::nan("");
    JSValueRef exception = nullptr;
    const double number = JSValueToNumber(context, value, &exception);
    return exception ? std::nan("") : number;
}

bool isFunction(JSContextRef context, JSValueRef value)
{
    if (!value || !JSValueIsObject(context, value)) return false;
    // The engine's test takes an object, hence the check above. Converting a value that already is
    // an object just gives the same object.
    return JSObjectIsFunction(context, JSValueToObject(context, value, nullptr));
}

QVariant toVariant(JSContextRef context, JSValueRef value)
{
    return toVariantAt(context, value, 0);
}

JSValueRef fromVariant(JSContextRef context, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return JSValueMakeNull(context);
    // Booleans and strings need their own cases: the numeric attempt in the default case would
    // turn true into 1 and the text "12" into the number 12.
    case QMetaType::Bool:
        return JSValueMakeBoolean(context, value.toBool());
    case QMetaType::QString:
        // The temporary String lives until the end of the full expression, so its handle stays
        // valid during the call.
        return JSValueMakeString(context, String(value.toString()).get());
    case QMetaType::QVariantMap: {
        JSObjectRef object = JSObjectMake(context, nullptr, nullptr);
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            JSObjectSetProperty(context, object, String(it.key()).get(), fromVariant(context, it.value()),
                                kJSPropertyAttributeNone, nullptr);
        }
        return object;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        std::vector<JSValueRef> elements;
        for (const QVariant& element : value.toList()) elements.push_back(fromVariant(context, element));
        return JSObjectMakeArray(context, elements.size(), elements.data(), nullptr);
    }
    default:
        bool isNumber = false;
        // Integer and floating types all arrive as a double, so whole numbers beyond 2^53 may lose
        // precision. What is not numeric falls back to its text, which is empty for a type without
        // one.
        const double number = value.toDouble(&isNumber);
        if (isNumber) return JSValueMakeNumber(context, number);
        return JSValueMakeString(context, String(value.toString()).get());
    }
}

JSValueRef property(JSContextRef context, JSValueRef object, const char* name)
{
    // Giving undefined instead of failing lets lookups be nested, as makeFunction does for
    // Function.prototype, without a check at each step.
    if (!object || !JSValueIsObject(context, object)) return JSValueMakeUndefined(context);
    JSStringRef key = JSStringCreateWithUTF8CString(name);
    JSValueRef exception = nullptr;
    JSValueRef member = JSObjectGetProperty(context, JSValueToObject(context, object, nullptr), key, &exception);
    JSStringRelease(key);
    return exception || !member ? JSValueMakeUndefined(context) : member;
}

void setProperty(JSContextRef context, JSObjectRef object, const char* name, JSValueRef value)
{
    JSStringRef key = JSStringCreateWithUTF8CString(name);
    // No exception slot is passed, so an assignment that raises goes unreported to the caller.
    JSObjectSetProperty(context, object, key, value, kJSPropertyAttributeNone, nullptr);
    JSStringRelease(key);
}

JSObjectRef globalObject(JSContextRef context)
{
    return JSContextGetGlobalObject(context);
}

std::optional<JavaScriptException> evaluate(JSContextRef context, const QString& script, const QString& sourceUrl)
{
    const String source(script);
    // Held outside the condition so that the engine string outlives the evaluation; String cannot
    // be copied, so it is built in place.
    std::optional<String> url;
    if (!sourceUrl.isEmpty()) url.emplace(sourceUrl);
    JSValueRef exception = nullptr;
    JSEvaluateScript(context, source.get(), nullptr, url ? url->get() : nullptr, 1, &exception);
    if (exception) return describe(context, exception);
    return std::nullopt;
}

std::optional<JavaScriptException> call(JSContextRef context, JSValueRef function, JSValueRef self,
                                        const std::vector<JSValueRef>& arguments, JSValueRef* result)
{
    // A caller cannot tell this from a successful call by the return value, and *result is left
    // untouched, so it should be initialised beforehand.
    if (!isFunction(context, function)) return std::nullopt;
    JSObjectRef thisObject = self && JSValueIsObject(context, self) ? JSValueToObject(context, self, nullptr) : nullptr;
    JSValueRef exception = nullptr;
    JSValueRef value = JSObjectCallAsFunction(context, JSValueToObject(context, function, nullptr), thisObject,
                                              arguments.size(), arguments.data(), &exception);
    // Written before the exception is looked at; after a raise the engine's result is null, and so
    // is *result.
    if (result) *result = value;
    if (exception) return describe(context, exception);
    return std::nullopt;
}

JavaScriptException describe(JSContextRef context, JSValueRef exception)
{
    JavaScriptException described;
    described.text = toQString(context, exception);
    // A script can throw anything. For throw "stop" the text is "stop" and the other fields keep
    // their defaults.
    if (!JSValueIsObject(context, exception)) return described;
    const auto integer = [&](const char* name) -> std::int64_t {
        const double number = toNumber(context, property(context, exception, name));
        // A missing member reads as undefined, becomes NaN and ends as -1. The bound keeps the
        // cast defined, and below 1e15 a double still holds whole numbers exactly.
        return std::isfinite(number) && std::fabs(number) < 1.0e15 ? static_cast<std::int64_t>(number) : -1;
    };
    const auto text = [&](const char* name) {
        JSValueRef member = property(context, exception, name);
        // Without this check a missing member would come out as the text "undefined".
        return JSValueIsUndefined(context, member) ? QString() : toQString(context, member);
    };
    described.sourceUrl = text("sourceURL");
    described.line = integer("line");
    described.column = integer("column");
    described.stack = text("stack");
    return described;
}

JSObjectRef makeFunction(JSContextRef context, NativeFunction body)
{
    // Ownership of the new body passes to the engine object, which frees it through
    // finalizeNative.
    JSObjectRef function = JSObjectMake(context, nativeFunctionClass(), new NativeFunction(std::move(body)));
    // Scripts call native functions like their own ones too: f.apply(self, args), f.call(...).
    const JSValueRef functionPrototype = property(context, property(context, globalObject(context), "Function"), "prototype");
    // If a script has replaced Function so that no prototype object is found, the function keeps
    // its default prototype and can still be called.
    if (JSValueIsObject(context, functionPrototype)) JSObjectSetPrototype(context, function, functionPrototype);
    return function;
}

JSObjectRef makeObject(JSContextRef context, const std::vector<std::pair<const char*, NativeFunction>>& functions)
{
    JSObjectRef object = JSObjectMake(context, nullptr, nullptr);
    // Each function gets its own copy of the body, so the list may go away once this returns.
    for (const auto& [name, body] : functions) setProperty(context, object, name, makeFunction(context, body));
    return object;
}

}  // namespace kuldar::jsc
