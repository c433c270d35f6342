/*
 * Carries one desktop portal request from the call to the user's answer, blocking the calling
 * thread. portal_request makes a context of its own the thread's default, connects, and subscribes
 * to the answer and to the portal's bus name before call_and_wait sends the call. The reply to the
 * call only says that the request was taken; the answer comes as a Response signal, whose handler
 * fills the shared Awaited while wait_for_answer runs the context. GDBus delivers signals to the
 * context that was the thread's default at subscription, so this order has to stay.
 */
#include "orvel_nuv/platform/portal_request.h"

#include <chrono>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "orvel_nuv/config/new_id.h"
#include "qelt2/core/glib_api.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::platform {

namespace {

constexpr const char* PORTAL_NAME = "org.freedesktop.portal.Desktop";
// Both the object the calls go to and the prefix of the request objects' paths.
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";

struct GErrorFree {
  void operator()(GError* e) const { qelt2::glib().error_free(e); }
};
using Error = std::unique_ptr<GError, GErrorFree>;

// Takes over the error and frees it, so the caller must not use it afterwards; null gives "unknown
// error".
std::string error_text(GError* raw) {
  Error error(raw);
  return error ? error->message : "unknown error";
}

// Owns a main context pushed as this thread's default for the request's lifetime, so that it
// never touches the tray's.
class OwnContext {
 public:
  OwnContext() : context_(qelt2::glib().main_context_new()) {
    qelt2::glib().main_context_push_thread_default(context_);
  }
  ~OwnContext() {
    // The pop has to run on the thread that pushed, with this context on top of its stack.
    qelt2::glib().main_context_pop_thread_default(context_);
    qelt2::glib().main_context_unref(context_);
  }
  // A copy would pop and unref the same context twice.
  OwnContext(const OwnContext&) = delete;
  OwnContext& operator=(const OwnContext&) = delete;
  GMainContext* get() const { return context_; }

 private:
  GMainContext* context_;
};

// Either way the caller owns one reference to the connection and has to unref it. The message bus
// flag makes a connection by address register with the bus, which gives it the unique name that
// request_path needs.
qelt2::expected<GDBusConnection*, std::string> connect(const PortalBus& bus) {
  const qelt2::GlibApi& g = qelt2::glib();
  GError* error = nullptr;
  GDBusConnection* connection =
      bus.address ? g.dbus_connection_new_for_address_sync(
                        bus.address->c_str(),
                        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                        nullptr, nullptr, &error)
                  : g.bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!connection) return qelt2::unexpected(error_text(error));
  return connection;
}

// The request object the portal announces the answer on: the sender without ":" and with "."
// as "_", then the handle token.
std::string request_path(GDBusConnection* connection, const std::string& token) {
  // Sender ":1.42" with token "orvel_1a2b3c4d" gives
  // "/org/freedesktop/portal/desktop/request/1_42/orvel_1a2b3c4d".
  std::string sender = qelt2::glib().dbus_connection_get_unique_name(connection);
  if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
  for (auto& c : sender)
    if (c == '.') c = '_';
  return fmt::format("{}/request/{}/{}", PORTAL_PATH, sender, token);
}

// What the wait for the answer watches; written by the signal handlers on this thread.
struct Awaited {
  std::optional<PortalAnswer> answer;
  bool portal_gone = false;
};

void on_response(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                 gpointer data) {
  const qelt2::GlibApi& g = qelt2::glib();
  PortalAnswer answer;
  GVariant* results = nullptr;
  // "@a{sv}" hands out a reference of its own, which is released below.
  g.variant_get(parameters, "(u@a{sv})", &answer.response, &results);
  const char** uris = nullptr;
  // "^a&s" allocates only the array; its strings belong to results. The first is therefore copied
  // before results is released, and just the array is freed. An empty list leaves the URI unset.
  if (g.variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0]) answer.uri = uris[0];
  g.free(uris);
  g.variant_unref(results);
  static_cast<Awaited*>(data)->answer = std::move(answer);
}

void on_owner_changed(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                      gpointer data) {
  const char* new_owner = nullptr;
  qelt2::glib().variant_get(parameters, "(&s&s&s)", nullptr, nullptr, &new_owner);
  // An empty new owner means the name is now free; a handover to another owner does not end the
  // wait.
  if (new_owner && !*new_owner) static_cast<Awaited*>(data)->portal_gone = true;
}

// The dialog is open while its portal is on the bus: the user may take as long as they like.
void wait_for_answer(const OwnContext& context, GDBusConnection* connection, const Awaited& awaited) {
  const qelt2::GlibApi& g = qelt2::glib();
  // The handlers run inside this blocking iteration, on this thread, so awaited needs no lock. An
  // answer that came during the call is queued on the context and taken here.
  while (!awaited.answer && !awaited.portal_gone && !g.dbus_connection_is_closed(connection))
    g.main_context_iteration(context.get(), TRUE);
}

bool timed_out(const GError* error) {
  const qelt2::GlibApi& g = qelt2::glib();
  // A timeout can come from GIO itself or as a D-Bus error, so both domains are checked. Any other
  // error means NO_PORTAL to the caller.
  return error && (g.error_matches(error, g.io_error_quark(), G_IO_ERROR_TIMED_OUT) ||
                   g.error_matches(error, g.dbus_error_quark(), G_DBUS_ERROR_NO_REPLY) ||
                   g.error_matches(error, g.dbus_error_quark(), G_DBUS_ERROR_TIMEOUT) ||
                   g.error_matches(error, g.dbus_error_quark(), G_DBUS_ERROR_TIMED_OUT));
}

