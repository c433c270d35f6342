/*
 * Turns a list of family names with a weight, or a single character, into a font by asking
 * fontconfig. A search builds a pattern, lets fontconfig complete it and pick its closest font,
 * checks that the answer is what was asked for, and reduces it to a path and face index that
 * load_font_data can read. Results own their data, so patterns and configurations are freed as
 * soon as a search ends. Family searches report failure as empty bytes plus a warning; the steps
 * below them return an empty optional.
 */
#include "qelt2/text/font_discovery.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "qelt2/core/log.h"
#include "qelt2/core/read_file.h"

namespace qelt2::text::font_discovery {

namespace {

constexpr std::string_view LOG_TARGET = "qelt2::text::font_discovery";
constexpr const char* GENERIC_FAMILIES[] = {"sans-serif", "serif"};
constexpr const char* FALLBACK_FAMILIES[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Ubuntu",
                                             "Cantarell",   "Droid Sans",      "FreeSans"};
constexpr const char* EMOJI_FAMILIES[] = {"Segoe UI Emoji", "Apple Color Emoji", "Noto Color Emoji", "Noto Emoji",
                                          "Twemoji Mozilla"};
// Weights on the OpenType scale; match_family converts them, since fontconfig's own scale puts
// regular at 80 and bold at 200.
constexpr int REGULAR_WEIGHT = 400;
constexpr int BOLD_WEIGHT = 700;

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// FcPatternCreate and FcFontMatch both hand their pattern to the caller, so each is wrapped at
// once and freed on every return path.
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct CharSetDeleter {
  void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;

const FcChar8* fc_text(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// Generic names are aliases that fontconfig maps to an installed font. The match carries that
// font's real name, so the family check in match_family would reject it.
bool is_generic(const std::string& family) {
  for (const char* generic : GENERIC_FAMILIES)
    if (family == generic) return true;
  return false;
}

// A named family resolves only when the match really is that family; fontconfig otherwise
// answers with its closest font of any family.
bool match_is_family(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  // A font can list several family names, for instance one per language, so indices are tried
  // until fontconfig has no more. The returned string belongs to the pattern and must not be
  // freed.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(name, fc_text(family)) == 0) return true;
  return false;
}

// Copies the path, because the string belongs to the pattern that the callers destroy on return.
std::optional<FontHandle> handle_of(FcPattern* match) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  // Stays 0, the first face of the file, when the pattern has no index.
  int index = 0;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  return FontHandle{reinterpret_cast<const char*>(file), {}, static_cast<std::uint32_t>(index)};
}

std::optional<FontHandle> match_family(FcConfig* config, const std::string& family, int weight) {
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, fc_text(family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
  // Both substitutions must run before FcFontMatch: the first applies the configuration's rules
  // and aliases, the second fills in properties still unset.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config, pattern.get(), &result));
  if (!match || result != FcResultMatch) return std::nullopt;
  // Only the family is checked. Weight, slant and width are preferences, so a family resolves even
  // when its nearest face has another weight.
  if (!is_generic(family) && !match_is_family(match.get(), family)) return std::nullopt;
  return handle_of(match.get());
}

// The best face of the first family in the list that the system resolves.
std::optional<FontHandle> best_match(FcConfig* config, const std::vector<std::string>& families, int weight) {
  // Stops at the first family that resolves, before anyone knows whether its file can be read.
  for (const auto& family : families)
    if (auto handle = match_family(config, family, weight)) return handle;
  return std::nullopt;
}

Config fresh_config() { return Config(FcInitLoadConfigAndFonts()); }

std::optional<FontData> find_loaded(FcConfig* config, const std::vector<std::string>& families, int weight) {
  // fontconfig takes a null configuration to mean its current global one, so a failed load must
  // end here.
  if (!config) return std::nullopt;
  if (auto handle = best_match(config, families, weight)) return load_font_data(*handle);
  return std::nullopt;
}

std::optional<FontData> find_loaded(const std::vector<std::string>& families, int weight) {
  // The temporary configuration lives until the full expression ends, which covers the whole
  // search.
  return find_loaded(fresh_config().get(), families, weight);
}

constexpr std::string_view NO_REGULAR = "No system font found";
constexpr std::string_view NO_BOLD = "No bold font found — bold text will use regular font";

FontData find_or_warn(FcConfig* config, const std::optional<std::string>& family, int weight,
                      std::string_view warning) {
  if (auto data = find_loaded(config, family_list(family), weight)) return std::move(*data);
  qelt2::log::logger(LOG_TARGET).warn("{}", warning);
  return {};
}

}  // namespace

std::vector<std::string> family_list(const std::optional<std::string>& family) {
  std::vector<std::string> families;
  if (family) families.push_back(*family);
  families.insert(families.end(), std::begin(GENERIC_FAMILIES), std::end(GENERIC_FAMILIES));
  families.insert(families.end(), std::begin(FALLBACK_FAMILIES), std::end(FALLBACK_FAMILIES));
  return families;
}

FontPair find_fonts(const std::optional<std::string>& family) {
  // Loading a configuration costs milliseconds; both faces come from one. Where the list gives
  // no regular face it gives no bold one either.
  const Config config = fresh_config();
  FontPair fonts{find_or_warn(config.get(), family, REGULAR_WEIGHT, NO_REGULAR), {}};
  // With no regular face the bold search is skipped, so only the first warning is logged.
  if (!fonts.regular.bytes.empty()) fonts.bold = find_or_warn(config.get(), family, BOLD_WEIGHT, NO_BOLD);
  return fonts;
}

FontData find_emoji_font() {
  const std::vector<std::string> families(std::begin(EMOJI_FAMILIES), std::end(EMOJI_FAMILIES));
  if (auto data = find_loaded(families, REGULAR_WEIGHT)) return std::move(*data);
  // Reached when no family resolved or when the first one that did had an unreadable file. This
  // pass goes on to the next family after a failed read, which find_loaded does not.
  Config config = fresh_config();
  if (config) {
    for (const auto& family : families) {
      auto handle = match_family(config.get(), family, REGULAR_WEIGHT);
      if (!handle) continue;
      if (auto data = load_font_data(*handle)) return std::move(*data);
    }
  }
  qelt2::log::logger(LOG_TARGET).warn("No emoji font found — emoji will not render");
  return {};
}

std::optional<FontHandle> find_font_for_char(FcConfig* config, char32_t c) {
  CharSet wanted(FcCharSetCreate());
  FcCharSetAddChar(wanted.get(), c);
  Pattern pattern(FcPatternCreate());
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config, pattern.get(), &result));
  if (!match || result != FcResultMatch) return std::nullopt;
  // fontconfig answers with its closest font even where none has the character.
  FcCharSet* chars = nullptr;
  // The character set still belongs to the match, hence a plain pointer without the deleter.
  if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &chars) != FcResultMatch || !FcCharSetHasChar(chars, c))
    return std::nullopt;
  return handle_of(match.get());
}

std::optional<FontData> load_font_data(const FontHandle& handle) {
  // Bytes in the handle win over its path, which is then not looked at.
  if (!handle.bytes.empty()) return FontData{handle.bytes, handle.face_index};
  auto bytes = read_whole_file(handle.path);
  if (!bytes) return std::nullopt;
  return FontData{std::move(*bytes), handle.face_index};
}

}  // namespace qelt2::text::font_discovery
