// A full A4 page of print, laid out from the printer's byte stream and
// written as PDF: what one print costs at the end of its job.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/printer/pdf_pages.h"

namespace {

// 64 lines of 110 characters in condensed print, with box characters, umlauts
// and a raised exponent in every line, as the needle printer gets them.
std::string FullPage() {
  std::string bytes = "\x1bU1\x0f\r\n";
  for (int line = 0; line < 64; ++line) {
    bytes += std::string(30, ' ') + "\xba x = \xb3 -1/3 \xb3 + s \xf9 \xb3 2 \xb3 Abstand d = 0.408 \x84\x94\x81\xe1 t";
    bytes += std::string("\x1bS\0", 3) + "2\x1bT";
    bytes += " \xe0 = 50.768\xf8 \xcd\xcd\xcd\xcd\xcd\xcd\xcb\xcd\xcd\xcd\xcd\xcd\xcd\r\n";
  }
  return bytes + "\x12\x1bU\x04\r\n\r\n\r\n";
}

void BM_LayOutFullPage(benchmark::State& state) {
  const std::string bytes = FullPage();
  for (auto _ : state) benchmark::DoNotOptimize(platform::LayOutPrintJob(bytes, platform::PrinterModel::Needle));
}
BENCHMARK(BM_LayOutFullPage)->Unit(benchmark::kMillisecond);

void BM_FullPageToPdf(benchmark::State& state) {
  const std::string bytes = FullPage();
  std::string pdf;
  std::string error;
  for (auto _ : state) {
    const std::vector<platform::PrintedPage> pages = platform::LayOutPrintJob(bytes, platform::PrinterModel::Needle);
    if (!platform::WritePdfDocument(pages, "", pdf, error)) state.SkipWithError(error.c_str());
  }
  state.counters["pdf_bytes"] = static_cast<double>(pdf.size());
}
BENCHMARK(BM_FullPageToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
