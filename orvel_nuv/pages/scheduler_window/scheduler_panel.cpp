/*
 * Builds the content of the scheduler window from signals and sends its clicks to the server.
 * scheduler_panel reads the signals, asks for the status while the window is open and lays out
 * header, buttons, journal and enabled rules, or the protocol log in their place. The control and
 * run-now buttons start an API task and then call refresh, whose new tick builds the panel again
 * and so asks for the status. switch_rule goes further: it changes the shared schedules signal
 * before the server answers and restores the old rule on a refusal.
 */
#include "orvel_nuv/pages/scheduler_window/scheduler_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "orvel_nuv/context/refusal_notice.h"
#include "orvel_nuv/api/scheduler_calls.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/pages/scheduler_window/journal_view.h"
#include "orvel_nuv/components/scheduler_looks/looks.h"
#include "orvel_nuv/components/scheduler_looks/parts.h"
#include "orvel_nuv/pages/scheduler_window/protocol_view.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/scroll/scroll_view.h"

namespace orvel_nuv::pages::scheduler_window {

namespace w = qelt2::widgets;
using qelt2::signal::Signal;
// The window is written in the words of its styled parts and looks.
using namespace components::scheduler_looks;

namespace {

constexpr std::string_view JOURNAL_GLYPH = "\xEE\xA1\xB3";  // U+E873
constexpr std::string_view RULES_GLYPH = "\xEE\xA2\xB5";    // U+E8B5
constexpr std::string_view PLAY_GLYPH = "\xEE\x80\xB7";     // U+E037

// Adds one to the counter, so that the content is built again and asks for the status.
void refresh(const PanelState& state) {
  state.refresh_tick.update([](std::uint32_t& tick) { ++tick; });
}

// Tells the user that the server refused an action, until a later try of it is taken.
api::RefusalHandler refused(const PanelEnv& env, std::string_view text_key,
                            qelt2::MoveOnlyFunction<void()> undo = {}) {
  // The undo step is move-only, so it is handed on by move; callers with nothing to take back
  // leave it empty.
  return context::refusal_notice(env.app.notice, text_key, std::move(undo));
}

Box header(models::SchedulerState state, i18n::Language lang) {
  const StateLook look = state_look(state);
  return boxed(Row()
                   .with_gap(12)
                   .with_cross_align(CrossAlign::Center)
                   .child(w::styled(w::visual::Icon(std::string(look.glyph))).class_("scheduler-panel-state-icon"))
                   .child(text(std::string(i18n::translate(look.text_key, lang)), "scheduler-panel-state-text")),
               std::string("scheduler-panel-header ").append(look.header_class));
}

Row control_row(const PanelEnv& env, models::SchedulerState state, i18n::Language lang) {
  Row row = Row().with_gap(8).with_cross_align(CrossAlign::Start);
  for (const Control control : CONTROLS) {
    const ControlLook look = control_look(control);
    // The state only picks the button's class. The callback does not look at it, so a click sends
    // its action in whatever state the button was drawn.
    row.child(button(std::string(i18n::translate(look.label_key, lang)), look.glyph, control_class(control, state),
                     w::Callback<>([env, action = std::string(look.action)] {
                       // The tick is raised right after the task is started, without looking at
                       // its result; a refusal comes back separately through the handler.
                       api::scheduler_control_task(env.auth.api, action, refused(env, "scheduler.command_refused"));
                       refresh(env.state);
                     })));
  }
  return row;
}

Row section_header(std::string_view glyph, std::string_view title_key, i18n::Language lang) {
  return centred_row()
      .child(icon(glyph, "scheduler-panel-section-icon", 18))
      .child(text(std::string(i18n::translate(title_key, lang)), "scheduler-panel-section-title"));
}

Column journal_section(const PanelEnv& env, const models::SchedulerJournal& journal,
                       i18n::Language lang) {
  return Column().with_gap(8).child(section_header(JOURNAL_GLYPH, "scheduler.journal", lang)).child(journal_body(env, journal));
}

// Expects an enabled rule: the toggle is built as on, whatever `rule.enabled` says, and
// rules_section leaves the disabled ones out. The callbacks keep copies of `env` and of the rule
// or its id, because they run long after these references are gone.
Box rule_item(const PanelEnv& env, const models::PollSchedule& rule, const std::vector<models::Device>& devices,
              i18n::Language lang) {
  const std::string count =
      fmt::format("{} {}", rule_device_count(rule, devices), i18n::translate("scheduler.devices_count", lang));
  auto names = Column().with_gap(0).child(text(rule.name, "gantt-row-label")).child(text(count, "gantt-row-sublabel"));
  return boxed(centred_row()
                   .child(empty_box(rule_dot_class(rule.color)))
                   .child(std::move(names))
                   .child(empty_box("grow"))
                   .child(w::input::Toggle(true).with_on_change(
                       w::Callback<bool>([env, rule](bool on) { switch_rule(env, rule, on); })))
                   .child(button(std::string(i18n::translate("scheduler.run_now", lang)), PLAY_GLYPH, "text",
                                 w::Callback<>([env, id = rule.id] {
                                   api::run_rule_now_task(env.auth.api, id, refused(env, "scheduler.run_refused"));
                                   refresh(env.state);
                                 }))),
               "scheduler-rule-item");
}

Box rules_section(const PanelEnv& env, const std::vector<models::PollSchedule>& rules, i18n::Language lang) {
  // Read without tracking: a change of the devices alone does not build the panel again, and the
  // device counts follow at its next build.
  const context::DeviceList devices = env.app.devices.get_untracked();
  // Stands in for a device list that is not there, so that rule_item can take a plain reference;
  // being static, it is made once.
  static const std::vector<models::Device> none;
  Column column = Column().with_gap(4);
  column.child(section_header(RULES_GLYPH, "scheduler.active_rules", lang));
  for (const auto& rule : rules) {
    if (rule.enabled) column.child(rule_item(env, rule, devices ? *devices : none, lang));
  }
  // Many rules scroll inside their share of the window and leave the journal its room.
  return boxed(w::scroll::ScrollView(std::move(column)), "scheduler-panel-section scheduler-panel-rules");
}

// Replaces the listed rule of the same id by `rule`; the rule as it was, or none when it is not
// listed.
std::optional<models::PollSchedule> replace_rule(const Signal<std::vector<models::PollSchedule>>& schedules,
                                                 const models::PollSchedule& rule) {
  // Works on a copy and sets it back whole, so that readers of the signal are told of the change.
  // When the id is not listed the function returns before `set`, and the signal stays untouched.
  auto rules = schedules.get_untracked();
  const auto listed = std::ranges::find(rules, rule.id, &models::PollSchedule::id);
  if (listed == rules.end()) return std::nullopt;
  // Puts the new rule in place and yields the old one in one step, at the same position in the
  // list.
  auto previous = std::exchange(*listed, rule);
  schedules.set(std::move(rules));
  return previous;
}

}  // namespace

void switch_rule(const PanelEnv& env, const models::PollSchedule& built, bool enabled) {
  const auto listed_rules = env.app.schedules.get_untracked();
  const auto listed = std::ranges::find(listed_rules, built.id, &models::PollSchedule::id);
  // Starts from the listed rule rather than from `built`, which was copied when the row was made:
  // an edit stored since then would otherwise be overwritten by the older copy.
  models::PollSchedule sent = listed == listed_rules.end() ? built : *listed;
  if (listed != listed_rules.end()) {
    sent.enabled = enabled;
    sent.updated_at = json::now();
  }
  // The list changes before the request is sent, so the click shows at once; a rule switched off
  // leaves the panel, which lists enabled rules only. The replaced rule is kept for the undo.
  const auto previous = listed == listed_rules.end() ? std::nullopt : replace_rule(env.app.schedules, sent);
  refresh(env.state);
  api::rule_switch_task(env.auth.api, sent, refused(env, "scheduler.switch_refused", [env, previous, sent] {
                          // The switch goes back unless the rule changed again meanwhile.
                          const auto rules = env.app.schedules.get_untracked();
                          // The list is read afresh when the refusal arrives. Say a rule was
                          // switched off and then renamed before the answer: the listed rule no
                          // longer equals `sent`, and restoring `previous` would lose the new
                          // name, so nothing is put back. The same holds when the rule has been
                          // removed meanwhile.
                          const auto now = std::ranges::find(rules, sent.id, &models::PollSchedule::id);
                          if (previous && now != rules.end() && *now == sent) replace_rule(env.app.schedules, *previous);
                        }));
}

Column scheduler_panel(const PanelEnv& env) {
  const i18n::Language lang = env.app.language.get();
  const models::SchedulerState state = env.app.scheduler_state.get();
  const auto journal = env.app.scheduler_journal.get();
  const auto rules = env.app.schedules.get();
  (void)env.state.refresh_tick.get();
  // All tracked reads come before the early return for the protocol view, so both views are built
  // again by the same signals. The tick's value is not used; reading it is what ties the panel to
  // refresh.
  const bool protocol = env.state.protocol_open.get();
  // A closed window asks nothing of the server.
  if (env.open.get()) spawn_scheduler_reload(env.app, env.auth.api);
  if (protocol) return protocol_log_view(env);
  return Column()
      .with_gap(12)
      .with_cross_align(CrossAlign::Stretch)
      .child(header(state, lang))
      .child(control_row(env, state, lang))
      .child(boxed(journal_section(env, journal, lang), "grow"))
      .child(rules_section(env, rules, lang));
}

}  // namespace orvel_nuv::pages::scheduler_window
