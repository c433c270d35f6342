/*
 * Builds the tray icon and its GTK menu and ties their lifetime to one TrayMenu. build_tray_menu
 * fills a Parts object step by step: icon file, menu widget, bus connection, then the indicator,
 * which is made active last. A menu choice travels from GTK's "activate" signal, with the item's
 * id as its data, to dispatch_menu_activation. Connection changes travel separately, from the
 * indicator's signal into the caller's icon_shown flag, while missed_by_present_host asks the
 * indicator and the bus directly.
 */
#include "qelt2/app/tray/tray_menu.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <atomic>
#include <exception>
#include <optional>
#include <utility>

#include "qelt2/app/tray/appindicator.h"
#include "qelt2/app/tray/gtk_api.h"
#include "qelt2/app/tray/menu_handler.h"
#include "qelt2/app/tray/tray_icon_file.h"
#include "qelt2/core/glib_api.h"
#include "qelt2/core/log.h"

namespace qelt2::app::tray {

// Owns what one icon needs. `menu` and `session_bus` each hold a reference that the destructor
// drops.
struct TrayMenu::Parts {
  const AppIndicatorApi* api = nullptr;
  _AppIndicator* indicator = nullptr;
  GtkWidget* menu = nullptr;
  std::optional<TrayIconFile> icon;
  GDBusConnection* session_bus = nullptr;

