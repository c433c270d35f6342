/*
 * Builds the faults a test can script and hands them to matching requests. Entries are searched
 * from the newest, so a later script hides an earlier one for the same request until it is used up
 * or the list is cleared. Adding, clearing and taking hold the same mutex, so a test can script
 * faults while requests are being looked up.
 */
#include "tests/fake_server/fault_script.h"

#include "tests/fake_server/path_pattern.h"

namespace tests::fake_server {

Fault Fault::delayed(std::chrono::milliseconds delay) {
  Fault fault;
  fault.delay = delay;
  return fault;
}

Fault Fault::no_answer() {
  Fault fault;
  fault.kind = Kind::NoAnswer;
  return fault;
}

Fault Fault::reply(unsigned status, std::string body, std::string content_type) {
  Fault fault;
  fault.kind = Kind::Reply;
  fault.status = status;
  fault.body = std::move(body);
  fault.content_type = std::move(content_type);
  return fault;
}

Fault Fault::malformed_json() {
  Fault fault;
  fault.kind = Kind::MalformedJson;
  return fault;
}

Fault Fault::drop() {
  Fault fault;
  fault.kind = Kind::Drop;
  return fault;
}

Fault Fault::late_answer(std::chrono::milliseconds delay) {
  Fault fault;
  fault.kind = Kind::LateAnswer;
  fault.delay = delay;
  return fault;
}

Fault Fault::cut_short(unsigned status, std::string body, std::string content_type) {
  Fault fault = reply(status, std::move(body), std::move(content_type));
  fault.kind = Kind::CutShort;
  return fault;
}

// Changes a copy, so the fault it is called on keeps its own count.
Fault Fault::once() const {
  Fault fault = *this;
  fault.times = 1;
  return fault;
}

void FaultScript::add(std::string method, std::string path_pattern, Fault fault) {
  std::lock_guard lock(mutex_);
  entries_.push_back({std::move(method), std::move(path_pattern), std::move(fault)});
}

void FaultScript::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

std::optional<Fault> FaultScript::take(std::string_view method, std::string_view path) {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->method != method || !match_path(it->pattern, path)) continue;
    Fault fault = it->fault;
    // A fault without a count stays until clear(). base() of a reverse iterator is one element
    // further on, so std::next(it).base() is the entry itself. Erasing it invalidates `it`, which
    // is why the fault was copied first.
    if (it->fault.times && --*it->fault.times == 0) entries_.erase(std::next(it).base());
    return fault;
  }
  return std::nullopt;
}

}  // namespace tests::fake_server
