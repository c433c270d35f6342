#include "orvel_nuv/platform/portal_request.h"

#include <memory>

#include <fmt/format.h>

#include "orvel_nuv/config/new_id.h"
#include "qelt2/core/glib_api.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::platform {

namespace {

constexpr std::string_view PLATFORM_LOG_TARGET = "orvel_nuv::platform";
constexpr const char* PORTAL_NAME = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";

struct GErrorFree {
  void operator()(GError* e) const { qelt2::glib().error_free(e); }
};
using Error = std::unique_ptr<GError, GErrorFree>;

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
    qelt2::glib().main_context_pop_thread_default(context_);
    qelt2::glib().main_context_unref(context_);
  }
  OwnContext(const OwnContext&) = delete;
  OwnContext& operator=(const OwnContext&) = delete;
  GMainContext* get() const { return context_; }

 private:
  GMainContext* context_;
};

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
  std::string sender = qelt2::glib().dbus_connection_get_unique_name(connection);
  if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
  for (auto& c : sender)
    if (c == '.') c = '_';
  return fmt::format("{}/request/{}/{}", PORTAL_PATH, sender, token);
}

void on_response(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                 gpointer data) {
  const qelt2::GlibApi& g = qelt2::glib();
  auto& answer = *static_cast<PortalAnswer*>(data);
  answer.arrived = true;
  GVariant* results = nullptr;
  g.variant_get(parameters, "(u@a{sv})", &answer.response, &results);
  const char** uris = nullptr;
  if (g.variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0]) answer.uri = uris[0];
  g.free(uris);
  g.variant_unref(results);
}

gboolean on_wait_over(gpointer data) {
  *static_cast<bool*>(data) = true;
  return G_SOURCE_REMOVE;
}

void wait_for_answer(const OwnContext& context, const PortalAnswer& answer, std::chrono::milliseconds wait) {
  const qelt2::GlibApi& g = qelt2::glib();
  bool over = false;
  GSource* timer = g.timeout_source_new(static_cast<guint>(wait.count()));
  g.source_set_callback(timer, on_wait_over, &over, nullptr);
  g.source_attach(timer, context.get());
  while (!answer.arrived && !over) g.main_context_iteration(context.get(), TRUE);
  g.source_destroy(timer);
  g.source_unref(timer);
}

// NO_PORTAL, with the reason in the log.
qelt2::unexpected<std::string> no_portal(const std::string& reason) {
  qelt2::log::logger(PLATFORM_LOG_TARGET).warn("desktop portal: {}", reason);
  return qelt2::unexpected(std::string(NO_PORTAL));
}

}  // namespace

qelt2::expected<PortalAnswer, std::string> portal_request(const PortalBus& bus, const PortalCall& call) {
  auto api = qelt2::load_glib();
  if (!api) return no_portal(api.error());
  const qelt2::GlibApi& g = **api;
  OwnContext context;
  auto connected = connect(bus);
  if (!connected) return no_portal(connected.error());
  GDBusConnection* connection = *connected;
  const std::string token = "orvel_" + config::new_id().substr(0, 8);
  const std::string path = request_path(connection, token);
  PortalAnswer answer;
  const guint subscription = g.dbus_connection_signal_subscribe(
      connection, PORTAL_NAME, "org.freedesktop.portal.Request", "Response", path.c_str(), nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE, on_response, &answer, nullptr);
  GVariantBuilder options;
  g.variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g.variant_builder_add(&options, "{sv}", "handle_token", g.variant_new_string(token.c_str()));
  GError* error = nullptr;
  GVariant* reply = g.dbus_connection_call_sync(connection, PORTAL_NAME, PORTAL_PATH, call.interface, call.method,
                                                call.arguments(options), g.variant_type("(o)"), G_DBUS_CALL_FLAGS_NONE,
                                                -1, nullptr, &error);
  qelt2::expected<PortalAnswer, std::string> result = qelt2::unexpected(std::string());
  if (!reply) {
    result = no_portal(error_text(error));
  } else {
    g.variant_unref(reply);
    wait_for_answer(context, answer, call.wait);
    result = answer;
  }
  g.dbus_connection_signal_unsubscribe(connection, subscription);
  g.object_unref(connection);
  return result;
}

}  // namespace orvel_nuv::platform
