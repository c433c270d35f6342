/*
 * Counts rows and compares row sources, treating a null list as an empty one in both. Provider
 * rows never compare equal, since their texts are unknown until fetched.
 */
#include "qelt2/widgets/table/table_model.h"

namespace qelt2::widgets::table {

std::uint64_t row_count(const TableRows& rows) {
  if (const auto* list = std::get_if<StaticRows>(&rows)) return list->rows ? list->rows->size() : 0;
  return std::get<ProviderRows>(rows).count;
}

bool same_static_rows(const TableRows& a, const TableRows& b) {
  const auto* left = std::get_if<StaticRows>(&a);
  const auto* right = std::get_if<StaticRows>(&b);
  if (!left || !right) return false;
  // Covers two null lists as well, and spares the cell-by-cell comparison.
  if (left->rows == right->rows) return true;
  static const std::vector<TableRow> kNone;
  return (left->rows ? *left->rows : kNone) == (right->rows ? *right->rows : kNone);
}

}  // namespace qelt2::widgets::table
