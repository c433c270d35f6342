/*
 * Draws the scheduler journal as a list of rows and fetches its pages. The journal signal holds
 * the entries newest first, and the list works on a reversed copy, so nearing the top asks for
 * older ones. The reply is merged by append_older_page and written back to the signal. The loading
 * and exhausted flags in PanelState keep these requests from overlapping and end them once an
 * empty page has come.
 */
#include "orvel_nuv/pages/scheduler_window/journal_view.h"

#include <fmt/format.h>

#include <memory>

#include "orvel_nuv/api/scheduler_calls.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/i18n/time_texts.h"
#include "orvel_nuv/pages/scheduler_window/journal_pages.h"
#include "orvel_nuv/components/scheduler_looks/looks.h"
#include "orvel_nuv/components/scheduler_looks/parts.h"
#include "orvel_nuv/pages/scheduler_window/protocol_view.h"
#include "qelt2/widgets/list/list_view.h"
#include "qelt2/widgets/visual/progress_bar.h"

namespace orvel_nuv::pages::scheduler_window {

namespace w = qelt2::widgets;
// The window is written in the words of its styled parts and looks.
using namespace components::scheduler_looks;

namespace {

using Entries = std::shared_ptr<const models::SchedulerJournal>;

// Goes into both the row's style and the list's item height; if the two differed, rows would
// overlap or leave gaps.
constexpr float ROW_HEIGHT = 36;
// A little over three rows of 36, so the older page is asked for before the user reaches the very
// top.
constexpr float NEAR_TOP = 120;
constexpr std::string_view LOG_GLYPH = "\xEE\xA1\xB3";  // U+E873

// The progress bar and its count, or the device's log button, or nothing.
void add_trailer(Row& row, const models::SchedulerLogEntry& entry, const PanelEnv& env) {
  // Progress comes first: an entry that has both progress and a device gets no log button.
  if (entry.progress) {
    const auto& p = *entry.progress;
    row.child(boxed(boxed(w::visual::ProgressBar(progress_fraction(p)), "scheduler-journal-progressbar"), "grow"));
    row.child(small_text(fmt::format("{}/{}", p.current, p.total), "scheduler-journal-progress-count", 12));
    return;
  }
  // Both are needed: the logs are requested by id and the view's title shows the name.
  if (!entry.device_id || !entry.device_name) return;
  row.child(empty_box("grow"));
  row.child(button("Лог", LOG_GLYPH, "scheduler-log-btn", w::Callback<>([env, id = *entry.device_id, name = *entry.device_name] {
                     open_protocol_log(env, id, name);
                   })));
}

}  // namespace

qelt2::widgets::WidgetPtr scheduler_journal_row(const models::SchedulerLogEntry& entry, const PanelEnv& env) {
  const EntryLook look = entry_look(entry_kind(entry));
  Row row = centred_row();
  row.child(text(i18n::local_time_text(entry.timestamp, i18n::TimePattern::Clock), "scheduler-journal-time"));
  row.child(icon(look.glyph, look.icon_class, 20));
  if (entry.rule_name) row.child(text(fmt::format("[{}]", *entry.rule_name), "scheduler-journal-rule"));
  row.child(text(entry.message, look.message_class));
  add_trailer(row, entry, env);
  // The list places its rows by its fixed row height.
  return w::share_widget(
      boxed(std::move(row), look.row_classes).style("height", qelt2::zss::StyleValue::Number{ROW_HEIGHT}));
}

qelt2::widgets::WidgetPtr journal_body(const PanelEnv& env, const models::SchedulerJournal& journal) {
  // Read without subscribing, so this call does not tie its caller to language changes.
  const i18n::Language lang = env.app.language.get_untracked();
  if (journal.empty()) {
    return w::share_widget(boxed(text(std::string(i18n::translate("scheduler.no_journal", lang)), "scheduler-journal-empty"),
                                 "scheduler-panel-journal"));
  }
  // The provider and the row builder are kept by the list after this function returns, so they
  // share ownership of one copy. A journal of {9, 5} seconds becomes {5, 9}, and row 0 is the
  // oldest entry.
  const Entries oldest_first = std::make_shared<const models::SchedulerJournal>(journal.rbegin(), journal.rend());
  auto items = w::list::ProvidedItems{oldest_first->size(), w::list::make_provider([oldest_first](std::uint64_t i) {
                                        return w::list::ListItem{.title = (*oldest_first)[i]->message};
                                      })};
  auto list = w::list::ListView(std::move(items))
                  .with_item_height(ROW_HEIGHT)
                  .with_selection_mode(w::list::SelectionMode::None)
                  .with_row_builder(w::list::make_row_builder([oldest_first, env](const w::list::ListItem&,
                                                                                   std::uint64_t i, bool, bool) {
                    return scheduler_journal_row(*(*oldest_first)[i], env);
                  }))
                  .with_near_top_threshold(NEAR_TOP)
                  .with_on_near_top(w::Callback<>([env] { scheduler_journal_load_more(env); }));
  return w::share_widget(boxed(boxed(std::move(list), "scheduler-panel-journal"), "grow"));
}

void load_journal(const PanelEnv& env) {
  // The reply replaces the whole list. If a request for an older page is still under way, its
  // reply is then dropped unless the new list ends at the same timestamp.
  api::scheduler_journal_task(env.auth.api, [journal = env.app.scheduler_journal](auto entries) {
    journal.set(models::share_lines(std::move(entries)));
  });
}

void scheduler_journal_load_more(const PanelEnv& env) {
  const PanelState& s = env.state;
  if (s.journal_loading.get_untracked() || s.journal_exhausted.get_untracked()) return;
  const auto journal = env.app.scheduler_journal.get_untracked();
  if (journal.empty()) return;
  const json::DateTime before = journal.back()->timestamp;
  // Set before the request starts, so that further scrolling near the top returns at the check
  // above instead of asking for the same page twice.
  s.journal_loading.set(true);
  api::scheduler_journal_more_task(env.auth.api, before, [s, journal = env.app.scheduler_journal, before](auto page) {
    // Only an empty page marks the end. A failed request leaves this flag alone, so a later scroll
    // can ask again.
    if (page && page->empty()) s.journal_exhausted.set(true);
    if (page && !page->empty()) {
      // Read again because the journal may have changed during the wait; `before` lets
      // append_older_page notice that. The signal is set only if something was added.
      auto current = journal.get_untracked();
      if (append_older_page(current, before, std::move(*page))) journal.set(std::move(current));
    }
    // Reached after a failure, an empty page and a dropped page too; were it skipped, no older
    // page could be asked for again.
    s.journal_loading.set(false);
  });
}

}  // namespace orvel_nuv::pages::scheduler_window