// A request given up on is closed, so that a dialog the portal shows late does not stay behind.
void close_request(GDBusConnection* connection, const std::string& path, std::chrono::milliseconds wait) {
  const qelt2::GlibApi& g = qelt2::glib();
  GError* error = nullptr;
  // The wait applies again here, so giving up can take twice as long as the handle wait: up to 60
  // seconds with the default 30. A failed close is only logged.
  GVariant* reply = g.dbus_connection_call_sync(connection, PORTAL_NAME, path.c_str(), "org.freedesktop.portal.Request",
                                                "Close", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                static_cast<int>(wait.count()), nullptr, &error);
  if (reply) g.variant_unref(reply);
  else qelt2::log::logger(PLATFORM_LOG_TARGET).warn("desktop portal: closing {}: {}", path, error_text(error));
}

// NO_PORTAL, with the reason in the log.
qelt2::unexpected<std::string> no_portal(const std::string& reason) {
  qelt2::log::logger(PLATFORM_LOG_TARGET).warn("desktop portal: {}", reason);
  // open_with_default_app compares this text with NO_PORTAL to choose its fallback, so the reason
  // must stay out of it.
  return qelt2::unexpected(std::string(NO_PORTAL));
}

// Serves both a handle that is late and a portal that leaves before it answers.
qelt2::unexpected<std::string> no_answer(const std::string& reason) {
  qelt2::log::logger(PLATFORM_LOG_TARGET).warn("desktop portal: {}", reason);
  return qelt2::unexpected(std::string(NO_ANSWER));
}

// Calls the method and, once the portal has given the request's handle, awaits the answer.
qelt2::expected<PortalAnswer, std::string> call_and_wait(const OwnContext& context, GDBusConnection* connection,
                                                         const PortalBus& bus, const PortalCall& call,
                                                         const std::string& token, Awaited& awaited) {
  const qelt2::GlibApi& g = qelt2::glib();
  const std::string path = request_path(connection, token);
  // The default of 30 seconds converts to 30000 milliseconds, the unit the call takes.
  const std::chrono::milliseconds handle_wait = bus.handle_wait.value_or(REQUEST_HANDLE_WAIT);
  GVariantBuilder options;
  g.variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  // The token makes the portal use the path already subscribed to; with a token of its own choice,
  // the answer would go unheard. It goes in first because building the arguments consumes the
  // options.
  g.variant_builder_add(&options, "{sv}", "handle_token", g.variant_new_string(token.c_str()));
  GError* error = nullptr;
  GVariant* reply = g.dbus_connection_call_sync(connection, PORTAL_NAME, PORTAL_PATH, call.interface, call.method,
                                                call.arguments(options), g.variant_type("(o)"), G_DBUS_CALL_FLAGS_NONE,
                                                static_cast<int>(handle_wait.count()), nullptr, &error);
  if (!reply && timed_out(error)) {
    // No handle came, so the request is closed by its computed path.
    close_request(connection, path, handle_wait);
    return no_answer(fmt::format("{}.{}: {}", call.interface, call.method, error_text(error)));
  }
  if (!reply) return no_portal(error_text(error));
  // The handle in the reply is not read, as the path is known from the token.
  g.variant_unref(reply);
  wait_for_answer(context, connection, awaited);
  // The answer is checked first, so one that arrived before the portal left still counts.
  if (!awaited.answer) return no_answer(fmt::format("{}.{}: the portal left the bus", call.interface, call.method));
  return *awaited.answer;
}

}  // namespace

qelt2::expected<PortalAnswer, std::string> portal_request(const PortalBus& bus, const PortalCall& call) {
  auto api = qelt2::load_glib();
  if (!api) return no_portal(api.error());
  const qelt2::GlibApi& g = **api;
  // Stands before the subscriptions, which bind to it, and outlives them as they are removed
  // before the return.
  OwnContext context;
  auto connected = connect(bus);
  if (!connected) return no_portal(connected.error());
  GDBusConnection* connection = *connected;
  // A fresh token for each request keeps requests on a shared connection from hearing each other's
  // answers.
  const std::string token = "orvel_" + config::new_id().substr(0, 8);
  Awaited awaited;
  const guint response = g.dbus_connection_signal_subscribe(
      connection, PORTAL_NAME, "org.freedesktop.portal.Request", "Response", request_path(connection, token).c_str(),
      nullptr, G_DBUS_SIGNAL_FLAGS_NONE, on_response, &awaited, nullptr);
  // PORTAL_NAME as the first argument to match limits this to changes of the portal's own name.
  const guint owner = g.dbus_connection_signal_subscribe(
      connection, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged", "/org/freedesktop/DBus",
      PORTAL_NAME, G_DBUS_SIGNAL_FLAGS_NONE, on_owner_changed, &awaited, nullptr);
  auto result = call_and_wait(context, connection, bus, call, token, awaited);
  // The handlers hold a pointer to awaited, so both subscriptions have to go before it leaves
  // scope. Each outcome of call_and_wait passes through here, and the earlier returns have nothing
  // subscribed.
  g.dbus_connection_signal_unsubscribe(connection, owner);
  g.dbus_connection_signal_unsubscribe(connection, response);
  g.object_unref(connection);
  return result;
}

}  // namespace orvel_nuv::platform
