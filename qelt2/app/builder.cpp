/*
 * Parses style text into a sheet and discards its error list before returning it.
 */
#include "qelt2/app/builder.h"

#include "qelt2/zss/parser/stylesheet.h"

namespace qelt2::app {

zss::StyleSheet parse_sheet_quietly(std::string_view text) {
  zss::ParseCursor cursor{text};
  zss::StyleSheet sheet = zss::parse_stylesheet(cursor);
  sheet.errors.clear();
  return sheet;
}

}  // namespace qelt2::app
