/*
 * Runs the real tray against a private session bus and plays the desktop's part from the test.
 * FakeWatcher owns the tray host's bus name on its own thread and records the first item that
 * registers; the test then reads that item's exported menu over D-Bus and clicks entries, and an
 * EventRecorder shows what reached the event loop. Other cases cover a missing host, an icon that
 * cannot be decoded and a missing display. The fixture gives each case a runtime folder of its own
 * but keeps one bus for the whole suite. The display case runs in a child process.
 */
#include "qelt2/app/tray/tray.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "qelt2/core/testing/file_mode.h"
#include "qelt2/core/testing/private_session_bus.h"
#include "qelt2/testing/child_process.h"
#include "qelt2/testing/event_recorder.h"
#include "qelt2/testing/wait_until.h"

namespace qelt2::app::tray {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::PrivateSessionBus;

// An empty DISPLAY counts as no display, the same as an unset one.
bool has_display() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

// Opens a separate connection instead of the process's shared one, so the watcher is a different
// bus client from the tray. Returns null on failure.
GDBusConnection* connect_to(const std::string& address) {
  auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
  return g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, nullptr);
}

constexpr const char* kWatcherXml = R"(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>)";

// Stands in for the desktop's tray host: takes the watcher's name and records the items that
// register, so the test can then drive an item's exported menu the way a tray host does.
class FakeWatcher {
 public:
  // Waits until the thread has finished asking for the name, so owns_name gives a settled answer
  // afterwards.
  explicit FakeWatcher(const std::string& address) {
    thread_ = std::thread([this, address] { run(address); });
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, testing::kDeadline, [&] { return ready_; });
  }
  ~FakeWatcher() {
    // The quit ends g_main_loop_run on the watcher thread, which then closes the connection itself
    // before the join returns.
    if (loop_ != nullptr) g_main_loop_quit(loop_);
    thread_.join();
  }
  bool owns_name() {
    std::lock_guard lock(mutex_);
    return owns_name_;
  }
  // The bus name and object path of the first registered item.
  std::optional<std::pair<std::string, std::string>> wait_for_item(std::chrono::milliseconds timeout) {
    // Returns an empty optional when the timeout passes without a registration.
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return item_.has_value(); });
    return item_;
  }
  GDBusConnection* connection() const { return connection_; }

 private:
  void run(const std::string& address) {
    GMainContext* context = g_main_context_new();
    // GDBus delivers an object's calls to the context that was the thread's default at
    // registration, so this must come before connecting and registering.
    g_main_context_push_thread_default(context);
    loop_ = g_main_loop_new(context, false);
    connection_ = connect_to(address);
    if (connection_ != nullptr) {
      GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kWatcherXml, nullptr);
      static const GDBusInterfaceVTable vtable = {&FakeWatcher::on_call, &FakeWatcher::on_get_property, nullptr, {}};
      // Registered before the name is requested, so a client that sees the name also finds the
      // object behind it.
      g_dbus_connection_register_object(connection_, "/StatusNotifierWatcher", node->interfaces[0], &vtable, this,
                                        nullptr, nullptr);
      g_dbus_node_info_unref(node);
      // Flag 4 asks the bus not to queue the request: the name is either granted now or refused.
      GVariant* reply = g_dbus_connection_call_sync(
          connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.kde.StatusNotifierWatcher", 4u), G_VARIANT_TYPE("(u)"),
          G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      std::lock_guard lock(mutex_);
      if (reply != nullptr) {
        guint32 code = 0;
        g_variant_get(reply, "(u)", &code);
        // Reply code 1 means this connection became the primary owner.
        owns_name_ = code == 1;
        g_variant_unref(reply);
      }
    }
    {
      std::lock_guard lock(mutex_);
      // Set even when connecting failed, so the constructor returns promptly and owns_name reports
      // false.
      ready_ = true;
    }
    changed_.notify_all();
    g_main_loop_run(loop_);
    if (connection_ != nullptr) {
      g_dbus_connection_close_sync(connection_, nullptr, nullptr);
      g_object_unref(connection_);
    }
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  static void on_call(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self_pointer) {
    auto* self = static_cast<FakeWatcher*>(self_pointer);
    if (std::string_view(method) == "RegisterStatusNotifierItem") {
      const gchar* service = nullptr;
      g_variant_get(parameters, "(&s)", &service);
      // An item may register with an object path or with a bus name. "/a/b" sent by ":1.7" is
      // stored as ":1.7" and "/a/b"; "org.x" is stored as "org.x" and "/StatusNotifierItem".
      std::string name = service[0] == '/' ? sender : service;
      std::string path = service[0] == '/' ? service : "/StatusNotifierItem";
      {
        std::lock_guard lock(self->mutex_);
        // The first registration is kept and later ones are ignored, so the item under test does
        // not change midway.
        if (!self->item_) self->item_ = std::pair(name, path);
      }
      self->changed_.notify_all();
    }
    // Both methods in the XML declare no output, so an empty reply answers either of them.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  static GVariant* on_get_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                   const gchar* property, GError**, gpointer self_pointer) {
    auto* self = static_cast<FakeWatcher*>(self_pointer);
    std::string_view name = property;
    // Claims that a host is present, so an item has a reason to count itself as shown.
    if (name == "IsStatusNotifierHostRegistered") return g_variant_new_boolean(true);
    if (name == "ProtocolVersion") return g_variant_new_int32(0);
    // What remains is the list of registered items, which is empty until one has registered.
    GVariantBuilder items;
    g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
    std::lock_guard lock(self->mutex_);
    // Bus name and path are joined into one string: ":1.7" and "/a/b" give ":1.7/a/b".
    if (self->item_) g_variant_builder_add(&items, "s", (self->item_->first + self->item_->second).c_str());
    return g_variant_builder_end(&items);
  }

  std::thread thread_;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  // Guards `ready_`, `owns_name_` and `item_`, which the watcher thread writes and the test thread
  // reads.
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ready_ = false;
  bool owns_name_ = false;
  std::optional<std::pair<std::string, std::string>> item_;
};

