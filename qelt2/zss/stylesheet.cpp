/*
 * Stores variables and keyframes under their names, a repeated name replacing the earlier entry.
 */
#include "qelt2/zss/stylesheet.h"

#include <utility>

namespace qelt2::zss {

void StyleSheet::set_variable(std::string name, StyleValue value) {
  variables.insert_or_assign(std::move(name), std::move(value));
}

void StyleSheet::add_keyframes(Keyframes animation) {
  // Copied because `animation`, which holds the name, is itself moved into the map.
  std::string name = animation.name;
  keyframes.insert_or_assign(std::move(name), std::move(animation));
}

}  // namespace qelt2::zss
