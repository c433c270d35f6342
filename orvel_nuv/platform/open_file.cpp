/*
 * Opens a local file in the desktop's default application by handing its URI to the portal, with
 * GIO's own launcher as the fallback. Only NO_PORTAL leads to that fallback: after NO_ANSWER the
 * portal may still act on the request, and launching too could open the file twice.
 */
#include "orvel_nuv/platform/open_file.h"

#include <memory>

#include <fmt/format.h>

#include "orvel_nuv/platform/portal_request.h"
#include "qelt2/core/glib_api.h"

namespace orvel_nuv::platform {

namespace {

// A path that cannot become a URI, such as a relative one, gives an empty string, which the caller
// reports.
std::string file_uri(const std::string& path) {
  char* uri = qelt2::glib().filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string out = uri ? uri : "";
  qelt2::glib().free(uri);
  return out;
}

qelt2::expected<void, std::string> launch_default(const std::string& uri) {
  GError* error = nullptr;
  if (qelt2::glib().app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return {};
  // The message is copied before the error that owns it is freed.
  std::string text = error ? error->message : "no application could be started";
  if (error) qelt2::glib().error_free(error);
  return qelt2::unexpected(std::move(text));
}

}  // namespace

qelt2::expected<void, std::string> open_with_default_app(const std::string& path, const PortalBus& bus) {
  // file_uri needs GLib before portal_request would load it.
  if (auto loaded = qelt2::load_glib(); !loaded) return qelt2::unexpected(loaded.error());
  const std::string uri = file_uri(path);
  if (uri.empty()) return qelt2::unexpected(fmt::format("not a local path: {}", path));
  auto answer = portal_request(bus, {.interface = "org.freedesktop.portal.OpenURI",
                                     .method = "OpenURI",
                                     .arguments =
                                         [&](GVariantBuilder& options) {
                                           return qelt2::glib().variant_new("(ssa{sv})", "", uri.c_str(), &options);
                                         }});
  if (!answer && answer.error() == NO_PORTAL) return launch_default(uri);
  if (!answer) return qelt2::unexpected(answer.error());
  // A cancelled choice of application is the user's answer, not a failure.
  if (answer->response == 2) return qelt2::unexpected(std::string("the desktop could not open the file"));
  return {};
}

}  // namespace orvel_nuv::platform
