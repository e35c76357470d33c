// What one camera frame costs the QR reader's worker: 1280 x 720, a code in the middle or none.
#include "app/programs/qrcode/QRCodeDecoder.h"
#include "tests/app/programs/qrcode/QRCodeImages.h"

#include <benchmark/benchmark.h>

namespace {

void decodeFrameWithCode(benchmark::State& state) {
    const QImage frame = kuldar::test::frameWith(kuldar::test::codeImage(QStringLiteral("https://www.example.org/remixes/7-square-dance")));
    for (auto _ : state) benchmark::DoNotOptimize(kuldar::QRCodeDecoder::decode(frame));
}
BENCHMARK(decodeFrameWithCode)->Unit(benchmark::kMillisecond);

void decodeFrameWithoutCode(benchmark::State& state) {
    const QImage frame = kuldar::test::frameWith(QImage());
    for (auto _ : state) benchmark::DoNotOptimize(kuldar::QRCodeDecoder::decode(frame));
}
BENCHMARK(decodeFrameWithoutCode)->Unit(benchmark::kMillisecond);

}  // namespace