  // Pointers are checked because a failed build destroys a partly filled Parts. The icon file is a
  // member and goes after this body, so the PNG stays on disk until the indicator has been
  // released.
  ~Parts() {
    if (indicator != nullptr) {
      api->set_status(indicator, AppIndicatorApi::kPassive);
      glib().object_unref(indicator);
    }
    if (menu != nullptr) {
      gtk().widget_destroy(menu);
      glib().object_unref(menu);
    }
    if (session_bus != nullptr) glib().object_unref(session_bus);
  }
};

TrayMenu::TrayMenu(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
TrayMenu::TrayMenu(TrayMenu&&) noexcept = default;
TrayMenu& TrayMenu::operator=(TrayMenu&&) noexcept = default;
// Defaulted here, where Parts is a complete type, because unique_ptr needs that to delete it.
TrayMenu::~TrayMenu() = default;

namespace {

constexpr const char* kHostName = "org.kde.StatusNotifierWatcher";

// Asks the bus daemon and blocks for at most 1000 ms. A missing connection or a failed call counts
// as no owner.
bool name_has_owner(GDBusConnection* bus, const char* name) {
  if (bus == nullptr) return false;
  const GlibApi& g = glib();
  GVariant* reply = g.dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "NameHasOwner", g.variant_new("(s)", name),
                                                g.variant_type("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
  if (reply == nullptr) return false;
  gboolean owned = false;
  g.variant_get(reply, "(b)", &owned);
  g.variant_unref(reply);
  return owned;
}

// Both views point into the item or at the fixed id constants, so the item must outlive the entry.
struct Entry {
  std::string_view id;
  std::string_view label;
};

// The id and label of an item; nothing for a separator.
std::optional<Entry> entry_of(const TrayMenuItem& item) {
  struct Visitor {
    std::optional<Entry> operator()(const item::Show& i) const { return Entry{kShowId, i.label}; }
    std::optional<Entry> operator()(const item::Hide& i) const { return Entry{kHideId, i.label}; }
    std::optional<Entry> operator()(const item::Exit& i) const { return Entry{kExitId, i.label}; }
    std::optional<Entry> operator()(const item::Separator&) const { return std::nullopt; }
    std::optional<Entry> operator()(const item::Custom& i) const { return Entry{i.id, i.label}; }
  };
  return std::visit(Visitor{}, item);
}

void on_item_activate(GtkMenuItem*, gpointer id) {
  // Nothing may unwind through GTK's C frames.
  try {
    dispatch_menu_activation(static_cast<const char*>(id));
  } catch (const std::exception& e) {
    log::logger("qelt2::app::tray").error("tray menu handler failed: {}", e.what());
  }
}

void free_item_id(gpointer id, GClosure*) { glib().free(id); }

GtkWidget* menu_item_for(const TrayMenuItem& item) {
  auto entry = entry_of(item);
  if (!entry) return gtk().separator_menu_item_new();
  // The label is a view without a guaranteed terminator, so a temporary string supplies one for
  // the C call.
  GtkWidget* widget = gtk().menu_item_new_with_label(std::string(entry->label).c_str());
  // The signal connection owns a terminated copy of the id and frees it through free_item_id when
  // the closure goes away, so the widget does not depend on the configuration.
  glib().signal_connect_data(widget, "activate", G_CALLBACK(on_item_activate),
                             glib().strndup(entry->id.data(), entry->id.size()), free_item_id, GConnectFlags(0));
  return widget;
}

GtkWidget* build_menu(const std::vector<TrayMenuItem>& items) {
  GtkWidget* menu = gtk().menu_new();
  // A new widget starts with a floating reference; sinking it gives Parts a reference of its own
  // to drop.
  glib().object_ref_sink(menu);
  for (const auto& item : items) {
    GtkWidget* widget = menu_item_for(item);
    gtk().widget_show(widget);
    // A plain cast: the checked one would call into GTK for its type.
    gtk().menu_shell_append(reinterpret_cast<GtkMenuShell*>(menu), widget);
  }
  return menu;
}

void on_connection_changed(_AppIndicator*, gboolean connected, gpointer icon_shown) {
  static_cast<std::atomic<bool>*>(icon_shown)->store(connected != FALSE);
}

// Each indicator needs an id of its own on the session bus.
std::string next_indicator_id() {
  // In process 4321 the first two ids are "qelt2-tray-4321-0" and "qelt2-tray-4321-1". A rebuild
  // needs the second because the old indicator still exists while the new one is made.
  static std::atomic<int> counter{0};
  return "qelt2-tray-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

bool TrayMenu::missed_by_present_host() const {
  // The property is written back through a pointer to gboolean, which is an int, so a C++ bool
  // would be too small.
  gboolean connected = false;
  glib().object_get(parts_->indicator, "connected", &connected, nullptr);
  // The bus is asked only when the indicator is not connected, which spares a connected icon the
  // blocking call.
  return !connected && name_has_owner(parts_->session_bus, kHostName);
}

expected<TrayMenu, std::string> build_tray_menu(const TrayConfig& config, std::atomic<bool>& icon_shown) {
  auto api = load_appindicator();
  if (!api) return unexpected(api.error());
  // From here on an early return releases whatever has been stored so far.
  auto parts = std::make_unique<TrayMenu::Parts>();
  parts->api = *api;
  if (config.icon) {
    auto icon = TrayIconFile::write(*config.icon);
    if (!icon) return unexpected(icon.error());
    parts->icon.emplace(std::move(*icon));
  }
  parts->menu = build_menu(config.items);
  // The indicator libraries fetch the shared session bus asynchronously and, when that is slow,
  // use it before it is there and never register the icon. Connecting first makes that rare
  // (RegistrationRetry rebuilds the icon when it still happens); without a bus they fall back
  // on their own.
  parts->session_bus = glib().bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);

  std::string icon_name = parts->icon ? parts->icon->icon_name() : "";
  parts->indicator = parts->api->create(next_indicator_id().c_str(), icon_name.c_str(),
                                        AppIndicatorApi::kApplicationStatus);
  if (parts->indicator == nullptr) return unexpected(std::string("the tray icon could not be created"));
  // Reset before the handler is connected, so a value left by an earlier icon is not taken for
  // this one's.
  icon_shown = false;
  glib().signal_connect_data(parts->indicator, "connection-changed", G_CALLBACK(on_connection_changed), &icon_shown,
                             nullptr, GConnectFlags(0));
  if (parts->icon) {
    // The indicator looks the image up by name, so it needs the folder that holds the file as well
    // as the name without its extension.
    parts->api->set_icon_theme_path(parts->indicator, parts->icon->directory().c_str());
    parts->api->set_icon_full(parts->indicator, icon_name.c_str(), config.tooltip.value_or("").c_str());
  }
  if (config.tooltip) parts->api->set_title(parts->indicator, config.tooltip->c_str());
  if (!config.items.empty()) parts->api->set_menu(parts->indicator, reinterpret_cast<GtkMenu*>(parts->menu));
  // Activated last, so the icon appears with its image, title and menu already set.
  parts->api->set_status(parts->indicator, AppIndicatorApi::kActive);
  return TrayMenu(std::move(parts));
}

}  // namespace qelt2::app::tray
