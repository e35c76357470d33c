// Encode and decode throughput of the robot packet codecs on frames like the ones robots and
// the core exchange: drive and light commands out; acknowledgements and sensor streaming in.
#include "link/protocol/ApiV1Processor.h"
#include "link/protocol/ApiV21Processor.h"
#include "link/protocol/ApiV2Processor.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace {

using kuldar::ApiProcessor;
using kuldar::ApiV1Processor;
using kuldar::ApiV21Processor;
using kuldar::ApiV2Processor;

struct Command {
    uint8_t flags, device, command;
    std::vector<uint8_t> data;
    uint8_t target, source;
};

// Roll, main LED, multi-LED and a sensor mask, as the core sends them.
const std::vector<Command>& commands()
{
    static const std::vector<Command> list = {
        {0x0A, 0x16, 0x07, {0x80, 0x00, 0x5A, 0x00}, 0x12, 0x01},
        {0x0A, 0x1A, 0x0E, {0x00, 0x70, 0xFF, 0x00, 0x00}, 0x11, 0x01},
        {0x0A, 0x1A, 0x1C, {0x00, 0x00, 0x00, 0x3F, 0xFF, 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00}, 0x12, 0x01},
        {0x0A, 0x18, 0x00, {0x00, 0x32, 0x00, 0x00, 0x07, 0xE0, 0x78}, 0x12, 0x01},
    };
    return list;
}

// Sensor values: floats whose bytes often hit the special bytes of version 2 framing.
std::vector<uint8_t> sensorData(std::mt19937& random, std::size_t size)
{
    std::vector<uint8_t> data(size);
    for (auto& b : data) {
        b = static_cast<uint8_t>(random());
    }
    return data;
}

template <typename Codec>
void encodeCommands(benchmark::State& state)
{
    Codec codec;
    std::size_t bytes = 0;
    uint8_t sequence = 0;
    for (auto _ : state) {
        for (const Command& c : commands()) {
            auto frame = codec.encode(c.flags, c.device, c.command, sequence++, c.data, c.target, c.source);
            bytes += frame.size();
            benchmark::DoNotOptimize(frame.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * commands().size()));
}

// Counts what the codec reports, so that no work can be left out.
struct Counter {
    explicit Counter(ApiProcessor& codec)
    {
        data = codec.DataParsed.subscribe([this](ApiProcessor&, const kuldar::DataParsedEventArgs& a) {
            frames++;
            payload += a.data.size();
        });
        failed = codec.APICommandFailed.subscribe([this](ApiProcessor&, const auto&) { frames++; });
    }
    std::size_t frames = 0;
    std::size_t payload = 0;
    kuldar::Event<ApiProcessor, kuldar::DataParsedEventArgs>::Token data;
    kuldar::Event<ApiProcessor, kuldar::APICommandFailedEventArgs>::Token failed;
};

struct Stream {
    std::vector<uint8_t> bytes;
    std::size_t frames = 0;
};

// Version 2 traffic from a robot: per round a 24-byte sensor streaming notification (from
// processor 0x12 to the host) and a plain acknowledgement. With noise, stray bytes sit between
// frames and every tenth frame is cut short.
Stream v2Stream(bool addressed, bool noise)
{
    std::mt19937 random(7);
    Stream stream;
    ApiV21Processor encoder;
    for (int round = 0; round < 500; ++round) {
        const uint8_t seq = static_cast<uint8_t>(round);
        const uint8_t target = addressed ? 0x01 : 0xFF;
        const uint8_t source = addressed ? 0x12 : 0xFF;
        for (const auto& frame : {encoder.encode(0x18, 0x18, 0x02, seq, sensorData(random, 24), target, source),
                                  encoder.encode(0x09, 0x16, 0x07, seq, {0x00}, target, source)}) {
            if (noise && round % 10 == 0) {
                stream.bytes.insert(stream.bytes.end(), frame.begin(), frame.begin() + 4);
            }
            stream.bytes.insert(stream.bytes.end(), frame.begin(), frame.end());
            ++stream.frames;
            if (noise) {
                for (int i = 0; i < 3; ++i) {
                    stream.bytes.push_back(static_cast<uint8_t>(random() % 0x80));
                }
            }
        }
    }
    return stream;
}

template <typename Codec>
void decodeV2(benchmark::State& state, bool addressed, bool noise)
{
    const Stream stream = v2Stream(addressed, noise);
    Codec codec;
    Counter counter(codec);
    for (auto _ : state) {
        codec.feed(stream.bytes);
    }
    benchmark::DoNotOptimize(counter.payload);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.bytes.size()));
    state.SetItemsProcessed(static_cast<int64_t>(counter.frames));
}

