/*
 * Builds the audit journal around one `JournalTab`, whose signals are the link between its parts.
 * A chip's click calls `filter_journal`, which sets the filter and starts a load; the reply later
 * changes the entries or the error, and the reactive list and chips that read those signals are
 * built again. The first load is started while the tab is being built.
 */
#include "orvel_nuv/pages/admin/journal_tab.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/i18n/time_texts.h"
#include "orvel_nuv/pages/admin/admin_actions.h"
#include "orvel_nuv/pages/admin/admin_widgets.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::pages::admin {

namespace w = qelt2::widgets;
using qelt2::signal::Signal;

namespace {

using components::header::px;
using w::containers::Column;

// In the order of the actions' codes.
constexpr std::array<ActionLook, 10> ACTION_LOOKS{{
    {"\uE145", "t-success"},  // create
    {"\uE863", "t-warning"},  // update
    {"\uE872", "t-error"},    // delete
    {"\uE7FD", "t-success"},  // login
    {"\uE897", "t-error"},    // login_failed
    {"\uE9BA", "t-default"},  // logout
    {"\uE897", "t-error"},    // access_denied
    {"\uE8B5", "t-success"},  // rule_start
    {"\uE8B5", "t-warning"},  // rule_stop
    {"\uEA67", "t-default"},  // role_assign
}};

// Each entry is a row of its own, so these minimum widths are what lines the columns up. A longer
// text still widens its own row.
w::Styled<w::basic::Text> wide_text(std::string text, std::string_view cls, float min_width) {
  return classed_text(std::move(text), cls).style("min-width", px(min_width));
}

w::WidgetPtr entry_row(const models::EventLog& entry) {
  const ActionLook look = action_look(entry.action);
  auto line = w::containers::Row()
                  .with_gap(8)
                  .child(sized_icon(look.glyph, 14, look.text_class))
                  .child(wide_text(i18n::utc_time_text(entry.timestamp, i18n::TimePattern::Sortable), "t-muted", 150))
                  .child(wide_text(entry.username, "t-strong", 100))
                  .child(wide_text(std::string(models::as_str(entry.action)), look.text_class, 100))
                  .child(classed_text(journal_entity_text(entry), "t-default"))
                  .child(spacer());
  auto padded = w::containers::Padding(0, std::move(line)).with_left(8).with_right(8).with_top(4).with_bottom(4);
  return w::share_widget(w::styled(w::containers::DecoratedBox(std::move(padded))).class_("row-thin"));
}

Column journal_entry_list(const JournalTab& tab) {
  // The three signals are read before any branch, so the list follows all of them whichever lines
  // it ends up showing.
  const bool loading = tab.loading.get();
  const std::string error = tab.error.get();
  const std::vector<models::EventLog> entries = tab.entries.get();
  auto list = Column().with_gap(4);
  // Old entries are not hidden during a load or after a failure, so this line, the error and the
  // entries can appear together.
  if (loading) list = with_child(std::move(list), classed_text("Загрузка...", "t-muted"));
  if (!error.empty()) list = with_child(std::move(list), classed_text(error, "t-error"));
  for (const models::EventLog& entry : entries) list = with_child(std::move(list), entry_row(entry));
  // Said only once a load has ended well with nothing in it. On the first draw the entries are
  // empty too, but loading is true.
  if (entries.empty() && !loading && error.empty()) list = with_child(std::move(list), classed_text("Записей нет", "t-muted"));
  return list;
}

w::Styled<w::containers::DecoratedBox> journal_filter_chip(const JournalTab& tab, std::size_t chip) {
  // This read ties the chip to the filter, so the function has to be called inside a reactive part
  // for the highlight to move.
  const bool active = tab.filter.get() == chip;
  // The index is not checked here; the loop in `filter_chips` keeps it in range.
  auto label = classed_text(std::string(JOURNAL_FILTERS[chip]), active ? "t-strong" : "t-default");
  return w::styled(w::containers::DecoratedBox(
                       w::containers::Padding(0, std::move(label)).with_left(10).with_right(10).with_top(4).with_bottom(4)))
      .class_(active ? "chip-active" : "chip");
}

w::containers::Row filter_chips(const api::ApiClient& api, const JournalTab& tab) {
  auto chips = w::containers::Row().with_gap(6);
  for (std::size_t chip = 0; chip < JOURNAL_FILTERS.size(); ++chip) {
    chips = with_child(std::move(chips),
                       w::scroll::GestureDetector(w::containers::Reactive::of([tab, chip] {
                         // Captures by value, as `api` and `tab` are references that may be gone
                         // when a click or a redraw comes.
                         return journal_filter_chip(tab, chip);
                       })).with_on_click(w::Callback<>([api, tab, chip] { filter_journal(api, tab, chip); })));
  }
  return chips;
}

}  // namespace

ActionLook action_look(models::JournalAction action) {
  // The action's code is the index into the table: code 4 gives the look of login_failed. A code
  // past 9 gets the neutral fallback, so a new action needs its row at exactly its code.
  const auto index = static_cast<std::size_t>(action);
  return index < ACTION_LOOKS.size() ? ACTION_LOOKS[index] : ActionLook{"\uE9BA", "t-default"};
}

std::string journal_entity_text(const models::EventLog& entry) {
  // With the type text "role" and the id "viewer", an entry without a name reads "role: viewer". A
  // name that is present but empty is still used.
  return fmt::format("{}: {}", json::code_text(entry.entity_type), entry.entity_name.value_or(entry.entity_id));
}

w::WidgetPtr journal_tab() {
  const auto auth = qelt2::use_context<api::AuthCtx>();
  // The signals are made here, so a tab that is built again starts at chip 0 with an empty list.
  const JournalTab tab{.filter = Signal<std::size_t>(0),
                       .loading = Signal<bool>(true),
                       .entries = Signal<std::vector<models::EventLog>>({}),
                       .error = Signal<std::string>("")};
  // May run before the widgets exist, because the reply writes to signals and not to widgets.
  filter_journal(auth.api, tab, 0);
  auto header = centred_row(8).child(classed_text("Аудит", "t-h3")).child(spacer());
  auto list = w::containers::Reactive::of([tab] { return journal_entry_list(tab); });
  return w::share_widget(Column()
                             .with_gap(12)
                             .child(std::move(header))
                             .child(filter_chips(auth.api, tab))
                             .child(scrolled_list(std::move(list))));
}

}  // namespace orvel_nuv::pages::admin
