#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qelt2/render/batcher/batch_spares.h"
#include "qelt2/render/batcher/draw_batch.h"
#include "qelt2/render/display_list/draw_command.h"

namespace qelt2::render::batcher {

// What the last build of a list gave, so that the next build copies the batches of the
// commands both lists start with alike instead of making them again: a frame in which only a
// little changed batches only what follows the first change.
class KeptBuild {
 public:
  // A point of a build where nothing was pending: the commands before `command` had given the
  // first `batches` batches, the last of which then held `vertices` and `indices`.
  struct Mark {
    std::size_t command = 0;
    std::size_t batches = 0;
    std::size_t vertices = 0;
    std::size_t indices = 0;
  };
  // What else a build reads: the same commands batch alike only under the same of these.
  struct Setting {
    float scale_factor = 1;
    display_list::Point scene_size{0, 0};
    std::uint64_t atlas_generation = 0;
    bool operator==(const Setting&) const = default;
  };

  // The latest mark of the last build up to which `commands`, with `hidden` of them left out,
  // equal what it batched; none when the setting differs or the lists differ from the start.
  std::optional<Mark> common_start(std::span<const display_list::DrawCommand> commands,
                                   const std::vector<bool>& hidden, const Setting& setting) const;
  // The batches the last build gave up to `mark`, as they were there, in storage from `spares`.
  void copy_to(const Mark& mark, std::vector<DrawBatch>& batches, BatchSpares& spares) const;

  // Starts keeping a build that copied up to `from` (none: it starts from nothing) and left
  // out the `hidden` of its commands.
  void begin(const std::optional<Mark>& from, const std::vector<bool>& hidden);
  // Nothing is pending before `command`, with `batches` given so far.
  void mark(std::size_t command, const std::vector<DrawBatch>& batches);
  // The build is done: what it read and gave is kept for the next one.
  void keep(std::span<const display_list::DrawCommand> commands, const std::vector<DrawBatch>& batches,
            const Setting& setting);
  // The next build starts from nothing.
  void forget();
  // How many commands the build being kept copied.
  std::size_t copied_commands() const { return copied_commands_; }

 private:
  std::vector<display_list::DrawCommand> commands_;
  std::vector<bool> hidden_;
  std::vector<DrawBatch> batches_;
  std::vector<Mark> marks_;
  std::optional<Setting> setting_;
  // Of the build being kept: the batches and commands it copied, equal to those kept.
  std::size_t copied_batches_ = 0;
  std::size_t copied_commands_ = 0;
};

}  // namespace qelt2::render::batcher
