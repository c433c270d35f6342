#pragma once

// One line of a list held by a signal, shared by every copy of the list, so that a change of the
// list copies no line's text; lines compare by what they hold, never by pointer.

#include <memory>
#include <utility>
#include <vector>

namespace orvel_nuv::models {

template <class T>
struct SharedLine {
  std::shared_ptr<const T> line;

  const T& operator*() const { return *line; }
  const T* operator->() const { return line.get(); }
  bool operator==(const SharedLine& other) const { return line == other.line || *line == *other.line; }
};

template <class T>
SharedLine<T> share_line(T value) {
  return {std::make_shared<const T>(std::move(value))};
}

template <class T>
std::vector<SharedLine<T>> share_lines(std::vector<T> values) {
  std::vector<SharedLine<T>> lines;
  lines.reserve(values.size());
  for (T& value : values) lines.push_back(share_line(std::move(value)));
  return lines;
}

}  // namespace orvel_nuv::models
