#pragma once

#include <span>
#include <string_view>

#include "tests/fake_server/router.h"

namespace tests::fake_server::handlers {

// A list of records with a UUID `id`, listed, created, replaced and deleted alike.
struct Collection {
  Records Store::*records;
  // The audit journal's entity type.
  std::string_view entity_type;
  // For messages: "Прибор".
  std::string_view what;
  std::span<const std::string_view> required;
};

Response list_all(Call& call, const Collection& collection);
// 201 with the stored record; 400 for a body without the required keys; 409 for a taken id.
Response create_in(Call& call, const Collection& collection);
// The record named by the path's id: 200 with the stored record, 400, or 404.
Response update_in(Call& call, const Collection& collection);
// 204, or 404.
Response delete_in(Call& call, const Collection& collection);

// The four as route handlers of one collection.
template <const Collection& C>
Response list_of(Call& call) { return list_all(call, C); }
template <const Collection& C>
Response create_of(Call& call) { return create_in(call, C); }
template <const Collection& C>
Response update_of(Call& call) { return update_in(call, C); }
template <const Collection& C>
Response delete_of(Call& call) { return delete_in(call, C); }

}  // namespace tests::fake_server::handlers
