#include "orvel_nuv/platform/file_dialog.h"

#include <gio/gio.h>

#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "orvel_nuv/config/new_id.h"
#include "qelt2/core/read_file.h"

namespace orvel_nuv::platform {

namespace {

constexpr const char* PORTAL_NAME = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";

struct GErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using Error = std::unique_ptr<GError, GErrorFree>;

std::string error_text(GError* raw) {
  Error error(raw);
  return error ? error->message : "unknown error";
}

// Owns a main context pushed as this thread's default for the dialog's lifetime.
class OwnContext {
 public:
  OwnContext() : context_(g_main_context_new()) { g_main_context_push_thread_default(context_); }
  ~OwnContext() {
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }
  OwnContext(const OwnContext&) = delete;
  OwnContext& operator=(const OwnContext&) = delete;
  void iterate() { g_main_context_iteration(context_, TRUE); }

 private:
  GMainContext* context_;
};

qelt2::expected<GDBusConnection*, std::string> connect(const PortalBus& bus) {
  GError* error = nullptr;
  GDBusConnection* connection =
      bus.address ? g_dbus_connection_new_for_address_sync(
                        bus.address->c_str(),
                        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                        nullptr, nullptr, &error)
                  : g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!connection) return qelt2::unexpected(error_text(error));
  return connection;
}

GVariant* filters_variant(const std::vector<FileFilter>& filters) {
  GVariantBuilder list;
  g_variant_builder_init(&list, G_VARIANT_TYPE("a(sa(us))"));
  for (const auto& filter : filters) {
    GVariantBuilder patterns;
    g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
    for (const auto& extension : filter.extensions)
      g_variant_builder_add(&patterns, "(us)", 0u, fmt::format("*.{}", extension).c_str());
    g_variant_builder_add(&list, "(sa(us))", filter.name.c_str(), &patterns);
  }
  return g_variant_builder_end(&list);
}

// The request object the portal announces the answer on: the sender without ":" and with "."
// as "_", then the handle token.
std::string request_path(GDBusConnection* connection, const std::string& token) {
  std::string sender = g_dbus_connection_get_unique_name(connection);
  if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
  for (auto& c : sender)
    if (c == '.') c = '_';
  return fmt::format("{}/request/{}/{}", PORTAL_PATH, sender, token);
}

struct Answer {
  bool arrived = false;
  guint32 response = 2;
  std::optional<std::string> uri;
};

void on_response(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                 gpointer data) {
  auto& answer = *static_cast<Answer*>(data);
  answer.arrived = true;
  GVariant* results = nullptr;
  g_variant_get(parameters, "(u@a{sv})", &answer.response, &results);
  const char** uris = nullptr;
  if (g_variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0]) answer.uri = uris[0];
  g_free(uris);
  g_variant_unref(results);
}

// Asks the portal's file chooser and waits for its answer: the chosen local path or none.
qelt2::expected<std::optional<std::string>, std::string> choose(const char* method, const std::string& title,
                                                                const std::vector<FileFilter>& filters,
                                                                const std::optional<std::string>& proposed_name,
                                                                const PortalBus& bus) {
  OwnContext context;
  auto connected = connect(bus);
  if (!connected) return qelt2::unexpected(connected.error());
  GDBusConnection* connection = *connected;
  const std::string token = "orvel_" + config::new_id().substr(0, 8);
  const std::string path = request_path(connection, token);
  Answer answer;
  // Subscribed before the call, so that an answer that comes at once is not missed.
  const guint subscription = g_dbus_connection_signal_subscribe(
      connection, PORTAL_NAME, "org.freedesktop.portal.Request", "Response", path.c_str(), nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE, on_response, &answer, nullptr);
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  if (!filters.empty()) g_variant_builder_add(&options, "{sv}", "filters", filters_variant(filters));
  if (proposed_name) g_variant_builder_add(&options, "{sv}", "current_name", g_variant_new_string(proposed_name->c_str()));
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      connection, PORTAL_NAME, PORTAL_PATH, "org.freedesktop.portal.FileChooser", method,
      g_variant_new("(ssa{sv})", "", title.c_str(), &options), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1,
      nullptr, &error);
  qelt2::expected<std::optional<std::string>, std::string> result = std::nullopt;
  if (!reply) {
    result = qelt2::unexpected(error_text(error));
  } else {
    g_variant_unref(reply);
    while (!answer.arrived) context.iterate();
    if (answer.response == 0 && answer.uri) {
      char* local = g_filename_from_uri(answer.uri->c_str(), nullptr, nullptr);
      if (local) result = std::string(local);
      else result = qelt2::unexpected(fmt::format("not a local file: {}", *answer.uri));
      g_free(local);
    } else if (answer.response != 1) {
      result = qelt2::unexpected(fmt::format("the file dialog failed ({})", answer.response));
    }
  }
  g_dbus_connection_signal_unsubscribe(connection, subscription);
  g_object_unref(connection);
  return result;
}

std::string utf8_file_name(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  return g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr) ? name : std::string();
}

}  // namespace

qelt2::expected<std::optional<PickedFile>, std::string> pick_file(const std::string& title,
                                                                  const std::vector<FileFilter>& filters,
                                                                  std::size_t max_bytes, const PortalBus& bus) {
  auto chosen = choose("OpenFile", title, filters, std::nullopt, bus);
  if (!chosen) return qelt2::unexpected(chosen.error());
  if (!*chosen) return std::nullopt;
  auto bytes = qelt2::read_whole_file(**chosen, max_bytes);
  if (!bytes) return qelt2::unexpected(bytes.error());
  return PickedFile{utf8_file_name(**chosen), std::string(bytes->begin(), bytes->end())};
}

qelt2::expected<std::optional<std::string>, std::string> save_file(const std::string& title,
                                                                   const std::string& proposed_name,
                                                                   const std::vector<FileFilter>& filters,
                                                                   const PortalBus& bus) {
  return choose("SaveFile", title, filters, proposed_name, bus);
}

}  // namespace orvel_nuv::platform
