#pragma once

// Helpers over the JavaScript engine's C API shared by the runtime's units. Only the runtime's
// .cpp files include this. Every function must be called with the context's engine free to use
// on the calling thread (the engine's own lock serialises threads).
#include "app/program/runtime/JavaScriptException.h"
#include "app/program/runtime/JscTypes.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace kuldar::jsc {

// An engine string made from a QString, released with this object.
class String {
public:
    explicit String(const QString& text);
    ~String();
    String(const String&) = delete;
    String& operator=(const String&) = delete;
    JSStringRef get() const { return string_; }

private:
    JSStringRef string_;
};

QString toQString(JSStringRef string);
// The value's string conversion; empty when the conversion itself raises.
QString toQString(JSContextRef context, JSValueRef value);
// NaN when the conversion raises.
double toNumber(JSContextRef context, JSValueRef value);
bool isFunction(JSContextRef context, JSValueRef value);

// Plain data both ways: objects become QVariantMap, arrays QVariantList, numbers double,
// strings QString, booleans bool; null and undefined an invalid QVariant (and back: null).
QVariant toVariant(JSContextRef context, JSValueRef value);
JSValueRef fromVariant(JSContextRef context, const QVariant& value);

// Member of an object value; undefined when the value is no object or reading raises.
JSValueRef property(JSContextRef context, JSValueRef object, const char* name);
void setProperty(JSContextRef context, JSObjectRef object, const char* name, JSValueRef value);
JSObjectRef globalObject(JSContextRef context);

// Evaluates a script; the source URL is left out when empty. On an exception, returns none and
// describes it.
std::optional<JavaScriptException> evaluate(JSContextRef context, const QString& script, const QString& sourceUrl);
// Calls a function value with `self` as its `this` (undefined when null); a value that is no
// function is not called. On an exception, returns none and describes it.
std::optional<JavaScriptException> call(JSContextRef context, JSValueRef function, JSValueRef self,
                                        const std::vector<JSValueRef>& arguments, JSValueRef* result = nullptr);
// Reads what the runtime needs of an exception value, on the thread that caught it.
JavaScriptException describe(JSContextRef context, JSValueRef exception);

// A native function for a script: the body gets the arguments and may set *exception to raise.
using NativeFunction = std::function<JSValueRef(JSContextRef context, const std::vector<JSValueRef>& arguments,
                                                JSValueRef* exception)>;
// A callable object that owns its body; the body goes when the engine collects the object.
JSObjectRef makeFunction(JSContextRef context, NativeFunction body);
// A plain object with the given functions as members.
JSObjectRef makeObject(JSContextRef context, const std::vector<std::pair<const char*, NativeFunction>>& functions);

}  // namespace kuldar::jsc
