/*
 * Builds the schedules page from three independently rebuilt parts, the toolbar, the body and the
 * status strip, with the rule dialog beside them. They share one `PageSignals`: the toolbar writes
 * the tab, the view and the request for a new rule, the body reads the tab and view to choose what
 * to show, and the dialog follows the edited rule and the open flag. Each part reads its signals
 * inside its own `Reactive`, so a change rebuilds the parts that read it and leaves the others
 * alone.
 */
#include "orvel_nuv/pages/schedules/schedules_page.h"

#include <utility>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/schedules/chart_parts.h"
#include "orvel_nuv/pages/schedules/gantt_day.h"
#include "orvel_nuv/pages/schedules/gantt_week.h"
#include "orvel_nuv/pages/schedules/global_rules.h"
#include "orvel_nuv/pages/schedules/schedules_state.h"
#include "orvel_nuv/pages/schedules/rule_dialog.h"
#include "orvel_nuv/pages/schedules/status_strip.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/scroll/scroll_view.h"

namespace orvel_nuv::pages::schedules {

namespace w = qelt2::widgets;
namespace scheduler_looks = components::scheduler_looks;

namespace {

using i18n::Language;
using i18n::translated;
using w::containers::Reactive;
using w::input::Segment;

// These glyphs lie in Unicode's private use area, so they show as icons only in a font that
// defines them.
constexpr std::string_view SCHEDULE_GLYPH = "\xEE\xA2\xB5";  // U+E8B5
constexpr std::string_view SETTINGS_GLYPH = "\xEE\xA2\xB8";  // U+E8B8
constexpr std::string_view DAY_GLYPH = "\xEE\xA3\x9F";       // U+E8DF
constexpr std::string_view WEEK_GLYPH = "\xEE\xA4\x96";      // U+E916
constexpr std::string_view ADD_GLYPH = "\xEE\x85\x85";       // U+E145

Segment segment(std::string_view key, std::string_view glyph, Language lang) {
  return {translated(key, lang), std::string(glyph)};
}

// Two segments; the second chosen gives `second`, the first `first`.
template <class T>
w::input::SegmentedButton switch_of(const qelt2::signal::Signal<T>& value, Segment a, Segment b, T first, T second) {
  // A value other than `second` selects the first segment. The value is read with `get` inside the
  // toolbar's `Reactive`, so the switch is rebuilt with the new selection after a click.
  return w::input::SegmentedButton({std::move(a), std::move(b)}, value.get() == second ? 1 : 0)
      .with_on_change(w::Callback<std::size_t>([value, first, second](std::size_t i) { value.set_anywhere(i != 0 ? second : first); }));
}

ClassedRow toolbar(const PageSignals& page, Language lang) {
  Row row = Row().with_gap(16).with_cross_align(CrossAlign::Center);
  row.child(text(translated("page.scheduler", lang), "scheduler-title"))
      .child(empty_box("grow"))
      .child(switch_of(page.tab, segment("tab.schedule", SCHEDULE_GLYPH, lang),
                       segment("tab.global_rules", SETTINGS_GLYPH, lang), SchedulesTab::Schedule, SchedulesTab::GlobalRules));
  // The global rules have neither views nor a rule to add. The chosen view stays in `page.view`
  // while its switch is hidden, so it is still in force when the user comes back.
  if (page.tab.get() == SchedulesTab::Schedule) {
    row.child(switch_of(page.view, segment("view.day", DAY_GLYPH, lang), segment("view.week", WEEK_GLYPH, lang),
                        ScheduleView::Day, ScheduleView::Week))
        .child(scheduler_looks::button(translated("btn.add_rule", lang), ADD_GLYPH, "primary", w::Callback<>([page] {
                                   // The edited rule is cleared before the dialog opens; in the
                                   // other order it could open on the rule edited last.
                                   page.editing_rule_id.set_anywhere(std::nullopt);
                                   page.rule_dialog_open.set_anywhere(true);
                                 })));
  }
  return w::styled(std::move(row)).class_("scheduler-toolbar");
}

std::unique_ptr<qelt2::widget::Widget> body(const PageSignals& page) {
  if (page.tab.get() == SchedulesTab::GlobalRules) {
    const auto app = qelt2::use_context<context::AppCtx>();
    const auto api = qelt2::use_context<api::AuthCtx>().api;
    // Created outside the inner `Reactive`, so rebuilding the tab's content keeps what was
    // entered. A rebuild of the body, such as after leaving the tab and returning, starts with a
    // fresh form.
    const GlobalRulesForm form;
    // The form scrolls above the status strip when the window is too low for it.
    auto rules = w::scroll::ScrollView(Reactive::of([api, app, form] { return global_rules_tab(api, app, form); }));
    return std::make_unique<Box>(boxed(std::move(rules), "grow"));
  }
  if (page.view.get() == ScheduleView::Week)
    return std::make_unique<Box>(gantt_week_pane(page.editing_rule_id, page.rule_dialog_open));
  return std::make_unique<Box>(gantt_day_pane(page.editing_rule_id, page.rule_dialog_open));
}

}  // namespace

std::unique_ptr<qelt2::widget::Widget> schedules_page() {
  const auto app = qelt2::use_context<context::AppCtx>();
  // The closures below each take a copy, so the signals are still there after this function
  // returns.
  const PageSignals page;
  auto bar = Reactive::of([page, app] { return toolbar(page, app.language.get()); });
  auto content = Reactive::of([page] {
    std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
    out.push_back(body(page));
    return out;
  });
  // The figures depend on the rules and the scheduler's settings, not on the tab or view, so
  // switching those does not rebuild the strip.
  auto strip = Reactive::of([app] {
    const Language lang = app.language.get();
    return Padding(0, status_strip(plan_figures(app.schedules.get(), app.scheduler_config.get(), lang), lang,
                                   app.is_dark.get()))
        .with_left(16)
        .with_right(16)
        .with_top(8)
        .with_bottom(8);
  });
  // The toolbar and strip keep their own height while the body grows into the rest. The dialog is
  // a direct child of the column and not part of the rebuilt body, so switching tabs or views does
  // not create it anew.
  return std::make_unique<Column>(Column()
                                      .with_cross_align(CrossAlign::Stretch)
                                      .child(Column(std::move(bar)).with_cross_align(CrossAlign::Stretch))
                                      .child(boxed(std::move(content), "grow"))
                                      .child(Column(std::move(strip)).with_cross_align(CrossAlign::Stretch))
                                      .child(rule_dialog(page.rule_dialog_open, page.editing_rule_id)));
}

}  // namespace orvel_nuv::pages::schedules
