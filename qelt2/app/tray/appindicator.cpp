/*
 * Binds the tray's indicator calls at run time: `load_appindicator` hands `open_library` to
 * `load_once`, and callers reach the library through the resulting table of function pointers.
 */
#include "qelt2/app/tray/appindicator.h"

#include "qelt2/core/dynamic_library.h"

namespace qelt2::app::tray {

namespace {

expected<AppIndicatorApi, std::string> open_library() {
  return open_table<AppIndicatorApi>(
      "no app indicator library", {"libayatana-appindicator3.so.1", "libappindicator3.so.1"},
      [](const DynamicLibrary& l, AppIndicatorApi& api) {
        // One missing symbol makes the whole result false, and `&&` stops there, leaving the later
        // pointers unresolved.
        return l.resolve("app_indicator_new", api.create) && l.resolve("app_indicator_set_status", api.set_status) &&
               l.resolve("app_indicator_set_menu", api.set_menu) &&
               l.resolve("app_indicator_set_icon_theme_path", api.set_icon_theme_path) &&
               l.resolve("app_indicator_set_icon_full", api.set_icon_full) &&
               l.resolve("app_indicator_set_title", api.set_title);
      });
}

}  // namespace

expected<const AppIndicatorApi*, std::string> load_appindicator() { return load_once<AppIndicatorApi, open_library>(); }

}  // namespace qelt2::app::tray