// Takes over the floating `parameters` and accepts a reply of whatever type. The caller must unref
// the result, which is null on an error or after 5 seconds.
GVariant* call(GDBusConnection* connection, const std::string& name, const std::string& path, const char* interface,
               const char* method, GVariant* parameters) {
  return g_dbus_connection_call_sync(connection, name.c_str(), path.c_str(), interface, method, parameters, nullptr,
                                     G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
}

// Label to item id, read from the exported menu's layout (top level only).
std::map<std::string, int> menu_labels(GDBusConnection* connection, const std::string& name,
                                       const std::string& menu_path) {
  std::map<std::string, int> labels;
  const gchar* no_properties[] = {nullptr};
  // Asks for the layout below the root item 0, with depth -1 for all levels and an empty name list
  // for all properties.
  GVariant* reply = call(connection, name, menu_path, "com.canonical.dbusmenu", "GetLayout",
                         g_variant_new("(ii^as)", 0, -1, no_properties));
  if (reply == nullptr) return labels;
  // The reply holds a revision and then the layout; the layout holds an id, properties and
  // children. Hence index 1 here and index 2 for the children.
  GVariant* layout = g_variant_get_child_value(reply, 1);
  GVariant* children = g_variant_get_child_value(layout, 2);
  for (gsize i = 0; i < g_variant_n_children(children); ++i) {
    // Each child is wrapped in a variant, which has to be opened before its fields can be read.
    GVariant* boxed = g_variant_get_child_value(children, i);
    GVariant* child = g_variant_get_variant(boxed);
    gint32 id = 0;
    GVariant* properties = nullptr;
    g_variant_get_child(child, 0, "i", &id);
    g_variant_get_child(child, 1, "@a{sv}", &properties);
    const gchar* label = nullptr;
    // An entry without a label, such as a separator, is left out. The borrowed label is copied
    // into the map key before the properties are released.
    if (g_variant_lookup(properties, "label", "&s", &label)) labels[label] = id;
    g_variant_unref(properties);
    g_variant_unref(child);
    g_variant_unref(boxed);
  }
  g_variant_unref(children);
  g_variant_unref(layout);
  g_variant_unref(reply);
  return labels;
}

// Sends the event a tray host sends when the user picks an entry. A failed assertion here leaves
// only this helper; the calling test carries on.
void click(GDBusConnection* connection, const std::string& name, const std::string& menu_path, int id) {
  GVariant* reply = call(connection, name, menu_path, "com.canonical.dbusmenu", "Event",
                         g_variant_new("(isvu)", id, "clicked", g_variant_new_int32(0), 0u));
  ASSERT_NE(reply, nullptr);
  g_variant_unref(reply);
}

std::string png_icon() {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, 8, 32, 32);
  // The colour is packed as RGBA, so the final ff makes the icon opaque.
  gdk_pixbuf_fill(pixbuf, 0x3366ccff);
  gchar* buffer = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr);
  std::string bytes(buffer, size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return bytes;
}

