#pragma once

// Test support: a private session bus with a fake desktop portal on it, and temporary files to
// choose in it.

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "orvel_nuv/platform/file_dialog.h"
#include "qelt2/testing/wait_until.h"

namespace orvel_nuv::platform::testing {

inline constexpr const char* FILE_CHOOSER_XML = R"(<node>
  <interface name="org.freedesktop.portal.FileChooser">
    <method name="OpenFile"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <method name="SaveFile"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.portal.OpenURI">
    <method name="OpenURI"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
  </interface></node>)";

inline constexpr const char* REQUEST_XML = R"(<node>
  <interface name="org.freedesktop.portal.Request"><method name="Close"/></interface></node>)";

inline std::filesystem::path write_temp(const std::string& name, const std::string& content) {
  const auto dir = std::filesystem::temp_directory_path() / ("orvel-portal-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

inline std::string file_uri(const std::filesystem::path& path) {
  char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string out = uri;
  g_free(uri);
  return out;
}

// A folder the portal's save dialog saves into, under the proposed name.
struct SaveFolder {
  std::filesystem::path path;
};

// How many of its first requests the portal takes and never answers, as dialogs left open; by
// default every one.
struct Unanswered {
  std::size_t first = std::numeric_limits<std::size_t>::max();
};

// How long the user takes in each dialog before the portal answers.
struct Slow {
  std::chrono::milliseconds delay;
};

// The portal takes its requests and never replies to the call with their handles: a portal that
// hangs while it starts.
struct NoHandle {};

// A private session bus with a portal on it. Its file chooser answers every request at once
// with `uri` (response 0) or, without one, as cancelled (response 1); its OpenURI keeps every
// URI it is handed and answers with `open_response`.
class FakePortal {
 public:
  explicit FakePortal(std::optional<std::string> uri, std::uint32_t open_response = 0)
      : uri_(std::move(uri)), open_response_(open_response) {
    start();
  }
  // Its save dialog answers with the proposed name's last component in the folder, its open
  // dialog with the folder's first file (by name) that the request's filters take, or as
  // cancelled when none does; a copy of every local file it is asked to open lands there too.
  explicit FakePortal(SaveFolder folder, Unanswered unanswered = {0})
      : folder_(std::move(folder.path)), unanswered_(unanswered.first) {
    start();
  }
  explicit FakePortal(Unanswered unanswered) : unanswered_(unanswered.first) { start(); }
  FakePortal(SaveFolder folder, Slow slow) : folder_(std::move(folder.path)), delay_(slow.delay) { start(); }
  explicit FakePortal(NoHandle) : no_handle_(true) { start(); }
  ~FakePortal() {
    leave();
    if (context_) g_main_context_unref(context_);
    if (daemon_) {
      g_subprocess_force_exit(daemon_);
      g_subprocess_wait(daemon_, nullptr, nullptr);
      g_object_unref(daemon_);
    }
  }

  // Leaves the bus as a portal that quits does, its replies sent; the bus stays.
  void leave() {
    stopping_ = true;
    if (context_) g_main_context_wakeup(context_);
    if (thread_.joinable()) thread_.join();
  }

  PortalBus bus() const { return {address_, std::nullopt}; }
  std::string method() const {
    std::lock_guard lock(mutex_);
    return method_;
  }
  std::string title() const {
    std::lock_guard lock(mutex_);
    return title_;
  }
  std::string options() const {
    std::lock_guard lock(mutex_);
    return options_;
  }
  std::vector<std::string> opened_uris() const {
    std::lock_guard lock(mutex_);
    return opened_;
  }
  // The request objects the client closed.
  std::vector<std::string> closed_requests() const {
    std::lock_guard lock(mutex_);
    return closed_;
  }

 private:
  void start() {
    const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--print-address", nullptr};
    GError* error = nullptr;
    daemon_ = g_subprocess_newv(argv, G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error);
    EXPECT_TRUE(daemon_) << (error ? error->message : "");
    if (!daemon_) return;
    GDataInputStream* out = g_data_input_stream_new(g_subprocess_get_stdout_pipe(daemon_));
    char* line = g_data_input_stream_read_line(out, nullptr, nullptr, nullptr);
    address_ = line ? line : "";
    g_free(line);
    g_object_unref(out);
    context_ = g_main_context_new();
    thread_ = std::thread([this] { serve(); });
    EXPECT_TRUE(qelt2::testing::wait_until([this] { return ready_.load(); }));
  }

  void serve() {
    g_main_context_push_thread_default(context_);
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(FILE_CHOOSER_XML, nullptr);
    static const GDBusInterfaceVTable vtable{&FakePortal::on_call, nullptr, nullptr, {}};
    for (GDBusInterfaceInfo** interface = node->interfaces; *interface; ++interface)
      g_dbus_connection_register_object(connection, "/org/freedesktop/portal/desktop", *interface, &vtable, this,
                                        nullptr, nullptr);
    GVariant* owned = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        nullptr);
    if (owned) g_variant_unref(owned);
    ready_ = true;
    while (!stopping_) g_main_context_iteration(context_, TRUE);
    for (GDBusMethodInvocation* held : held_) g_object_unref(held);
    for (Pending* pending : pending_) delete pending;
    g_dbus_node_info_unref(node);
    g_dbus_connection_flush_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    g_main_context_pop_thread_default(context_);
  }

  static void on_call(GDBusConnection* connection, const char* sender, const char*, const char* interface,
                      const char* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto& self = *static_cast<FakePortal*>(data);
    const char* title = nullptr;
    GVariant* options = nullptr;
    g_variant_get(parameters, "(&s&s@a{sv})", nullptr, &title, &options);
    const char* token = "t";
    g_variant_lookup(options, "handle_token", "&s", &token);
    std::string unique = sender + 1;
    for (auto& c : unique)
      if (c == '.') c = '_';
    const std::string handle = "/org/freedesktop/portal/desktop/request/" + unique + "/" + token;
    {
      std::lock_guard lock(self.mutex_);
      self.method_ = method;
      self.title_ = title;
      char* printed = g_variant_print(options, FALSE);
      self.options_ = printed;
      g_free(printed);
    }
    const bool open = std::string_view(interface) == "org.freedesktop.portal.OpenURI";
    if (open) {
      std::lock_guard lock(self.mutex_);
      self.opened_.push_back(title);
      self.keep_copy(title);
    }
    const std::optional<std::string> answer = open ? std::nullopt : self.chosen_uri(method, options);
    g_variant_unref(options);
    // As the portal does, the request object is there before its handle is given.
    self.export_request(connection, handle);
    if (self.no_handle_) {
      self.held_.push_back(invocation);
      return;
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", handle.c_str()));
    if (self.unanswered_ > 0) {
      --self.unanswered_;
      return;
    }
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
    if (answer) {
      const char* uris[] = {answer->c_str(), nullptr};
      g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, 1));
    }
    auto* pending = new Pending{&self, connection, sender, handle,
                                g_variant_ref_sink(g_variant_new("(ua{sv})", open ? self.open_response_ : answer ? 0u : 1u,
                                                                 &results))};
    if (self.delay_.count() == 0) return answer_now(pending);
    self.pending_.push_back(pending);
    GSource* timer = g_timeout_source_new(static_cast<guint>(self.delay_.count()));
    g_source_set_callback(timer, &FakePortal::on_delay_over, pending, nullptr);
    g_source_attach(timer, self.context_);
    g_source_unref(timer);
  }

  // An answer not yet given.
  struct Pending {
    FakePortal* portal;
    GDBusConnection* connection;
    std::string sender, handle;
    GVariant* response;
    ~Pending() { g_variant_unref(response); }
  };

  static void answer_now(Pending* pending) {
    if (!pending->portal->is_closed(pending->handle))
      g_dbus_connection_emit_signal(pending->connection, pending->sender.c_str(), pending->handle.c_str(),
                                    "org.freedesktop.portal.Request", "Response", pending->response, nullptr);
    auto& waiting = pending->portal->pending_;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), pending), waiting.end());
    delete pending;
  }

  static gboolean on_delay_over(gpointer data) {
    answer_now(static_cast<Pending*>(data));
    return G_SOURCE_REMOVE;
  }

  void export_request(GDBusConnection* connection, const std::string& handle) {
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(REQUEST_XML, nullptr);
    static const GDBusInterfaceVTable vtable{&FakePortal::on_close, nullptr, nullptr, {}};
    g_dbus_connection_register_object(connection, handle.c_str(), node->interfaces[0], &vtable, this, nullptr, nullptr);
  }

  // A closed request gives no answer any more, as the portal's dialog is gone.
  static void on_close(GDBusConnection*, const char*, const char* path, const char*, const char*, GVariant*,
                       GDBusMethodInvocation* invocation, gpointer data) {
    auto& self = *static_cast<FakePortal*>(data);
    {
      std::lock_guard lock(self.mutex_);
      self.closed_.emplace_back(path);
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  bool is_closed(const std::string& handle) const {
    std::lock_guard lock(mutex_);
    return std::find(closed_.begin(), closed_.end(), handle) != closed_.end();
  }

  // The file chooser's answer: the fixed URI, the file to open, or the proposed name in the folder.
  std::optional<std::string> chosen_uri(std::string_view method, GVariant* options) const {
    if (!folder_) return uri_;
    if (method == "OpenFile") return file_to_open(options);
    const char* proposed = nullptr;
    g_variant_lookup(options, "current_name", "&s", &proposed);
    const std::filesystem::path name = std::filesystem::path(proposed ? proposed : "").filename();
    return file_uri(*folder_ / (name.empty() ? std::filesystem::path("file") : name));
  }

  // The glob patterns of the request's filters; none when it gives no filter.
  static std::vector<std::string> filter_patterns(GVariant* options) {
    std::vector<std::string> patterns;
    GVariant* filters = g_variant_lookup_value(options, "filters", G_VARIANT_TYPE("a(sa(us))"));
    if (!filters) return patterns;
    GVariantIter* entries = nullptr;
    GVariantIter outer;
    g_variant_iter_init(&outer, filters);
    while (g_variant_iter_next(&outer, "(&sa(us))", nullptr, &entries)) {
      std::uint32_t kind = 0;
      const char* pattern = nullptr;
      while (g_variant_iter_next(entries, "(u&s)", &kind, &pattern))
        if (kind == 0) patterns.emplace_back(pattern);
      g_variant_iter_free(entries);
    }
    g_variant_unref(filters);
    return patterns;
  }

  std::optional<std::string> file_to_open(GVariant* options) const {
    const std::vector<std::string> patterns = filter_patterns(options);
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(*folder_, ignored))
      if (entry.is_regular_file(ignored)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      const std::string name = file.filename().string();
      const bool taken = patterns.empty() || std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) {
                           return g_pattern_match_simple(p.c_str(), name.c_str());
                         });
      if (taken) return file_uri(file);
    }
    return std::nullopt;
  }

  // What the client hands on to be opened (a PDF to print), kept in the folder.
  void keep_copy(const char* uri) const {
    char* local = folder_ ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    if (!local) return;
    const std::filesystem::path from(local);
    g_free(local);
    std::error_code ignored;
    std::filesystem::copy_file(from, *folder_ / from.filename(), std::filesystem::copy_options::overwrite_existing,
                               ignored);
  }

  std::optional<std::string> uri_;
  std::optional<std::filesystem::path> folder_;
  std::uint32_t open_response_ = 0;
  std::chrono::milliseconds delay_{0};
  bool no_handle_ = false;
  // Only the portal's thread touches these.
  std::size_t unanswered_ = 0;
  std::vector<GDBusMethodInvocation*> held_;
  std::vector<Pending*> pending_;
  GSubprocess* daemon_ = nullptr;
  std::string address_;
  GMainContext* context_ = nullptr;
  std::thread thread_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::string method_, title_, options_;
  std::vector<std::string> opened_, closed_;
};

}  // namespace orvel_nuv::platform::testing
