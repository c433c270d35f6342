/*
 * Measures how long parsing a large generated stylesheet takes. The benchmark builds the text
 * once, before the timed loop, and then parses that same text from its beginning in each
 * iteration.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "qelt2/zss/parser/stylesheet.h"

namespace {

// A sheet of about 3,000 lines in the style of the application's own: variables, nested
// rules with states, shorthands, colours, gradients and keyframes.
std::string three_thousand_line_sheet() {
  std::string sheet = ":root {\n";
  for (int i = 0; i < 100; ++i) sheet += "  --color-" + std::to_string(i) + ": #1f2937;\n";
  sheet += "}\n";
  std::size_t lines = 102;
  // The header took 102 lines (the :root line, 100 variables, the closing brace) and each pass
  // adds 14, so 207 passes end exactly at 3000. Change the step along with the text below, or the
  // count drifts from the real length.
  for (int i = 0; lines < 3000; ++i, lines += 14) {
    const std::string n = std::to_string(i);
    sheet += ".card-" + n + " {\n"
             "  padding: 4px 8px;\n"
             "  margin: 2px auto 4px;\n"
             "  border: 1px solid var(--color-" + std::to_string(i % 100) + ");\n"
             "  border-radius: 6px;\n"
             "  background: linear-gradient(180deg, rgba(255, 255, 255, 0.9) 0%, #f3f4f6 100%);\n"
             "  color: darken(#336699, 0.2);\n"
             "  transition: background 150ms ease-in-out;\n"
             "  &:hover { background: lighten(#3b82f6, 0.1); }\n"
             "  > Text { font-size: 14px; color: white; }\n"
             "  /* a comment */\n"
             "}\n"
             "Button.primary-" + n + ":pressed, Row .x-" + n + " { opacity: 0.85; width: 50%; }\n"
             "@keyframes pulse-" + n + " { from { opacity: 1; } 50% { opacity: 0.5; } to { opacity: 1; } }\n";
  }
  return sheet;
}

void BM_ParseStyleSheet3000Lines(benchmark::State& state) {
  const std::string text = three_thousand_line_sheet();
  for (auto _ : state) {
    // A new cursor per iteration, so no pass depends on where the previous one stopped.
    qelt2::zss::ParseCursor cursor{text};
    benchmark::DoNotOptimize(qelt2::zss::parse_stylesheet(cursor));
  }
}
BENCHMARK(BM_ParseStyleSheet3000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
