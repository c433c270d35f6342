/*
 * Shows the desktop's open and save dialogs through one portal call each and maps the answer to a
 * local path, to none, or to an error text. Both public functions go through choose, which blocks
 * in portal_request until the request has ended; pick_file then also reads the chosen file. A
 * failure is the error of the outer expected, a cancel an empty optional inside it. GLib is used
 * here only inside or after portal_request, which loads it first.
 */
#include "orvel_nuv/platform/file_dialog.h"

#include <filesystem>

#include <fmt/format.h>

#include "orvel_nuv/platform/portal_request.h"
#include "qelt2/core/glib_api.h"
#include "qelt2/core/log.h"
#include "qelt2/core/read_file.h"

namespace orvel_nuv::platform {

namespace {

// The result is a floating reference that the "{sv}" entry of the options takes over, so nobody
// unrefs it. "Excel" with "xls" and "xml" becomes [('Excel', [(0, '*.xls'), (0, '*.xml')])].
GVariant* filters_variant(const std::vector<FileFilter>& filters) {
  const qelt2::GlibApi& g = qelt2::glib();
  GVariantBuilder list;
  g.variant_builder_init(&list, g.variant_type("a(sa(us))"));
  for (const auto& filter : filters) {
    GVariantBuilder patterns;
    // Naming the type lets a filter without extensions still end as a valid empty array.
    g.variant_builder_init(&patterns, g.variant_type("a(us)"));
    for (const auto& extension : filter.extensions)
      g.variant_builder_add(&patterns, "(us)", 0u, fmt::format("*.{}", extension).c_str());
    // Adding the inner builder also ends it, so it needs no end or clear of its own.
    g.variant_builder_add(&list, "(sa(us))", filter.name.c_str(), &patterns);
  }
  return g.variant_builder_end(&list);
}

// DIALOG_FAILED, with what the portal answered in the log.
qelt2::unexpected<std::string> dialog_failed(const std::string& answer) {
  qelt2::log::logger(PLATFORM_LOG_TARGET).warn("desktop portal: {}", answer);
  return qelt2::unexpected(std::string(DIALOG_FAILED));
}

// Asks the portal's file chooser and waits for its answer: the chosen local path or none.
qelt2::expected<std::optional<std::string>, std::string> choose(const char* method, const std::string& title,
                                                                const std::vector<FileFilter>& filters,
                                                                const std::optional<std::string>& proposed_name,
                                                                const PortalBus& bus) {
  // The lambda may capture by reference because portal_request runs it before it returns.
  auto answer = portal_request(
      bus, {.interface = "org.freedesktop.portal.FileChooser",
            .method = method,
            .arguments =
                [&](GVariantBuilder& options) {
                  const qelt2::GlibApi& g = qelt2::glib();
                  if (!filters.empty()) g.variant_builder_add(&options, "{sv}", "filters", filters_variant(filters));
                  if (proposed_name)
                    g.variant_builder_add(&options, "{sv}", "current_name",
                                          g.variant_new_string(proposed_name->c_str()));
                  // This consumes the options builder, so every option has to be added above.
                  return g.variant_new("(ssa{sv})", "", title.c_str(), &options);
                }});
  if (!answer) return qelt2::unexpected(answer.error());
  // Response 0 without a URI is no choice either: it falls through to the failure below, logged
  // with (0).
  if (answer->response == 0 && answer->uri) {
    char* local = qelt2::glib().filename_from_uri(answer->uri->c_str(), nullptr, nullptr);
    std::optional<std::string> path;
    if (local) path = local;
    qelt2::glib().free(local);
    if (path) return path;
    return dialog_failed(fmt::format("not a local file: {}", *answer->uri));
  }
  if (answer->response != 1) return dialog_failed(fmt::format("the file dialog failed ({})", answer->response));
  return std::nullopt;
}

std::string utf8_file_name(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  // File names are plain bytes on Linux, so an invalid one is dropped here while the file's
  // content is still returned.
  return qelt2::glib().utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr) ? name : std::string();
}

}  // namespace

qelt2::expected<std::optional<PickedFile>, std::string> pick_file(const std::string& title,
                                                                  const std::vector<FileFilter>& filters,
                                                                  std::size_t max_bytes, const PortalBus& bus) {
  auto chosen = choose("OpenFile", title, filters, std::nullopt, bus);
  if (!chosen) return qelt2::unexpected(chosen.error());
  // A cancel has to leave here, before **chosen reads the inner optional.
  if (!*chosen) return std::nullopt;
  auto bytes = qelt2::read_whole_file(**chosen, max_bytes);
  if (!bytes) return qelt2::unexpected(bytes.error());
  return PickedFile{utf8_file_name(**chosen), std::string(bytes->begin(), bytes->end())};
}

qelt2::expected<std::optional<std::string>, std::string> save_file(const std::string& title,
                                                                   const std::string& proposed_name,
                                                                   const std::vector<FileFilter>& filters,
                                                                   const PortalBus& bus) {
  // Only the path comes back; writing the file is left to the caller.
  return choose("SaveFile", title, filters, proposed_name, bus);
}

}  // namespace orvel_nuv::platform
