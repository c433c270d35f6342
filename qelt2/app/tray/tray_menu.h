#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "qelt2/app/tray/tray_config.h"
#include "qelt2/core/expected.h"

namespace qelt2::app::tray {

// The tray icon with its menu; it stays in the tray while this object lives.
// Created, used and destroyed on the tray thread only (GTK must be initialised).
class TrayMenu {
 public:
  TrayMenu(TrayMenu&&) noexcept;
  TrayMenu& operator=(TrayMenu&&) noexcept;
  ~TrayMenu();

  struct Parts;
  explicit TrayMenu(std::unique_ptr<Parts> parts);

  // True while the desktop's tray host is on the session bus and the icon has not found it.
  bool missed_by_present_host() const;

 private:
  std::unique_ptr<Parts> parts_;
};

// Decodes the icon, builds the menu (choices go to the menu handler) and shows the icon;
// `icon_shown` follows whether a tray host shows it, while the menu lives.
expected<TrayMenu, std::string> build_tray_menu(const TrayConfig& config, std::atomic<bool>& icon_shown);

}  // namespace qelt2::app::tray