TrayConfig application_tray() {
  TrayConfig config;
  // Two entries have labels and the separator has none, so a complete menu yields exactly two
  // labels.
  config.items = {item::Show{"Показать окно"}, item::Separator{}, item::Exit{"Выход"}};
  config.tooltip = "Orvel Nuv";
  config.icon_click_toggles = true;
  return config;
}

// Matches by prefix because GTK's helpers may put files of their own in the same folder.
std::vector<std::filesystem::path> icon_files(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with("qelt2-tray-")) found.push_back(entry.path());
  }
  return found;
}

class TrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here keeps the test body from running; `runtime_dir_` then stays empty, which
    // TearDown checks.
    if (!has_display()) GTEST_SKIP() << "no display";
    // The process id keeps test processes running at the same time out of each other's folders.
    runtime_dir_ = std::filesystem::temp_directory_path() / ("qelt2-tray-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(runtime_dir_);
    std::filesystem::permissions(runtime_dir_, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime_dir_.c_str(), 1);
  }
  // One bus for every case: the tray's libraries keep the process's first session connection.
  // That connection would end the process when its bus goes away at the end.
  static void SetUpTestSuite() {
    bus_ = std::make_unique<PrivateSessionBus>();
    if (!bus_->address().empty()) session_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (session_) g_dbus_connection_set_exit_on_close(session_, FALSE);
  }
  static void TearDownTestSuite() {
    // The bus goes first while the session connection is still held, which works because
    // exit-on-close was turned off above.
    bus_.reset();
    if (session_) g_object_unref(session_);
    session_ = nullptr;
  }
  void TearDown() override {
    // Desktop helpers started by GTK may still be removing their sockets here.
    std::error_code ignored;
    // An empty path means SetUp skipped before making a folder. The error-code overload ignores
    // failures instead of throwing.
    if (!runtime_dir_.empty()) std::filesystem::remove_all(runtime_dir_, ignored);
  }
  const PrivateSessionBus& bus() const { return *bus_; }

  std::filesystem::path runtime_dir_;
  static inline std::unique_ptr<PrivateSessionBus> bus_;
  static inline GDBusConnection* session_ = nullptr;
};

