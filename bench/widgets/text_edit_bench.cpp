#include <benchmark/benchmark.h>

#include <string>

#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/text_edit/multiline_edit.h"

namespace {

using qelt2::widgets::text_edit::MultilineTextEdit;
using qelt2::widgets::testing::WidgetHarness;

std::string log_line(int n) {
  std::string line = "12:00:" + std::to_string(n % 60) + " TX 01 03 00 00 00 0A C5 CD RX ";
  while (line.size() < 120) line += "AB ";
  line.resize(120);
  return line;
}

MultilineTextEdit exchange_log(const std::string& text) {
  return MultilineTextEdit(text).with_rows(6).with_read_only(true).with_line_numbers(true).with_wrap(true);
}

// The device panel's exchange log: 1000 wrapped lines at 600 px, then one line more per
// frame. Must stay within a 16 ms frame: only the new line is wrapped.
void BM_ExchangeLogAppend(benchmark::State& state) {
  WidgetHarness h({.viewport = {600, 136}});
  std::string log;
  for (int i = 0; i < 1000; ++i) log += log_line(i) + "\n";
  const std::string longer = log + log_line(1000);
  const auto id = h.mount(exchange_log(log));
  h.frame();
  bool append = true;
  for (auto _ : state) {
    h.tree.reconcile(id, exchange_log(append ? longer : log));
    h.frame();
    append = !append;
  }
  state.counters["rows"] = static_cast<double>(h.element<qelt2::widgets::text_edit::MultilineTextEditElement>(id).row_count());
}
BENCHMARK(BM_ExchangeLogAppend)->Unit(benchmark::kMillisecond);

}  // namespace
