#pragma once

#include "orvel_nuv/json/record.h"

namespace orvel_nuv::json {

// A record that has no array form: anything but an object, an array included, fails with
// the invalid-type error naming the record.
template <typename R>
Result<void> read_object_record(Reader& r, R& out, const RecordTable<R>& table) {
  const int c = r.peek();
  if (c == '{') return read_record(r, out, table);
  if (c < 0) return fail(r.peek_error("EOF while parsing a value"));
  return fail(r.invalid_type(table.expecting));
}

template <typename R>
Result<void> read_object_record(const Value& v, R& out, const RecordTable<R>& table) {
  if (!v.as_object()) return fail(invalid_type(v.found(), table.expecting));
  return read_record(v, out, table);
}

}  // namespace orvel_nuv::json
