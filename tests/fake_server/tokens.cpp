/*
 * Issues random bearer tokens for user ids and looks them up in an in-memory map.
 */
#include "tests/fake_server/tokens.h"

#include "tests/fake_server/ids.h"

namespace tests::fake_server {

Tokens::Issued Tokens::issue(const std::string& user_id) {
  Issued issued{random_hex(32), now() + std::chrono::hours(24 * 7)};
  entries_[issued.token] = {user_id, issued.expires_at};
  return issued;
}

Tokens::Check Tokens::check(const std::string& token) const {
  const auto it = entries_.find(token);
  if (it == entries_.end()) return {};
  // Expired entries stay in the map, which lets them be told apart from unknown tokens.
  if (it->second.expires_at <= now()) return {Check::Result::Expired, it->second.user_id};
  return {Check::Result::Valid, it->second.user_id};
}

}  // namespace tests::fake_server
