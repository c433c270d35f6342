#include "qelt2/render/display_list/text_interner.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace qelt2::render::display_list {
namespace {

constexpr std::size_t kFirstCapacity = 64;

}  // namespace

TextInterner::Slot* TextInterner::Table::find(std::string_view text, std::size_t hash) {
  if (slots.empty()) return nullptr;
  const std::size_t mask = slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots[i];
    if (slot.text.empty()) return nullptr;
    if (slot.hash == hash && slot.text == text) return &slot;
  }
}

void TextInterner::Table::insert(SharedText text, std::size_t hash) {
  if (2 * (count + 1) > slots.size()) {
    std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(std::max(kFirstCapacity, 2 * slots.size())));
    count = 0;
    for (Slot& slot : old) {
      if (!slot.text.empty()) insert(std::move(slot.text), slot.hash);
    }
  }
  const std::size_t mask = slots.size() - 1;
  std::size_t i = hash & mask;
  while (!slots[i].text.empty()) i = (i + 1) & mask;
  slots[i] = Slot{hash, std::move(text)};
  ++count;
}

void TextInterner::Table::clear() {
  if (count == 0) return;
  for (Slot& slot : slots) slot.text = SharedText();
  count = 0;
}

SharedText TextInterner::intern(std::string_view text) {
  if (text.empty()) return {};
  const std::size_t hash = std::hash<std::string_view>{}(text);
  if (const Slot* slot = current_.find(text, hash)) return slot->text;
  SharedText shared;
  if (Slot* slot = previous_.find(text, hash)) {
    shared = slot->text;
  } else {
    shared = SharedText(text);
  }
  current_.insert(shared, hash);
  return shared;
}

void TextInterner::next_frame() {
  std::swap(current_, previous_);
  current_.clear();
}

}  // namespace qelt2::render::display_list
