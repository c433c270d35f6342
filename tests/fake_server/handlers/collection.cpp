/*
 * Lists, creates, replaces and deletes records for whichever store list a Collection points at
 * through its member pointer. Create and replace share one body check, which also normalizes the
 * id, so later lookups compare ids in one form. Each change reaches the store before it is
 * audited, and refused requests return before either.
 */
#include "tests/fake_server/handlers/collection.h"

#include <algorithm>

#include "tests/fake_server/audit.h"
#include "tests/fake_server/ids.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server::handlers {

namespace {

// The body as a record to store, with its id in normal form; or the reason it is refused.
qelt2::expected<Json, std::string> record_of(const Call& call, const Collection& collection) {
  auto body = body_object(call);
  if (!body) return qelt2::unexpected("тело запроса должно быть объектом JSON");
  // Presence is all that counts here: a required key whose value is null passes.
  for (std::string_view key : collection.required)
    if (!body->contains(key)) return qelt2::unexpected("нет поля " + std::string(key));
  const std::string id = normalize_uuid(text_of(*body, "id"));
  if (id.empty()) return qelt2::unexpected("поле id должно быть UUID");
  (*body)["id"] = id;
  return *body;
}

std::optional<std::string> name_of(const Json& record) {
  const std::string name = text_of(record, "name");
  return name.empty() ? std::nullopt : std::optional(name);
}

}  // namespace

// `store.*collection.records` picks the list, so the same code serves devices and facilities.
Response list_all(Call& call, const Collection& collection) {
  return json_reply(200, call.state.store.*collection.records);
}

Response create_in(Call& call, const Collection& collection) {
  auto record = record_of(call, collection);
  if (!record) return error_reply(400, record.error());
  Records& records = call.state.store.*collection.records;
  // The id was normalized by record_of, so one that differs just in letter case still counts as
  // taken.
  if (find_by_id(records, text_of(*record, "id")))
    return error_reply(409, std::string(collection.what) + " с таким id уже существует");
  records.push_back(std::move(*record));
  audit(call.state.store, call.user, "create", std::string(collection.entity_type), text_of(records.back(), "id"),
        name_of(records.back()));
  return json_reply(201, records.back());
}

// The lookup comes first, so an unknown id gives 404 even with a bad body. The record is replaced
// whole: an optional key left out of the body is gone afterwards.
Response update_in(Call& call, const Collection& collection) {
  Json* stored = find_by_id(call.state.store.*collection.records, normalize_uuid(call.params[0]));
  if (!stored) return not_found(collection.what);
  auto record = record_of(call, collection);
  if (!record) return error_reply(400, record.error());
  if (text_of(*record, "id") != text_of(*stored, "id")) return error_reply(400, "id в теле не совпадает с адресом");
  *stored = std::move(*record);
  audit(call.state.store, call.user, "update", std::string(collection.entity_type), text_of(*stored, "id"),
        name_of(*stored));
  return json_reply(200, *stored);
}

Response delete_in(Call& call, const Collection& collection) {
  Records& records = call.state.store.*collection.records;
  const std::string id = normalize_uuid(call.params[0]);
  // An id that fails to normalize is empty and must match nothing, not even a record whose own id
  // text is empty.
  const auto it = std::ranges::find_if(records, [&](const Json& r) { return !id.empty() && text_of(r, "id") == id; });
  if (it == records.end()) return not_found(collection.what);
  // Copied before the erase, which invalidates `it`; the audit entry still needs the name.
  const auto name = name_of(*it);
  records.erase(it);
  audit(call.state.store, call.user, "delete", std::string(collection.entity_type), id, name);
  return no_content();
}

}  // namespace tests::fake_server::handlers
