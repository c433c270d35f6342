/*
 * Reads a poll status from a stream or a buffered value. Both overloads find the code first, since
 * its kind decides whether a text payload or none is expected.
 */
#include "orvel_nuv/models/poll_status.h"

namespace orvel_nuv::json {

using models::PollStatus;

Result<void> Codec<PollStatus>::read(Reader& r, PollStatus& out) {
  auto start = begin_code(r, CODES);
  if (!start) return fail(std::move(start.error()));
  // Relies on CODES and Kind having the same order: "crc_error" is at 2, Kind::CrcError.
  out.kind = static_cast<PollStatus::Kind>(start->index);
  auto payload = out.kind == PollStatus::Kind::DeviceError ? text_payload(r, *start, out.message)
                                                            : unit_payload(r, *start);
  if (!payload) return payload;
  // Comes last because the stream has to be read past the payload first; the buffered overload has
  // no such step.
  return end_code(r, *start);
}

Result<void> Codec<PollStatus>::read(const Value& v, PollStatus& out) {
  auto start = begin_code(v, CODES);
  if (!start) return fail(std::move(start.error()));
  out.kind = static_cast<PollStatus::Kind>(start->index);
  return out.kind == PollStatus::Kind::DeviceError ? text_payload(*start, out.message) : unit_payload(*start);
}

}  // namespace orvel_nuv::json
