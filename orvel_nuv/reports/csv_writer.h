#pragma once

// Records of ";"-separated fields into memory, each ended by a line feed. A field is quoted
// only when it holds the delimiter, a quote or a line break, its quotes doubled; a record of
// one empty field is written as "" so that it still reads as a record.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvel_nuv::reports {

class CsvWriter {
 public:
  explicit CsvWriter(std::string start = {});
  void field(std::string_view text);
  void end_record();
  // The bytes written so far.
  std::string take() &&;

 private:
  std::string out_;
  std::size_t record_start_ = 0;
  std::size_t fields_ = 0;
};

}  // namespace orvel_nuv::reports
