/*
 * Carries batches over from one build of a list to the next. common_start compares the new
 * commands with the kept ones and picks a mark, copy_to clones the batches up to it, begin drops
 * the marks beyond it, mark adds points as the build goes on, and keep replaces whatever was not
 * copied. keep relies on the counts that begin stored, so begin has to come first in a build.
 */
#include "qelt2/render/batcher/kept_build.h"

#include <algorithm>

namespace qelt2::render::batcher {

std::optional<KeptBuild::Mark> KeptBuild::common_start(std::span<const display_list::DrawCommand> commands,
                                                       const std::vector<bool>& hidden, const Setting& setting) const {
  // An empty setting_ differs from any setting, so nothing matches before the first keep or after
  // forget.
  if (setting_ != setting || hidden.size() != commands.size()) return std::nullopt;
  const std::size_t both = std::min(commands.size(), commands_.size());
  std::size_t same = 0;
  while (same < both && hidden[same] == hidden_[same] && commands[same] == commands_[same]) ++same;
  // marks_ ascends by command, so the mark just before the first one beyond `same` is the latest
  // usable: marks at 4 and 9 with `same` = 7 give the one at 4.
  const auto after = std::upper_bound(marks_.begin(), marks_.end(), same,
                                      [](std::size_t command, const Mark& mark) { return command < mark.command; });
  if (after == marks_.begin() || std::prev(after)->command == 0) return std::nullopt;
  return *std::prev(after);
}

void KeptBuild::copy_to(const Mark& mark, std::vector<DrawBatch>& batches, BatchSpares& spares) const {
  batches.clear();
  for (std::size_t i = 0; i < mark.batches; ++i) {
    const auto* geometry = std::get_if<DrawBatch::Geometry>(&batches_[i].value);
    if (geometry == nullptr) {
      batches.push_back(batches_[i]);
      continue;
    }
    // Later commands of the last build may have joined its last batch.
    const bool last = i + 1 == mark.batches;
    // If the batch holds 8 vertices now but held 4 at the mark, only the first 4 are copied.
    const std::size_t vertices = last ? mark.vertices : geometry->vertices.size();
    const std::size_t indices = last ? mark.indices : geometry->indices.size();
    DrawBatch::Geometry copy{spares.vertices(vertices), spares.indices(indices), geometry->texture, geometry->clip,
                             geometry->kind};
    copy.vertices.assign(geometry->vertices.begin(), geometry->vertices.begin() + static_cast<std::ptrdiff_t>(vertices));
    copy.indices.assign(geometry->indices.begin(), geometry->indices.begin() + static_cast<std::ptrdiff_t>(indices));
    batches.push_back({std::move(copy)});
  }
}

void KeptBuild::begin(const std::optional<Mark>& from, const std::vector<bool>& hidden) {
  hidden_ = hidden;
  copied_commands_ = from ? from->command : 0;
  copied_batches_ = from ? from->batches : 0;
  std::erase_if(marks_, [this](const Mark& mark) { return mark.command > copied_commands_; });
  // A mark at command 0 survives the line above, as copied_commands_ is 0 here, yet it belongs to
  // the old build.
  if (!from) marks_.clear();
}

void KeptBuild::mark(std::size_t command, const std::vector<DrawBatch>& batches) {
  // Keeps marks_ strictly ascending, which the search in common_start needs; a build that marks
  // its starting point again changes nothing.
  if (!marks_.empty() && marks_.back().command >= command) return;
  Mark mark{command, batches.size(), 0, 0};
  if (!batches.empty()) {
    if (const auto* geometry = std::get_if<DrawBatch::Geometry>(&batches.back().value)) {
      mark.vertices = geometry->vertices.size();
      mark.indices = geometry->indices.size();
    }
  }
  marks_.push_back(mark);
}

void KeptBuild::keep(std::span<const display_list::DrawCommand> commands, const std::vector<DrawBatch>& batches,
                     const Setting& setting) {
  setting_ = setting;
  commands_.erase(commands_.begin() + static_cast<std::ptrdiff_t>(copied_commands_), commands_.end());
  commands_.insert(commands_.end(), commands.begin() + static_cast<std::ptrdiff_t>(copied_commands_), commands.end());
  // The last batch copied may have been joined since.
  const auto same = static_cast<std::ptrdiff_t>(copied_batches_ > 0 ? copied_batches_ - 1 : 0);
  // With 3 batches copied, 0 and 1 stay and the rest is taken from index 2 on.
  batches_.erase(batches_.begin() + same, batches_.end());
  batches_.insert(batches_.end(), batches.begin() + same, batches.end());
}

void KeptBuild::forget() {
  setting_.reset();
  commands_.clear();
  hidden_.clear();
  batches_.clear();
  marks_.clear();
  copied_commands_ = copied_batches_ = 0;
}

}  // namespace qelt2::render::batcher