// Version 1 traffic: per round a 28-byte sensor streaming message and the response to a
// pending roll command; with noise, stray bytes and checksum-broken frames in between.
Stream v1Stream(bool noise)
{
    std::mt19937 random(11);
    Stream stream;
    auto append = [&](std::vector<uint8_t> frame) {
        frame.push_back(static_cast<uint8_t>(~std::accumulate(frame.begin() + 2, frame.end(), 0)));
        stream.bytes.insert(stream.bytes.end(), frame.begin(), frame.end());
        ++stream.frames;
    };
    for (int round = 0; round < 256; ++round) {
        std::vector<uint8_t> message = {0xFF, 0xFE, 0x03, 0x00, 29};
        const auto values = sensorData(random, 28);
        message.insert(message.end(), values.begin(), values.end());
        append(message);
        append({0xFF, 0xFF, 0x00, static_cast<uint8_t>(round), 0x01});
        if (noise) {
            stream.bytes.insert(stream.bytes.end(), {0x12, 0x00, 0xFF, 0x34, 0xFF, 0xFF, 0x00, 0x40, 0x02, 0x55, 0x66});
        }
    }
    return stream;
}

void decodeV1(benchmark::State& state, bool noise)
{
    const Stream stream = v1Stream(noise);
    ApiV1Processor codec;
    Counter counter(codec);
    for (auto _ : state) {
        state.PauseTiming();
        for (int s = 0; s < 256; ++s) {
            codec.encode(0x0A, 0x02, 0x30, static_cast<uint8_t>(s), {}, 0xFF, 0xFF);
        }
        state.ResumeTiming();
        codec.feed(stream.bytes);
    }
    benchmark::DoNotOptimize(counter.payload);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.bytes.size()));
    state.SetItemsProcessed(static_cast<int64_t>(counter.frames));
}

void BM_V1_Encode(benchmark::State& state) { encodeCommands<ApiV1Processor>(state); }
void BM_V2_Encode(benchmark::State& state) { encodeCommands<ApiV2Processor>(state); }
void BM_V21_Encode(benchmark::State& state) { encodeCommands<ApiV21Processor>(state); }
void BM_V1_Decode(benchmark::State& state) { decodeV1(state, false); }
void BM_V1_DecodeNoisy(benchmark::State& state) { decodeV1(state, true); }
void BM_V2_Decode(benchmark::State& state) { decodeV2<ApiV2Processor>(state, false, false); }
void BM_V2_DecodeEscapesAndNoise(benchmark::State& state) { decodeV2<ApiV2Processor>(state, false, true); }
void BM_V21_DecodeAddressed(benchmark::State& state) { decodeV2<ApiV21Processor>(state, true, false); }
void BM_V21_DecodeEscapesAndNoise(benchmark::State& state) { decodeV2<ApiV21Processor>(state, true, true); }

BENCHMARK(BM_V1_Encode);
BENCHMARK(BM_V2_Encode);
BENCHMARK(BM_V21_Encode);
BENCHMARK(BM_V1_Decode);
BENCHMARK(BM_V1_DecodeNoisy);
BENCHMARK(BM_V2_Decode);
BENCHMARK(BM_V2_DecodeEscapesAndNoise);
BENCHMARK(BM_V21_DecodeAddressed);
BENCHMARK(BM_V21_DecodeEscapesAndNoise);

}  // namespace

BENCHMARK_MAIN();
