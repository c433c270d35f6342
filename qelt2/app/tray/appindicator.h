#pragma once

#include <string>

#include "qelt2/core/expected.h"

// The indicator library is loaded at run time; only the few calls the tray makes are declared.
struct _AppIndicator;
struct _GtkMenu;

namespace qelt2::app::tray {

struct AppIndicatorApi {
  enum Category { kApplicationStatus = 0 };
  enum Status { kPassive = 0, kActive = 1 };

  _AppIndicator* (*create)(const char* id, const char* icon_name, int category);
  void (*set_status)(_AppIndicator* indicator, int status);
  void (*set_menu)(_AppIndicator* indicator, _GtkMenu* menu);
  void (*set_icon_theme_path)(_AppIndicator* indicator, const char* path);
  void (*set_icon_full)(_AppIndicator* indicator, const char* icon_name, const char* description);
  void (*set_title)(_AppIndicator* indicator, const char* title);
};

// libayatana-appindicator3, else libappindicator3; loaded once and kept for the process.
expected<const AppIndicatorApi*, std::string> load_appindicator();

}  // namespace qelt2::app::tray
