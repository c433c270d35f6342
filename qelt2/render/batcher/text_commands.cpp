/*
 * Turns text, caret and selection commands into quads, with layout and measuring done by the text
 * module on a FontAtlas. Each command is first described in that module's own types, which then
 * returns sprites or a rectangle in answer. The code here opens a batch of the right kind under
 * the command's clip and emits them. Text runs go through the batcher's glyph cache, stamped with
 * the current frame.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/render/batcher/batcher.h"

namespace qelt2::render::batcher {

namespace {

// The view points into the command's own string, so it must not outlive the command.
template <typename Family>
std::optional<std::string_view> view_of(const std::optional<Family>& family) {
  if (!family) return std::nullopt;
  return std::string_view(*family);
}

// A shadow is described by colour and offset alone, and stays unset when the command has none.
text::TextRun run_of(const display_list::DrawCommand::Text& c) {
  text::TextRun run{.text = c.text,
                    .family = view_of(c.family),
                    .box = c.box,
                    .color = c.color,
                    .font_size = c.font_size,
                    .letter_spacing = c.letter_spacing,
                    .weight = c.weight,
                    .decoration = static_cast<std::uint8_t>(c.decoration),
                    .align = c.align};
  if (c.shadow.present) run.shadow = text::TextRunShadow{c.shadow.color, c.shadow.dx, c.shadow.dy};
  return run;
}

// Carets and selections carry the same description of their line.
template <typename Command>
text::TextLine line_of(const Command& c) {
  return {.text = c.text,
          .family = view_of(c.family),
          .x = c.x,
          .y = c.y,
          .height = c.height,
          .font_size = c.font_size,
          .color = c.color};
}

}  // namespace

void Batcher::add(const DrawCommand::Text& c, text::FontAtlas& atlas) {
  if (c.text.empty()) return;
  // The buffer is a member shared by all text commands, so the sprites of the previous one must go
  // before this one is batched.
  text_geometry_.sprites.clear();
  text::batch_text(run_of(c), {atlas, glyph_runs_, frame_, scale_factor_}, text_geometry_);
  batch_for(BatchKind::Text, std::nullopt, c.clip);
  // Sprites are emitted in the order batch_text left them, which decides what lies on top.
  for (const text::GlyphSprite& sprite : text_geometry_.sprites) add_glyph(sprite);
  // The decoration is a rectangle, not a glyph, so it needs a batch of another kind.
  if (!text_geometry_.decoration) return;
  batch_for(BatchKind::Rect, std::nullopt, c.clip);
  add_text_rect(*text_geometry_.decoration);
}

// Passes the text commands among the first copied_commands() entries to keep_run, with the same
// cache and frame that add uses, and emits nothing. Other kinds of command have no glyph run to
// keep.
void Batcher::keep_copied_runs(std::span<const DrawCommand> commands, text::FontAtlas& atlas) {
  // The smaller count bounds the loop, so a list shorter than the copied part isn't read past its
  // end.
  for (std::size_t i = 0; i < std::min(kept_.copied_commands(), commands.size()); ++i) {
    if (const auto* c = std::get_if<DrawCommand::Text>(&commands[i].kind))
      text::keep_run(run_of(*c), {atlas, glyph_runs_, frame_, scale_factor_});
  }
}

void Batcher::add(const DrawCommand::Caret& c, text::FontAtlas& atlas) {
  const text::TextRect caret = text::caret_rect(line_of(c), c.offset, c.weight, atlas, scale_factor_);
  batch_for(BatchKind::Rect, std::nullopt, c.clip);
  add_text_rect(caret);
}

void Batcher::add(const DrawCommand::Selection& c, text::FontAtlas& atlas) {
  const text::TextRect selection = text::selection_rect(line_of(c), c.start, c.end, atlas, scale_factor_, c.weight);
  batch_for(BatchKind::Rect, std::nullopt, c.clip);
  add_text_rect(selection);
}

// Emits one quad with the same colour at all four corners; the first data value tells colour
// glyphs (1) from the others (0).
void Batcher::add_glyph(const text::GlyphSprite& sprite) {
  emit_quad({.corners = display_list::corners_of(sprite.rect),
             .uv0 = {sprite.u0, sprite.v0},
             .uv1 = {sprite.u1, sprite.v1},
             .colors = {sprite.color, sprite.color, sprite.color, sprite.color},
             .data = {sprite.is_color ? 1.0f : 0.0f, 0, 0, 0}});
}

// Shared by decorations, carets and selections; the single radius applies to all four corners.
void Batcher::add_text_rect(const text::TextRect& rect) {
  add_rect(rect.rect, rect.color, CornerRadii::all(rect.radius), Color{}, 0);
}

}  // namespace qelt2::render::batcher
