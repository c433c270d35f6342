#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tests::fake_server {

// Percent-decoding of a URL component; "+" is a space, as in form-encoded queries.
std::string decode_component(std::string_view text);

// The pairs of a raw query text, decoded, in their order.
class QueryParams {
 public:
  explicit QueryParams(std::string_view raw);
  std::optional<std::string> get(std::string_view key) const;

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace tests::fake_server
