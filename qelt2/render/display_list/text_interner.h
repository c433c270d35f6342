#pragma once

// The texts of the last two frames, so a text painted again shares the buffer it had instead
// of being copied: only a text that was not on the previous frame allocates.

#include <cstddef>
#include <string_view>
#include <vector>

#include "qelt2/core/shared_text.h"

namespace qelt2::render::display_list {

class TextInterner {
 public:
  // The shared text equal to `text`: this frame's, else the previous frame's, else a new one.
  SharedText intern(std::string_view text);
  // Starts a frame: this frame's texts become the previous ones, the older ones are let go.
  // The tables keep their storage.
  void next_frame();

  std::size_t size() const { return current_.count; }

 private:
  struct Slot {
    std::size_t hash = 0;
    SharedText text;
  };
  // Open addressing with linear probing, never more than half full.
  struct Table {
    std::vector<Slot> slots;
    std::size_t count = 0;
    Slot* find(std::string_view text, std::size_t hash);
    void insert(SharedText text, std::size_t hash);
    void clear();
  };

  Table current_;
  Table previous_;
};

}  // namespace qelt2::render::display_list
