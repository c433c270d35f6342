#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _FcConfig;

// Finds system font files through fontconfig. Every search by family loads a fresh
// configuration and keeps nothing: the glyph atlas caches what it gets.
namespace qelt2::text::font_discovery {

// A whole font file and the face index inside it; empty bytes (and index 0) when nothing was found.
struct FontData {
  std::vector<std::uint8_t> bytes;
  std::uint32_t face_index = 0;
  bool operator==(const FontData&) const = default;
};

// What fontconfig returned for a match: a file, or bytes it already held.
struct FontHandle {
  std::string path;
  std::vector<std::uint8_t> bytes;
  std::uint32_t face_index = 0;
};

// The families tried in order: the caller's, the generic ones, then well-known system fonts.
std::vector<std::string> family_list(const std::optional<std::string>& family);

struct FontPair {
  FontData regular;
  FontData bold;
};
// Both faces of a family from one configuration; no bold face where there is no regular one.
FontPair find_fonts(const std::optional<std::string>& family);
FontData find_emoji_font();

// The best font of `config` that has the character; none when no font has it.
std::optional<FontHandle> find_font_for_char(_FcConfig* config, char32_t c);

// Bytes held by the handle are copied; a named file is read whole. An unreadable file gives nothing.
std::optional<FontData> load_font_data(const FontHandle& handle);

}  // namespace qelt2::text::font_discovery
