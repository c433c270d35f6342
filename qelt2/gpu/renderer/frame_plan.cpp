/*
 * Turns the flat batch list into ordered render steps. Geometry only widens a pending range,
 * first_ to end_; flush turns that range into one draw on the current target when a region begins
 * or ends and at the finish. layers_ is a stack of open regions, each remembering the target to
 * return to. The first draw onto a target clears it and later ones keep its contents, which
 * scene_cleared_ and flushed_entries_ track.
 */
#include "qelt2/gpu/renderer/frame_plan.h"

#include <algorithm>
#include <set>

namespace qelt2::gpu::renderer {

namespace {

using render::batcher::DrawBatch;
using render::display_list::LayerEffect;

class PlanBuilder {
 public:
  PlanBuilder(std::array<double, 4> clear_color, float time, const AcquireEntry& acquire)
      : clear_color_(clear_color), time_(time), acquire_(acquire) {}

  void geometry() { ++end_; }

  // What the target holds so far is drawn, and the target cleared, before a region is
  // composited onto it.
  void begin_effect(const DrawBatch::BeginEffect& begin) {
    if (first_ != end_ || !cleared(target_)) flush();
    if (begin.effect.kind == LayerEffect::BACKDROP_BLUR) {
      // Its content is drawn as it is, straight onto the target, over the blurred backdrop.
      expand_backdrop_blur(begin.effect.a1, begin.bounds, target_, acquire_, steps_);
      // Pushed although the target stays the same, so that the matching end pops this region and
      // not the one around it.
      layers_.push_back({target_, nullptr, 0, begin.bounds});
      return;
    }
    const std::size_t entry = acquire_();
    // The effect pointer leads into the batch, which must stay alive until the region ends.
    layers_.push_back({target_, &begin.effect, entry, begin.bounds});
    target_ = RenderTarget::layer(entry);
  }

  void end_effect() {
    // A region without geometry is flushed too: its entry must be cleared before the effect reads
    // it.
    if (first_ != end_ || !cleared(target_)) flush();
    if (layers_.empty()) return;
    const Layer layer = layers_.back();
    layers_.pop_back();
    if (layer.effect != nullptr) {
      expand_effect({*layer.effect, layer.entry, layer.bounds, layer.parent}, time_, acquire_, steps_);
    }
    target_ = layer.parent;
  }

  std::vector<RenderStep> finish() {
    if (first_ != end_) {
      flush();
    } else if (!scene_cleared_) {
      // Reached when no batch caused a flush; without this step the scene would keep its old
      // contents.
      steps_.push_back({RenderStep::Draw{true, end_, end_, clear_color_, RenderTarget::scene()}});
      scene_cleared_ = true;
    }
    return std::move(steps_);
  }

 private:
  struct Layer {
    RenderTarget parent;
    const render::display_list::LayerEffect* effect;  // none: a backdrop blur's region
    std::size_t entry;
    render::display_list::Rect bounds;
  };

  bool cleared(const RenderTarget& target) const {
    return target.to_layer ? flushed_entries_.contains(target.entry) : scene_cleared_;
  }

  // A draw step of the pending range onto the current target; an empty range only clears.
  void flush() {
    RenderStep::Draw draw{false, first_, end_, {0, 0, 0, 0}, target_};
    if (!target_.to_layer) {
      draw.clear = !scene_cleared_;
      draw.clear_color = clear_color_;
      scene_cleared_ = true;
    } else {
      // insert reports true only when the entry is new to the set, so later draws onto the layer
      // load what it holds.
      draw.clear = flushed_entries_.insert(target_.entry).second;
    }
    steps_.push_back({draw});
    first_ = end_;
  }

  std::array<double, 4> clear_color_;
  float time_;
  const AcquireEntry& acquire_;
  std::vector<RenderStep> steps_;
  std::vector<Layer> layers_;
  std::set<std::size_t> flushed_entries_;
  RenderTarget target_ = RenderTarget::scene();
  std::size_t first_ = 0;
  std::size_t end_ = 0;
  bool scene_cleared_ = false;
};

}  // namespace

std::vector<RenderStep> build_frame_plan(std::span<const DrawBatch> batches, std::array<double, 4> clear_color,
                                         float time, const AcquireEntry& acquire) {
  PlanBuilder plan(clear_color, time, acquire);
  for (const auto& batch : batches) {
    if (const auto* geometry = std::get_if<DrawBatch::Geometry>(&batch.value)) {
      // Counting a batch without vertices would shift the ranges of later draws against the
      // uploaded batches.
      if (!geometry->vertices.empty()) plan.geometry();
    } else if (const auto* begin = std::get_if<DrawBatch::BeginEffect>(&batch.value)) {
      plan.begin_effect(*begin);
    } else {
      plan.end_effect();
    }
  }
  return plan.finish();
}

bool reads_scene(std::span<const RenderStep> plan) {
  return std::any_of(plan.begin(), plan.end(), [](const RenderStep& step) {
    const auto* blur = std::get_if<RenderStep::Blur>(&step.value);
    return blur != nullptr && blur->from_scene;
  });
}

}  // namespace qelt2::gpu::renderer
