/*
 * Looks records up by a text field; a missing or non-text field reads as empty, so searching for
 * an empty value finds such records.
 */
#include "tests/fake_server/store.h"

namespace tests::fake_server {

const Json* find_by(const Records& records, std::string_view key, std::string_view value) {
  for (const Json& record : records)
    if (text_of(record, key) == value) return &record;
  return nullptr;
}

Json* find_by(Records& records, std::string_view key, std::string_view value) {
  // Casting const away is valid here because the records came in as non-const.
  return const_cast<Json*>(find_by(std::as_const(records), key, value));
}

std::string text_of(const Json& record, std::string_view key) {
  if (!record.is_object()) return {};
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace tests::fake_server
