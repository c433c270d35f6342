#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qelt2/widget/element.h"

namespace qelt2::widget {

// The next provisional element id from the process-wide counter (the first is 1).
NodeId next_provisional_id();

// The state every element keeps for the tree: bounds, dirty bits, id and class list.
class ElementBase : public Element {
 public:
  explicit ElementBase(std::uint32_t initial_dirty = DIRTY_LAYOUT | DIRTY_PAINT)
      : dirty_(initial_dirty), id_(next_provisional_id()) {}

  Rect bounds() const override { return bounds_; }
  void set_position(float x, float y) override {
    bounds_.x = x;
    bounds_.y = y;
  }
  void mark_dirty(std::uint32_t bits) override {
    if ((bits & DIRTY_LAYOUT) != 0 && (dirty_ & DIRTY_LAYOUT) == 0 && dirty_log_) dirty_log_->marked.push_back(id_);
    dirty_ |= bits;
  }
  void clear_dirty(std::uint32_t bits) override { dirty_ &= ~bits; }
  bool is_dirty(std::uint32_t bits) const override { return (dirty_ & bits) == bits; }
  NodeId id() const override { return id_; }
  void set_id(NodeId id) override { id_ = id; }
  void set_dirty_log(std::shared_ptr<tree::layout::DirtyLog> log) override { dirty_log_ = std::move(log); }
  void set_classes(std::vector<std::string> classes) override {
    classes_ = std::move(classes);
    mark_dirty(DIRTY_PAINT);
  }
  const std::vector<std::string>& classes() const override { return classes_; }

 protected:
  // For measure: stores the size in the bounds and returns it.
  Size store_size(Size size) {
    bounds_.width = size.width;
    bounds_.height = size.height;
    return size;
  }
  // For update: a new widget value always repaints; it measures again only when a field that
  // sets a size or a position changed.
  void mark_updated(bool resized) { mark_dirty(resized ? DIRTY_LAYOUT | DIRTY_PAINT : DIRTY_PAINT); }

 private:
  Rect bounds_;
  std::uint32_t dirty_;
  NodeId id_;
  std::vector<std::string> classes_;
  std::shared_ptr<tree::layout::DirtyLog> dirty_log_;
};

}  // namespace qelt2::widget
