// The editor page is a web page: whatever it posts reaches EditorPageMessages, and a page that
// misbehaves (or a script injected into it) may post anything. Each input is one message,
// ["name", arguments...], carried out against a bridge that records nothing and without robot,
// audio player, analytics or configuration: no message crashes, and none reaches a service that
// is not there.
#include "app/content/records/ProgramFileModel.h"
#include "app/program/editor/AppBridge.h"
#include "app/program/editor/EditorPageMessages.h"
#include "fuzz/RecordsFuzz.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

using namespace kuldar;

namespace {

class SilentBridge : public AppBridge {
public:
    void programLoaded() override {}
    void programLoadError(qint64) override {}
    void saveProgram(const std::shared_ptr<ProgramFileModel>& programFile) override {
        fuzz::check(programFile != nullptr, "a saved program is a program file");
    }
    void onRequestedCode(const QString&) override {}
    void openURL(const QUrl&, const QString&) override { fuzz::check(false, "no address is made without a configuration"); }
    void setToolbarEnabled(bool) override {}
};

EditorPageMessages& messages() {
    static EditorPageMessages shared(std::make_shared<SilentBridge>(), EditorBridgeServices{});
    return shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    QJsonArray message = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).array();
    if (message.isEmpty()) return 0;
    const QString name = message.takeAt(0).toString();
    // The clipboard is the desktop's, not a reader of the page's input.
    if (name == QLatin1String("setClipboard")) return 0;
    messages().handle(name, message);
    // What the page keeps lives for the process; each input starts from the first start's.
    EditorPageMessages::persistedData() = QJsonObject{{QStringLiteral("bool"), true}};
    return 0;
}
