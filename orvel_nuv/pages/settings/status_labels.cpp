#include "orvel_nuv/pages/settings/status_labels.h"

#include <algorithm>
#include <cctype>

namespace orvel_nuv::pages::settings {

namespace {

ClassedText maybe_sized(std::string text, std::string_view class_name, std::optional<float> font_size) {
  if (font_size) return sized_text(std::move(text), class_name, *font_size);
  return text_with_class(std::move(text), class_name);
}

bool is_count(const std::string& status) {
  return !status.empty() && std::ranges::all_of(status, [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

ClassedText save_status_label(const std::string& status, i18n::Language lang, std::optional<float> font_size) {
  if (status == "saved") return maybe_sized(translated("settings.saved", lang), "t-success", font_size);
  if (status.empty()) return text_with_class("", "t-muted");
  return maybe_sized(status, "t-error", font_size);
}

ClassedText rebuild_status_label(const std::string& status, i18n::Language lang) {
  if (status.empty()) return text_with_class("", "t-muted");
  if (status == "...") return text_with_class(translated("settings.rebuilding", lang), "t-muted");
  // An error is no count of documents: it reads as a failure, not after the success text.
  if (!is_count(status)) return text_with_class(status, "t-error");
  return text_with_class(translated("settings.rebuilt_docs", lang) + " " + status, "t-success");
}

}  // namespace orvel_nuv::pages::settings
