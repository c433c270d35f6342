#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qelt2::app::tray {

inline constexpr std::string_view kShowId = "__qelt2_tray_show";
inline constexpr std::string_view kHideId = "__qelt2_tray_hide";
inline constexpr std::string_view kExitId = "__qelt2_tray_exit";

namespace item {
struct Show {
  std::string label;
  bool operator==(const Show&) const = default;
};
struct Hide {
  std::string label;
  bool operator==(const Hide&) const = default;
};
struct Exit {
  std::string label;
  bool operator==(const Exit&) const = default;
};
struct Separator {
  bool operator==(const Separator&) const = default;
};
struct Custom {
  std::string id;
  std::string label;
  bool operator==(const Custom&) const = default;
};
}  // namespace item

// One entry of the tray menu; the first three carry fixed ids.
using TrayMenuItem = std::variant<item::Show, item::Hide, item::Exit, item::Separator, item::Custom>;

struct TrayConfig {
  // Top to bottom; with none the icon has no menu.
  std::vector<TrayMenuItem> items;
  // Image file bytes (PNG or another format the decoder recognises); absent: no image.
  std::optional<std::string> icon;
  std::optional<std::string> tooltip;
  // Closing the main window exits instead of hiding it to the tray.
  bool exit_on_close = false;
  bool icon_click_toggles = false;

  bool operator==(const TrayConfig&) const = default;
};

}  // namespace qelt2::app::tray
