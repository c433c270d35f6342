/*
 * Runs the tray on a thread of its own and gives the caller a handle once the icon is built.
 * spawn_tray installs the menu handler, starts the thread and waits on a promise; the thread
 * checks GTK and the session bus, builds the menu, replies, and then enters GTK's main loop.
 * Stopping queues a quit callback for that loop and joins, so the menu is destroyed on the thread
 * that made it. Both sides share the icon_shown flag, which the handle only reads.
 */
#include "qelt2/app/tray/tray.h"

#include <gtk/gtk.h>

#include <chrono>
#include <future>
#include <optional>
#include <system_error>

#include "qelt2/app/runtime_message.h"
#include "qelt2/app/tray/gtk_api.h"
#include "qelt2/app/tray/menu_handler.h"
#include "qelt2/app/tray/registration_retry.h"
#include "qelt2/app/tray/tray_events.h"
#include "qelt2/app/tray/tray_menu.h"
#include "qelt2/core/glib_api.h"
#include "qelt2/core/thread_name.h"

namespace qelt2::app::tray {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(5);

// The start-up reply: an error text, or nothing once the icon is up.
using StartReply = std::optional<std::string>;

// Both libraries are loaded before anything is called through them. An empty result means success.
std::string gtk_init_failure() {
  const auto api = load_gtk();
  if (!api) return api.error();
  if (auto loaded = load_glib(); !loaded) return loaded.error();
  GError* error = nullptr;
  // The locale is the whole process's; GTK must not change it from this thread.
  static const bool locale_left_alone = ((*api)->disable_setlocale(), true);
  (void)locale_left_alone;
  if ((*api)->init_with_args(nullptr, nullptr, nullptr, nullptr, nullptr, &error)) return {};
  std::string text = error != nullptr ? error->message : "cannot open display";
  if (error != nullptr) glib().error_free(error);
  return "GTK initialisation failed: " + (text.empty() ? std::string("cannot open display") : text);
}

// The indicator library reads freed memory when it finds no session bus, so it is not started
// without one.
std::string session_bus_failure() {
  GError* error = nullptr;
  if (GDBusConnection* bus = glib().bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error)) {
    glib().object_unref(bus);
    return {};
  }
  std::string text = error != nullptr ? error->message : "not found";
  if (error != nullptr) glib().error_free(error);
  return "no session bus: " + text;
}

// Holding `icon_shown` by value keeps the flag alive for as long as the thread runs. Locals unwind
// in reverse order, so the retry timer is gone before the menu it refers to.
void tray_thread_main(TrayConfig config, std::promise<StartReply> reply, std::shared_ptr<std::atomic<bool>> icon_shown) {
  set_current_thread_name("qelt2-tray");
  std::string failure = gtk_init_failure();
  if (failure.empty()) failure = session_bus_failure();
  if (!failure.empty()) {
    reply.set_value(failure);
    return;
  }
  auto menu = build_tray_menu(config, *icon_shown);
  if (!menu) {
    reply.set_value("tray build failed: " + menu.error());
    return;
  }
  reply.set_value(std::nullopt);
  RegistrationRetry retry(config, *menu, *icon_shown);
  gtk().main();
}

gboolean quit_main_loop(gpointer) {
  // GTK accepts a quit only while a main loop is running, which a level above 0 shows.
  if (gtk().main_level() > 0) gtk().main_quit();
  return G_SOURCE_REMOVE;
}

}  // namespace

TrayHandle& TrayHandle::operator=(TrayHandle&& other) noexcept {
  if (this != &other) {
    if (running()) stop();
    thread_ = std::move(other.thread_);
  }
  return *this;
}

TrayHandle::~TrayHandle() {
  if (running()) stop();
}

void TrayHandle::stop() {
  set_menu_handler(nullptr);
  glib().idle_add_full(G_PRIORITY_DEFAULT_IDLE, quit_main_loop, nullptr, nullptr);
  if (thread_.joinable()) thread_.join();
}

expected<TrayHandle, std::string> spawn_tray(TrayConfig config, EventLoopProxy proxy) {
  set_menu_handler([proxy = std::move(proxy)](std::string id) { handle_tray_menu_event(proxy, std::move(id)); });
  std::promise<StartReply> promise;
  auto reply = promise.get_future();
  auto icon_shown = std::make_shared<std::atomic<bool>>(false);
  std::thread thread;
  try {
    thread = std::thread(tray_thread_main, std::move(config), std::move(promise), icon_shown);
  } catch (const std::system_error& e) {
    return unexpected(std::string(e.what()));
  }
  // Preset to the timeout text: a reply replaces it, with nullopt on success, while a timeout or a
  // broken promise leaves it in place.
  StartReply failure = "tray thread did not initialise within timeout";
  if (reply.wait_for(kStartTimeout) == std::future_status::ready) {
    try {
      failure = reply.get();
    } catch (const std::future_error&) {
      // The thread ended without a reply: reported as not started in time.
    }
  }
  if (failure) {
    // Destroying a joinable std::thread would terminate the process. The detached thread owns its
    // configuration and a share of the flag.
    thread.detach();
    return unexpected(*failure);
  }
  return TrayHandle(std::move(thread), std::move(icon_shown));
}

std::optional<TrayHandle> start_tray(TrayConfig config, EventLoopProxy proxy) {
  auto tray = spawn_tray(std::move(config), std::move(proxy));
  if (tray) return std::move(*tray);
  print_runtime_message("system tray unavailable: " + tray.error());
  return std::nullopt;
}

}  // namespace qelt2::app::tray