TEST_F(TrayTest, MenuChoicesThroughTheExportedMenuReachTheLoop) {
  ASSERT_FALSE(bus().address().empty()) << "dbus-daemon did not start";
  // Started before the tray, so the host's name is already owned when the indicator looks for it.
  FakeWatcher watcher(bus().address());
  ASSERT_TRUE(watcher.owns_name());

  TrayConfig config = application_tray();
  config.icon = png_icon();
  testing::EventRecorder recorder;
  auto tray = spawn_tray(config, recorder.proxy());
  ASSERT_TRUE(tray) << tray.error();

  auto item = watcher.wait_for_item(testing::kDeadline);
  ASSERT_TRUE(item) << "the icon never registered with the watcher";
  // The watcher records the item before the indicator has its answer and signals the connection,
  // so the flag is polled.
  EXPECT_TRUE(testing::wait_until([&] { return tray->icon_shown(); })) << "the host shows the icon";
  auto [name, path] = *item;

  // The path of the exported menu is not fixed; the item publishes it as its Menu property,
  // wrapped in a variant.
  GVariant* menu_reply = call(watcher.connection(), name, path, "org.freedesktop.DBus.Properties", "Get",
                              g_variant_new("(ss)", "org.kde.StatusNotifierItem", "Menu"));
  ASSERT_NE(menu_reply, nullptr);
  GVariant* menu_value = nullptr;
  g_variant_get(menu_reply, "(v)", &menu_value);
  std::string menu_path = g_variant_get_string(menu_value, nullptr);
  g_variant_unref(menu_value);
  g_variant_unref(menu_reply);

  std::map<std::string, int> labels;
  // The menu may be exported some time after the item registers, so the layout is read every 50 ms
  // until both labels are there or the deadline passes.
  for (auto deadline = Clock::now() + testing::kDeadline; Clock::now() < deadline && labels.size() < 2; std::this_thread::sleep_for(50ms)) {
    labels = menu_labels(watcher.connection(), name, menu_path);
  }
  ASSERT_TRUE(labels.contains("Показать окно") && labels.contains("Выход"));

  click(watcher.connection(), name, menu_path, labels["Показать окно"]);
  click(watcher.connection(), name, menu_path, labels["Выход"]);
  // Events are expected in click order, which the two checks by index rely on.
  auto events = recorder.wait_for(2, 20s);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], QeltUserEvent(user_event::ShowWindow{}));
  EXPECT_EQ(events[1], QeltUserEvent(user_event::Exit{}));

  // The decoded icon sits in the runtime directory, readable by this user only.
  auto files = icon_files(runtime_dir_);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(testing::file_mode(files[0]), 0600u);

  auto start = Clock::now();
  stop_tray(*tray);
  EXPECT_LT(Clock::now() - start, testing::kDeadline);
  EXPECT_FALSE(tray->running());
  // The thread destroys its menu, and with it the icon file, before it ends. Since stopping joins
  // the thread, the file must be gone by now.
  EXPECT_TRUE(icon_files(runtime_dir_).empty());
  // Stopping again has nothing to wait for.
  start = Clock::now();
  stop_tray(*tray);
  EXPECT_LT(Clock::now() - start, testing::kDeadline);
}

// No FakeWatcher runs here. The start-up reply is sent once the icon is built, without waiting for
// a host, so the start succeeds while the flag stays false.
TEST_F(TrayTest, WithoutTrayHostStartUpEndsWithinTheTimeout) {
  ASSERT_FALSE(bus().address().empty());
  auto start = Clock::now();
  auto tray = spawn_tray(application_tray(), nullptr);
  // The 5-second start limit plus half a second of slack.
  EXPECT_LT(Clock::now() - start, 5500ms);
  ASSERT_TRUE(tray) << tray.error();
  EXPECT_FALSE(tray->icon_shown());
  stop_tray(*tray);
}

TEST_F(TrayTest, UndecodableIconFailsTheBuild) {
  TrayConfig config = application_tray();
  config.icon = "not an image";
  auto tray = spawn_tray(config, nullptr);
  // Decoding fails before a file is created, so the build returns an error and the runtime folder
  // holds no icon.
  ASSERT_FALSE(tray);
  EXPECT_TRUE(tray.error().starts_with("tray build failed: ")) << tray.error();
  EXPECT_TRUE(icon_files(runtime_dir_).empty());
}

TEST(TrayChild, GtkWithoutDisplayFailsAtOnce) {
  // The body is meant for the child process that the test below starts; in an ordinary run it is
  // skipped.
  if (!testing::is_child_test("TrayChild.GtkWithoutDisplayFailsAtOnce")) GTEST_SKIP();
  auto start = Clock::now();
  ::testing::internal::CaptureStderr();
  auto tray = start_tray(application_tray(), nullptr);
  std::string printed = ::testing::internal::GetCapturedStderr();
  // The bound is under the 5-second start limit, so the failure has to come from the thread's
  // reply and not from a timeout.
  EXPECT_LT(Clock::now() - start, 3s);
  EXPECT_FALSE(tray);
  // The expected text joins start_tray's wording with the prefix that gtk_init_failure adds; the
  // reason after it is GTK's and is not compared.
  EXPECT_TRUE(printed.starts_with("[qelt2] system tray unavailable: GTK initialisation failed: ")) << printed;
  EXPECT_TRUE(printed.ends_with("\n"));
}

TEST(TrayStartUp, GtkWithoutDisplayFailsAtOnce) {
  // Names the two variables through which GTK finds a display. An exit status of 0 means the
  // child's checks passed.
  EXPECT_EQ(testing::run_test_in_child("TrayChild.GtkWithoutDisplayFailsAtOnce", {}, {"DISPLAY", "WAYLAND_DISPLAY"}),
            0);
}

}  // namespace
}  // namespace qelt2::app::tray
