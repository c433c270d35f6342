/*
 * Answers lookups in the `PAGES` table by page, by id and by place in the rail. An enumerator's
 * value serves both as table index and as rail place, so the order of the enum and of the table
 * must change together.
 */
#include "orvel_nuv/context/pages.h"

#include <algorithm>

namespace orvel_nuv::context {

namespace {

// `page_info` finds a page by its enumerator's value.
constexpr bool listed_in_enum_order() {
  for (std::size_t i = 0; i < PAGES.size(); ++i)
    if (static_cast<std::size_t>(PAGES[i].page) != i) return false;
  return true;
}
// Stops the build when a row is out of place, as `page_info` indexes without a check.
static_assert(listed_in_enum_order());

}  // namespace

const PageInfo& page_info(PageId page) { return PAGES[static_cast<std::size_t>(page)]; }

const PageInfo* find_page(std::string_view id) {
  const auto found = std::ranges::find(PAGES, id, &PageInfo::id);
  return found == PAGES.end() ? nullptr : &*found;
}

std::size_t sidebar_page_count(bool admin) {
  const auto admin_entry = static_cast<std::size_t>(PageId::Admin);
  // Admin has the value 5, so five entries precede it; showing it makes six.
  return admin ? admin_entry + 1 : admin_entry;
}

std::optional<PageId> sidebar_page(bool admin, std::size_t index) {
  if (index >= sidebar_page_count(admin)) return std::nullopt;
  return PAGES[index].page;
}

std::size_t sidebar_index(PageId page, bool admin) {
  if (page == PageId::Settings) return sidebar_page_count(admin);
  if (page == PageId::Admin && !admin) return NOT_IN_SIDEBAR;
  return static_cast<std::size_t>(page);
}

std::size_t sidebar_index(std::string_view id, bool admin) {
  const PageInfo* info = find_page(id);
  return info == nullptr ? NOT_IN_SIDEBAR : sidebar_index(info->page, admin);
}

}  // namespace orvel_nuv::context
