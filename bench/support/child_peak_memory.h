#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace bench {

struct ChildPeak {
  // How far the resident size rose during the measured run, in bytes.
  double growth_bytes = 0;
  // What the measured run returned (the size of what it made, say).
  std::size_t result = 0;
};

// Runs `work` twice in a forked child, so that no earlier benchmark's memory counts: once to
// bring its code in, then, with the freed heap handed back and the peak reset, once measured.
// None when the child could not run or report.
std::optional<ChildPeak> peak_in_child(const std::function<std::size_t()>& work);

}  // namespace bench
