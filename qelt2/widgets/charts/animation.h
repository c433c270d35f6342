#pragma once

// The moving values of a pie chart: the entry sweep, each slice's fade in and out, the hover
// emphasis and the tooltip's fade.

#include <cstddef>
#include <optional>
#include <vector>

namespace qelt2::widgets::charts {

struct PieAnimation {
  // Progress and its eased value stay 1 unless the entry animation runs.
  float intro_progress = 1;
  float intro_eased = 1;
  float intro_duration = 0.8f;  // seconds
  bool intro_started = false;
  float fade_speed = 6;  // per second
  std::vector<float> visibility;
  std::vector<float> highlight;
  float tooltip_opacity = 0;

  // Keeps the entries by index; new slices start fully shown and without emphasis.
  void resize(std::size_t count);
  // The sweep starts from closed, once per chart.
  void start_intro();
  // Moves the intro, the visibilities towards their flags and the tooltip's opacity towards
  // shown while a slice is hovered; true when anything moved.
  bool advance(float dt, const std::vector<bool>& visible, bool hovering);
  // Eases every highlight towards the hovered slice; true when one moved.
  bool advance_highlight(float dt, std::optional<std::size_t> hovered);
};

}  // namespace qelt2::widgets::charts
