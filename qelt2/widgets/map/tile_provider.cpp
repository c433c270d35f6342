/*
 * Fills tile URL templates by plain text substitution and formats tile keys and URLs for log
 * lines.
 */
#include "qelt2/widgets/map/tile_provider.h"

#include <fmt/format.h>

namespace qelt2::widgets::map {
namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // expanded again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string TileProvider::tile_url(std::uint32_t x, std::uint32_t y, std::uint8_t z) const {
  std::string url = url_template;
  const std::string subdomain = subdomains.empty() ? std::string() : subdomains[(x + y) % subdomains.size()];
  replace_all(url, "{s}", subdomain);
  replace_all(url, "{z}", std::to_string(z));
  replace_all(url, "{x}", std::to_string(x));
  replace_all(url, "{y}", std::to_string(y));
  return url;
}

std::string debug_text(const gpu::TileKey& key) {
  return fmt::format("TileKey {{ x: {}, y: {}, z: {}, provider_id: {} }}", key.x, key.y, key.z, key.provider_id);
}

// Without "?" or "#" the search gives npos and the whole URL stays. The result views the caller's
// buffer, which must outlive it.
std::string_view url_for_log(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace qelt2::widgets::map
