#pragma once

// What a widget that only reports its value builds its next report on: the value it reported
// last, until the next update brings the page's value, which then wins. Two activations before
// the page answers so build on each other instead of both starting from the old value.

#include <optional>
#include <utility>

namespace qelt2::widgets {

template <class T>
class ReportedValue {
 public:
  const T& current(const T& given) const { return last_ ? *last_ : given; }
  void report(T value) { last_ = std::move(value); }
  void reset() { last_.reset(); }

 private:
  std::optional<T> last_;
};

}  // namespace qelt2::widgets
