#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qelt2/app/tray/tray_config.h"
#include "qelt2/core/color.h"
#include "qelt2/signal/signal.h"
#include "qelt2/window/secondary_windows.h"
#include "qelt2/window/window_geometry.h"
#include "qelt2/zss/stylesheet.h"

namespace qelt2::widget {
class Widget;
}

namespace qelt2::app {

// The application's root closure: called at each window creation for a fresh root widget.
using RootView = std::function<std::unique_ptr<widget::Widget>()>;

using window::PixelSize;

// A further window with the closure that builds its content.
struct DeclaredWindow {
  window::WindowDeclaration declaration;
  RootView root;
};

// What the application asks of its window, styling, tray and start; read by the handler for
// the rest of the program's life.
struct AppConfig {
  std::string title = "QELT2 Application";
  PixelSize inner_size{1280, 720};
  PixelSize min_inner_size{400, 300};
  std::optional<float> width_fraction;
  std::optional<float> height_fraction;
  bool maximized = false;
  bool decorations = true;
  bool transparent = false;
  bool fullscreen = false;
  bool vsync = true;
  bool low_power = false;
  std::uint8_t backend = 0;
  std::uint8_t upload_mode = 0;
  bool perf_overlay = false;
  bool devtools = false;
  Color clear_color = Color::from_hex("#F9FAFB");
  std::optional<zss::StyleSheet> stylesheet;
  std::optional<signal::Signal<bool>> dark_mode;
  std::optional<zss::StyleSheet> light_stylesheet;
  std::optional<zss::StyleSheet> dark_stylesheet;
  std::vector<zss::StyleSheet> extra_stylesheets;
  std::optional<signal::Signal<std::string>> dynamic_theme;
  std::optional<std::string> font_family;
  // Bytes the application keeps for the whole run.
  std::optional<std::span<const std::uint8_t>> app_font;
  std::optional<std::vector<std::uint8_t>> window_icon;
  std::optional<tray::TrayConfig> tray;
  std::optional<std::string> app_id;
  // Where the window's linked GPU programs are kept between runs; none: every run compiles them.
  std::optional<std::filesystem::path> program_cache_dir;
  std::optional<float> snap_distance;
  std::vector<DeclaredWindow> secondary_windows;
};

// A style text parsed whole; blocks in error are left out without a message.
zss::StyleSheet parse_sheet_quietly(std::string_view text);

// Collects the configuration with chained setters (the last call for a field wins), then hands
// the process over to the toolkit with `run`.
class AppBuilder {
 public:
  AppBuilder() = default;

  AppBuilder&& title(std::string value) && { return set(&AppConfig::title, std::move(value)); }
  AppBuilder&& inner_size(std::uint32_t width, std::uint32_t height) && {
    return set(&AppConfig::inner_size, PixelSize{width, height});
  }
  AppBuilder&& min_inner_size(std::uint32_t width, std::uint32_t height) && {
    return set(&AppConfig::min_inner_size, PixelSize{width, height});
  }
  AppBuilder&& width_fraction(float value) && { return set(&AppConfig::width_fraction, value); }
  AppBuilder&& height_fraction(float value) && { return set(&AppConfig::height_fraction, value); }
  AppBuilder&& maximized(bool value) && { return set(&AppConfig::maximized, value); }
  AppBuilder&& decorations(bool value) && { return set(&AppConfig::decorations, value); }
  AppBuilder&& transparent(bool value) && { return set(&AppConfig::transparent, value); }
  AppBuilder&& fullscreen(bool value) && { return set(&AppConfig::fullscreen, value); }
  AppBuilder&& vsync(bool value) && { return set(&AppConfig::vsync, value); }
  AppBuilder&& low_power(bool value) && { return set(&AppConfig::low_power, value); }
  AppBuilder&& backend(std::uint8_t value) && { return set(&AppConfig::backend, value); }
  AppBuilder&& upload_mode(std::uint8_t value) && { return set(&AppConfig::upload_mode, value); }
  AppBuilder&& perf_overlay(bool value) && { return set(&AppConfig::perf_overlay, value); }
  AppBuilder&& devtools(bool value) && { return set(&AppConfig::devtools, value); }
  AppBuilder&& clear_color(Color value) && { return set(&AppConfig::clear_color, value); }
  AppBuilder&& stylesheet(std::string_view zss) && {
    return set(&AppConfig::stylesheet, parse_sheet_quietly(zss));
  }
  AppBuilder&& dark_mode(signal::Signal<bool> value) && { return set(&AppConfig::dark_mode, value); }
  AppBuilder&& light_stylesheet(std::string_view zss) && {
    return set(&AppConfig::light_stylesheet, parse_sheet_quietly(zss));
  }
  AppBuilder&& dark_stylesheet(std::string_view zss) && {
    return set(&AppConfig::dark_stylesheet, parse_sheet_quietly(zss));
  }
  // Appends: extra sheets merge in the order they were added.
  AppBuilder&& extra_stylesheet(std::string_view zss) && {
    config.extra_stylesheets.push_back(parse_sheet_quietly(zss));
    return std::move(*this);
  }
  AppBuilder&& dynamic_theme(signal::Signal<std::string> value) && {
    return set(&AppConfig::dynamic_theme, value);
  }
  AppBuilder&& font_family(std::string value) && { return set(&AppConfig::font_family, std::move(value)); }
  AppBuilder&& app_font(std::span<const std::uint8_t> bytes) && { return set(&AppConfig::app_font, bytes); }
  AppBuilder&& window_icon(std::span<const std::uint8_t> bytes) && {
    return set(&AppConfig::window_icon, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  AppBuilder&& tray(tray::TrayConfig value) && { return set(&AppConfig::tray, std::move(value)); }
  AppBuilder&& app_id(std::string value) && { return set(&AppConfig::app_id, std::move(value)); }
  AppBuilder&& program_cache_dir(std::filesystem::path value) && {
    return set(&AppConfig::program_cache_dir, std::move(value));
  }
  AppBuilder&& snap_distance(float value) && { return set(&AppConfig::snap_distance, value); }
  // Appends one further window.
  AppBuilder&& secondary_window(DeclaredWindow window) && {
    config.secondary_windows.push_back(std::move(window));
    return std::move(*this);
  }

  // Runs the program on the main thread until its event loop ends; returns early, without a
  // window, when another instance of the same `app_id` takes over.
  void run(RootView root_view) &&;

  AppConfig config;

 private:
  template <class Field, class Value>
  AppBuilder&& set(Field AppConfig::*field, Value&& value) {
    config.*field = std::forward<Value>(value);
    return std::move(*this);
  }
};

}  // namespace qelt2::app
