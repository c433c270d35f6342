#pragma once

// The system's fonts for characters that no font of a text's chain has: found through
// fontconfig by character, once per code point (a "none" too), and kept for the process.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "qelt2/text/font_faces.h"

namespace qelt2::text::installed_fonts {

// Font ids from here up are the installed fonts'; the atlas's families take those below.
inline constexpr std::uint8_t FIRST_FONT_ID = 0xC0;
// Characters searched for, at most; past this, a character that no font of the chain has
// stays undrawn without a search.
inline constexpr std::size_t MAX_SEARCHED_CHARS = 1024;

struct InstalledFont {
  std::uint8_t font_id = 0;
  FontBytes bytes;
  std::uint32_t face_index = 0;
};

// The installed font that has `c`; none when no font has it, when the bound of searched
// characters is reached or when every installed font's id is taken. From any thread.
std::optional<InstalledFont> font_for_char(char32_t c);

// How many characters were searched for.
std::size_t searched_chars();

}  // namespace qelt2::text::installed_fonts
