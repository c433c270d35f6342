/*
 * Appends fields to one growing string, tracking where the present record began and how many
 * fields it has. Each record's fields come before its end_record, and take moves the string out
 * last.
 */
#include "orvel_nuv/reports/csv_writer.h"

#include <utility>

namespace orvel_nuv::reports {

namespace {

constexpr char DELIMITER = ';';
constexpr char QUOTE = '"';

bool needs_quotes(std::string_view text) { return text.find_first_of(";\"\r\n") != std::string_view::npos; }

}  // namespace

// out_ is declared before record_start_, so the size already counts the start text.
CsvWriter::CsvWriter(std::string start) : out_(std::move(start)), record_start_(out_.size()) {}

void CsvWriter::field(std::string_view text) {
  if (fields_++ > 0) out_ += DELIMITER;
  if (!needs_quotes(text)) {
    out_ += text;
    return;
  }
  out_ += QUOTE;
  for (char c : text) {
    if (c == QUOTE) out_ += QUOTE;
    out_ += c;
  }
  out_ += QUOTE;
}

void CsvWriter::end_record() {
  if (fields_ == 1 && out_.size() == record_start_) out_ += "\"\"";
  out_ += '\n';
  record_start_ = out_.size();
  fields_ = 0;
}

std::string CsvWriter::take() && { return std::move(out_); }

}  // namespace orvel_nuv::reports
