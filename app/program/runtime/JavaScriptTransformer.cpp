#include "app/program/runtime/JavaScriptTransformer.h"

#include "app/platform/Resources.h"
#include "app/program/runtime/JavaScriptRun.h"
#include "app/program/runtime/JscSupport.h"
#include "link/platform/MainQueue.h"

#include <JavaScriptCore/JavaScript.h>

#include <QFile>
#include <QThread>
#include <QThreadPool>
#include <QVariantMap>

// The engine exports a collection done at once, on the calling thread, without declaring it in its
// public headers (JSGarbageCollect only hastens the collector's timer).
extern "C" JS_EXPORT void JSSynchronousGarbageCollectForDebugging(JSContextRef context);

#include <atomic>
#include <cmath>
#include <mutex>

namespace kuldar {

namespace {

std::int64_t integerOr(const QVariant& value, std::int64_t fallback)
{
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!value.isValid() || !isNumber || !std::isfinite(number) || std::fabs(number) >= 1.0e15) return fallback;
    return static_cast<std::int64_t>(number);
}

// The engine compiles a function at its first call and optimises it after a few: the warm-up
// transforms its program this many times.
constexpr int warmUpRounds = 10;

// Lines, moves, checks, loops and functions, as programs have them.
const char* const warmUpProgram = R"(async function startProgram() {
  setMainLed({ r: 255, g: 0, b: 0 });
  await roll(90, 60, 0.5);
  for (let i = 0; i < 3; i++) {
    if (getLocation() !== null && getLocation().x > 10) { stopRoll(); } else { await delay(0.1); }
  }
  const speeds = [40, 60].map((speed) => speed * 2);
  await spin(360, 1);
  await speak(`speed ${speeds[0]}`, true);
  while (getHeading() < 180) { await setHeading(getHeading() + 45); }
}
async function onCollision() { stopRoll(); }
registerEvent(EventType.onCollision, onCollision);
)";

}  // namespace

struct JavaScriptTransformer::Engine {
    JSGlobalContextRef context = nullptr;
    // Why the script cannot run; empty when it loaded.
    QString problem;
    // Loads asked for so far; a warm-up goes only before the first, and a load waits for it.
    std::atomic<int> loads{0};
    std::mutex transforming;

    ~Engine()
    {
        if (context) JSGlobalContextRelease(context);
    }

    // Calls a function of the global Transformer; every exception is ignored.
    QVariantMap callTransformer(const char* name, const std::vector<JSValueRef>& arguments) const
    {
        JSValueRef transformer = jsc::property(context, jsc::globalObject(context), "Transformer");
        JSValueRef result = nullptr;
        if (jsc::call(context, jsc::property(context, transformer, name), transformer, arguments, &result)) return {};
        return result ? jsc::toVariant(context, result).toMap() : QVariantMap();
    }
};

JavaScriptTransformer& JavaScriptTransformer::sharedInstance()
{
    static JavaScriptTransformer transformer(defaultScriptPath());
    return transformer;
}

QString JavaScriptTransformer::defaultScriptPath()
{
    return Resources::path(QStringLiteral("vm/transformer.bundle.js"));
}

JavaScriptTransformer::JavaScriptTransformer(const QString& scriptPath) : engine_(std::make_shared<Engine>())
{
    JavaScriptRun::prepareEngine();
    engine_->context = JSGlobalContextCreate(nullptr);
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly)) {
        engine_->problem = QStringLiteral("The program transformer %1 could not be read: %2").arg(scriptPath, file.errorString());
        return;
    }
    const auto exception = jsc::evaluate(engine_->context, QString::fromUtf8(file.readAll()), QString());
    if (exception) {
        engine_->problem = QStringLiteral("The program transformer %1 failed to load: %2").arg(scriptPath, exception->text);
    } else if (!JSValueIsObject(engine_->context, jsc::property(engine_->context, jsc::globalObject(engine_->context), "Transformer"))) {
        engine_->problem = QStringLiteral("The program transformer %1 does not define Transformer.").arg(scriptPath);
    }
}

JavaScriptTransformer::~JavaScriptTransformer() = default;

void JavaScriptTransformer::warmUp()
{
    if (!engine_->problem.isEmpty()) return;
    QThreadPool::globalInstance()->start(
        [engine = engine_] {
            const std::lock_guard<std::mutex> transforming(engine->transforming);
            if (engine->loads.load() > 0) return;
            JSContextRef context = engine->context;
            const jsc::String program(QString::fromUtf8(warmUpProgram));
            for (int round = 0; round < warmUpRounds; ++round)
                engine->callTransformer("load", {JSValueMakeString(context, program.get()), JSValueMakeBoolean(context, legacyFlag)});
            engine->callTransformer("clear", {});
            // What the rounds left is collected here, while the application is still starting:
            // left to the collector's timer, it came back seconds later, on the main run loop,
            // as a full collection on three threads in an idle application.
            JSSynchronousGarbageCollectForDebugging(context);
        },
        QThread::LowPriority);
}

void JavaScriptTransformer::load(const QString& code, Completion completion)
{
    ++engine_->loads;
    QThreadPool::globalInstance()->start(
        [engine = engine_, code, completion = std::move(completion)] {
            QVariantMap result;
            if (engine->problem.isEmpty()) {
                const std::lock_guard<std::mutex> transforming(engine->transforming);
                JSContextRef context = engine->context;
                result = engine->callTransformer("load", {JSValueMakeString(context, jsc::String(code).get()),
                                                          JSValueMakeBoolean(context, legacyFlag)});
            } else {
                result = {{QStringLiteral("errorMessage"), engine->problem}};
            }
            MainQueue::shared().post([result, completion] {
                if (result.contains(QStringLiteral("code"))) {
                    completion(result.value(QStringLiteral("code")).toString(), std::nullopt, -1, -1);
                    return;
                }
                const QVariant message = result.value(QStringLiteral("errorMessage"));
                completion(std::nullopt, message.isValid() ? std::optional<QString>(message.toString()) : std::nullopt,
                           integerOr(result.value(QStringLiteral("errorLine")), -1),
                           integerOr(result.value(QStringLiteral("errorColumn")), -1));
            });
        },
        QThread::HighPriority);
}

void JavaScriptTransformer::clear()
{
    if (engine_->problem.isEmpty()) engine_->callTransformer("clear", {});
}

std::array<std::int64_t, 2> JavaScriptTransformer::originalPositionFor(std::int64_t line, std::int64_t column)
{
    if (!engine_->problem.isEmpty()) return {-1, -1};
    JSContextRef context = engine_->context;
    const QVariantMap position = engine_->callTransformer(
        "originalPositionFor", {JSValueMakeNumber(context, double(line)), JSValueMakeNumber(context, double(column))});
    return {integerOr(position.value(QStringLiteral("line")), -1), integerOr(position.value(QStringLiteral("column")), -1)};
}

}  // namespace kuldar
