/*
 * Ties the poll progress event to its JSON form: field tables for the struct payloads, lookups
 * from code text, and the codec that reads the tagged event. Both read overloads hand the variant
 * and the shared FORM to read_adjacent, so streamed text and buffered values follow one
 * description. Variant alternatives, event codes and PollStep enumerators are matched to their
 * codes by position, so those orders have to change together.
 */
#include "orvel_nuv/models/poll_progress.h"

#include "orvel_nuv/json/adjacent.h"

namespace orvel_nuv::models {

using json::field;
using E = PollProgressEvent;

// Only `error` may be left out. A payload that stops after `sequence` fails with the first
// required key it lacks, `description`.
const json::RecordTable<E::Exchange>& E::Exchange::json_table() {
  static constexpr json::Field<Exchange> FIELDS[] = {
      field<&Exchange::sequence>("sequence"),
      field<&Exchange::description>("description"),
      field<&Exchange::request_hex>("request_hex"),
      field<&Exchange::response_hex>("response_hex"),
      field<&Exchange::duration_ms>("duration_ms"),
      field<&Exchange::error>("error", json::Presence::Optional),
  };
  // Static because the caller gets a reference to it and it refers to FIELDS. The text is what
  // type errors quote after "expected".
  static constexpr json::RecordTable<Exchange> TABLE{"struct variant PollProgressEvent::Exchange", FIELDS};
  return TABLE;
}

const json::RecordTable<E::Finished>& E::Finished::json_table() {
  static constexpr json::Field<Finished> FIELDS[] = {
      field<&Finished::readings_count>("readings_count"),
      field<&Finished::total_duration_ms>("total_duration_ms"),
  };
  static constexpr json::RecordTable<Finished> TABLE{"struct variant PollProgressEvent::Finished", FIELDS};
  return TABLE;
}

const json::RecordTable<E::Failed>& E::Failed::json_table() {
  static constexpr json::Field<Failed> FIELDS[] = {field<&Failed::error>("error")};
  static constexpr json::RecordTable<Failed> TABLE{"struct variant PollProgressEvent::Failed", FIELDS};
  return TABLE;
}

const json::RecordTable<E::DuplicateFound>& E::DuplicateFound::json_table() {
  static constexpr json::Field<DuplicateFound> FIELDS[] = {field<&DuplicateFound::count>("count")};
  static constexpr json::RecordTable<DuplicateFound> TABLE{"struct variant PollProgressEvent::DuplicateFound",
                                                           FIELDS};
  return TABLE;
}

namespace {

// Turns the index into std::size_t and passes an unknown code on as nullopt, for both lookups
// below.
std::optional<std::size_t> index_of(std::string_view code, json::Codes codes) {
  auto index = json::code_index(code, codes);
  return index ? std::optional(*index) : std::nullopt;
}

}  // namespace

std::optional<PollStep> poll_step_from_code(std::string_view code) {
  auto index = index_of(code, json::CodeSet<PollStep>::CODES);
  // The cast holds only while CODES follows the enumerators from 0: "identifying" is at 1, which
  // is PollStep::Identifying.
  return index ? std::optional(static_cast<PollStep>(*index)) : std::nullopt;
}

std::optional<std::size_t> poll_event_kind_from_code(std::string_view code) {
  // The result is also the alternative's index in the variant: "duplicate_found" gives 5, the
  // place of DuplicateFound.
  return index_of(code, json::Codec<PollProgressEvent>::CODES);
}

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

namespace {

constexpr AdjacentForm FORM{"kind", "payload", "adjacently tagged enum PollProgressEvent",
                            Codec<models::PollProgressEvent>::CODES};

}  // namespace

Result<void> Codec<models::PollProgressEvent>::read(Reader& r, models::PollProgressEvent& out) {
  return read_adjacent(r, out.value, FORM);
}

Result<void> Codec<models::PollProgressEvent>::read(const Value& v, models::PollProgressEvent& out) {
  return read_adjacent(v, out.value, FORM);
}

}  // namespace orvel_nuv::json
