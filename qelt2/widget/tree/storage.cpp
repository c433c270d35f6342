/*
 * Keeps nodes in one growing array and finds them by id through a hash index, with a byte per slot
 * telling whether it holds a node. Insertion reuses the most recently freed slot before growing,
 * and removal empties the slot and puts it on the free list. Pointers handed out lead into the
 * array, so an insert that grows it can invalidate them, while slot numbers stay good.
 */
#include "qelt2/widget/tree/storage.h"

#include <random>
#include <utility>

#include "qelt2/core/prefetch.h"

namespace qelt2::widget::tree {
namespace {

std::uint64_t process_seed() {
  static const std::uint64_t seed = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
  return seed;
}

}  // namespace

std::size_t NodeIdHash::operator()(NodeId id) const {
  // Multiplying carries input bits upward, so the shift folds the high half back into the low
  // bits, which a table may use to choose a bucket.
  std::uint64_t h = (id ^ process_seed()) * 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(h ^ (h >> 32));
}

std::optional<Node> NodeStorage::insert(NodeId id, Node node) {
  if (const auto found = index_.find(id); found != index_.end()) {
    // Replacing keeps the slot, so neither the index nor the live count changes.
    std::optional<Node> old = std::exchange(slots_[found->second], std::move(node));
    return old;
  }
  std::uint32_t slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
    slots_[slot] = std::move(node);
    live_[slot] = 1;
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::move(node));
    live_.push_back(1);
  }
  index_.emplace(id, slot);
  ++live_count_;
  return std::nullopt;
}

std::optional<Node> NodeStorage::remove(NodeId id) {
  const auto found = index_.find(id);
  if (found == index_.end()) return std::nullopt;
  const std::uint32_t slot = found->second;
  index_.erase(found);
  if (slot >= slots_.size() || !live_[slot]) return std::nullopt;
  // An empty Node takes the old one's place before the slot goes on the free list.
  std::optional<Node> node = std::exchange(slots_[slot], Node{});
  live_[slot] = 0;
  free_slots_.push_back(slot);
  --live_count_;
  return node;
}

Node* NodeStorage::get(NodeId id) {
  const auto slot = slot_of(id);
  return slot ? at_slot(*slot) : nullptr;
}

const Node* NodeStorage::get(NodeId id) const { return const_cast<NodeStorage*>(this)->get(id); }

std::optional<std::uint32_t> NodeStorage::slot_of(NodeId id) const {
  const auto found = index_.find(id);
  if (found == index_.end()) return std::nullopt;
  return found->second;
}

Node* NodeStorage::at_slot(std::uint32_t slot) {
  return slot < live_.size() && live_[slot] ? &slots_[slot] : nullptr;
}

const Node* NodeStorage::at_slot(std::uint32_t slot) const { return const_cast<NodeStorage*>(this)->at_slot(slot); }

void NodeStorage::prefetch(std::uint32_t slot) const {
  if (slot < slots_.size()) prefetch_lines(&slots_[slot], 2);
}

}  // namespace qelt2::widget::tree
