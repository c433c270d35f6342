#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "qelt2/core/node_id.h"
#include "qelt2/widget/tree/node.h"

namespace qelt2::widget::tree {

// A fast multiplicative hash of node ids, seeded once per process.
struct NodeIdHash {
  std::size_t operator()(NodeId id) const;
};

// The slab of nodes: slot indices are stable for a node's life and reused last-freed first.
// Which slots hold a node is kept apart from the nodes, so asking does not load a node.
class NodeStorage {
 public:
  // Stores the node under id; a node already stored under id is replaced and handed back.
  std::optional<Node> insert(NodeId id, Node node);
  // Takes the node out and frees its slot.
  std::optional<Node> remove(NodeId id);

  Node* get(NodeId id);
  const Node* get(NodeId id) const;
  std::optional<std::uint32_t> slot_of(NodeId id) const;
  Node* at_slot(std::uint32_t slot);
  const Node* at_slot(std::uint32_t slot) const;
  // Starts loading the part of the slot's node that layout reads, without waiting for it.
  void prefetch(std::uint32_t slot) const;

  std::size_t live_count() const { return live_count_; }
  std::size_t slot_count() const { return slots_.size(); }

 private:
  std::vector<Node> slots_;
  std::vector<std::uint8_t> live_;
  std::vector<std::uint32_t> free_slots_;
  std::unordered_map<NodeId, std::uint32_t, NodeIdHash> index_;
  std::size_t live_count_ = 0;
};

}  // namespace qelt2::widget::tree
