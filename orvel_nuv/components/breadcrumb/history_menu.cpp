/*
 * Turns the navigation history into menu items and a chosen item back into navigation. The two
 * directions meet in the item id: the builder writes an entry's position after a prefix, and the
 * handler parses it and looks it up in the history as it stands at the moment of the choice.
 * Building reads the signals with tracking, while the handler reads the history untracked.
 */
#include "orvel_nuv/components/breadcrumb/history_menu.h"

#include <string>

#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/i18n/translate.h"

namespace orvel_nuv::components::breadcrumb {

using qelt2::widgets::popup::MenuItem;

namespace {

constexpr std::string_view HISTORY_PREFIX = "hist:";

}  // namespace

std::vector<MenuItem> history_menu_items(const std::vector<context::HistoryEntry>& history, i18n::Language lang) {
  if (history.empty()) {
    return {{"empty", std::string(i18n::translate("breadcrumb.history_empty", lang)), std::nullopt, std::nullopt, true, false}};
  }
  std::vector<MenuItem> items;
  // The test lowers i before the body runs, so the unsigned counter goes from size - 1 down to 0
  // without wrapping there. Three entries give hist:2, hist:1, hist:0: the id holds the position
  // in the history, not in the menu.
  for (std::size_t i = history.size(); i-- > 0;) {
    items.push_back({std::string(HISTORY_PREFIX) + std::to_string(i), history[i].label, history[i].icon, std::nullopt, false, false});
  }
  items.push_back({"", "", std::nullopt, std::nullopt, false, true});
  items.push_back({"clear", std::string(i18n::translate("breadcrumb.clear_history", lang)), "\uE872", std::nullopt, false, false});
  return items;
}

std::optional<std::size_t> history_index(std::string_view id) {
  if (!id.starts_with(HISTORY_PREFIX)) return std::nullopt;
  return callbacks::parse_index(id.substr(HISTORY_PREFIX.size()));
}

void on_history_menu(const context::AppCtx& ctx, const qelt2::signal::Signal<bool>& menu_open, std::string_view id) {
  // Comes before the id is looked at, so an id that leads nowhere, such as "empty", closes the
  // menu too.
  menu_open.set_anywhere(false);
  if (id == "clear") return context::clear_history(ctx);
  const std::optional<std::size_t> index = history_index(id);
  if (!index) return;
  const std::vector<context::HistoryEntry> history = ctx.history.get_untracked();
  // The history may have become shorter since the item was built, so the position is checked
  // against the current size.
  if (*index < history.size()) context::go_to_history_entry(ctx, history[*index]);
}

qelt2::widgets::popup::PopupMenu history_menu(const context::AppCtx& ctx, qelt2::signal::Signal<i18n::Language> language,
                                              header::PopupSignals menu) {
  const i18n::Language lang = language.get();
  // The value is dropped on purpose: the read subscribes the caller to the open flag, so opening
  // or closing builds the menu again.
  menu.open.get();
  std::vector<MenuItem> items = history_menu_items(ctx.history.get(), lang);
  qelt2::signal::Signal<bool> open = menu.open;
  return header::anchored_menu(menu, std::move(items), 240, qelt2::widgets::popup::MenuPlacement::BelowAnchor,
                               qelt2::widgets::Callback<std::string>([ctx, open](std::string id) { on_history_menu(ctx, open, id); }));
}

}  // namespace orvel_nuv::components::breadcrumb
