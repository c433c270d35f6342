#include "qelt2/text/installed_fonts.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "qelt2/text/font_discovery.h"

namespace qelt2::text::installed_fonts {

namespace {

struct Search {
  std::mutex mutex;
  FcConfig* config = nullptr;
  bool loaded = false;
  // Each searched character's index into `fonts`, or none.
  std::unordered_map<char32_t, std::optional<std::size_t>> chars;
  // Each font's index by its file and face.
  std::unordered_map<std::string, std::size_t> files;
  std::vector<InstalledFont> fonts;
};

Search& search() {
  // Leaked on purpose: atlases on other threads may still ask while the program ends.
  static auto* state = new Search();
  return *state;
}

std::optional<std::size_t> load(Search& s, char32_t c) {
  if (!std::exchange(s.loaded, true)) s.config = FcInitLoadConfigAndFonts();
  if (!s.config) return std::nullopt;
  const auto handle = font_discovery::find_font_for_char(s.config, c);
  if (!handle) return std::nullopt;
  const std::string file = handle->path + "#" + std::to_string(handle->face_index);
  if (const auto it = s.files.find(file); it != s.files.end()) return it->second;
  if (FIRST_FONT_ID + s.fonts.size() > 0xFF) return std::nullopt;
  auto data = font_discovery::load_font_data(*handle);
  if (!data) return std::nullopt;
  s.fonts.push_back({static_cast<std::uint8_t>(FIRST_FONT_ID + s.fonts.size()),
                     std::make_shared<const std::vector<std::uint8_t>>(std::move(data->bytes)), data->face_index});
  return s.files.emplace(file, s.fonts.size() - 1).first->second;
}

}  // namespace

std::optional<InstalledFont> font_for_char(char32_t c) {
  Search& s = search();
  std::lock_guard lock(s.mutex);
  auto it = s.chars.find(c);
  if (it == s.chars.end()) {
    // Bounded: a text of endless distinct characters costs at most this many searches.
    if (s.chars.size() >= MAX_SEARCHED_CHARS) return std::nullopt;
    it = s.chars.emplace(c, load(s, c)).first;
  }
  if (!it->second) return std::nullopt;
  return s.fonts[*it->second];
}

std::size_t searched_chars() {
  Search& s = search();
  std::lock_guard lock(s.mutex);
  return s.chars.size();
}

}  // namespace qelt2::text::installed_fonts
