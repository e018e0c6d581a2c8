// The terminal host's key decoder fed as the host reads its input, 256 bytes
// at a time: typed keys, and a paste of parameter bytes that never finishes
// its escape sequence.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/hosts/terminal/key_decoder.h"

namespace {

constexpr size_t kReadBytes = 256;

size_t DecodeInReads(std::string_view input) {
  platform::terminal::KeyDecoder decoder;
  size_t keys = 0;
  for (size_t at = 0; at < input.size(); at += kReadBytes) {
    keys += platform::terminal::DecodeKeys(decoder, input.substr(at, std::min(kReadBytes, input.size() - at))).size();
  }
  return keys + platform::terminal::FlushKeys(decoder).size();
}

void BM_TypedKeys(benchmark::State& state) {
  std::string input;
  while (input.size() < static_cast<size_t>(state.range(0))) input += "3/4+1,5\x1b[A\x1b[1;2C\xc3\xa4\r";
  for (auto _ : state) benchmark::DoNotOptimize(DecodeInReads(input));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TypedKeys)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_UnfinishedSequence(benchmark::State& state) {
  const std::string input = "\x1b[" + std::string(static_cast<size_t>(state.range(0)), '1');
  for (auto _ : state) benchmark::DoNotOptimize(DecodeInReads(input));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_UnfinishedSequence)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
