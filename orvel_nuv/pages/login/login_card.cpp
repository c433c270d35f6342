/*
 * Builds the sign-in card from the form and request signals. The outer layer reads the state it
 * depends on, freezes it in a snapshot and nests the form in a reactive of its own. A read with
 * get() subscribes the surrounding reactive and get_untracked() does not, so typing into a field
 * rebuilds neither layer. Inputs write back into the form's signals, and the buttons pass the
 * layer on to the functions that submit, retry the saved session or change theme and language.
 */
#include "orvel_nuv/pages/login/login_card.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/logos/logo_image.h"
#include "orvel_nuv/pages/login/login_actions.h"
#include "orvel_nuv/pages/login/submit_auth.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/input/tool_button.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/scroll/gesture_detector.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/text_edit/text_field.h"
#include "qelt2/widgets/visual/divider.h"
#include "qelt2/widgets/visual/image.h"

namespace orvel_nuv::pages::login {
namespace {

namespace w = qelt2::widgets;
using qelt2::zss::StyleValue;
using w::basic::Text;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::DecoratedBox;
using w::containers::Row;
using TextSignal = qelt2::signal::Signal<std::string>;

w::Styled<Text> text_with_class(std::string text, std::string_view class_name) {
  return w::styled(Text(std::move(text))).class_(class_name);
}

// Each edit writes the field's whole text into its signal.
w::Callback<const std::string&> writes_into(TextSignal signal) {
  // The callback captures its own copy of the signal. Copies share one state, so the write reaches
  // the form even after the caller's arguments are gone.
  return w::Callback<const std::string&>([signal](const std::string& text) { signal.set_anywhere(text); });
}

// A label above its text field.
Column labelled(std::string label, w::text_edit::TextField field) {
  return Column(text_with_class(std::move(label), "login-field-label"), std::move(field)).with_gap(4);
}

// The initial text is read untracked, so an edit does not rebuild the field being typed in. Since
// each edit is also kept in the signal, a field built anew starts with what the user had already
// entered.
w::text_edit::TextField form_field(const TextSignal& signal, std::string placeholder, std::string_view icon) {
  return w::text_edit::TextField(signal.get_untracked())
      .with_placeholder(std::move(placeholder))
      .with_icon(std::string(icon))
      .with_on_change(writes_into(signal));
}

w::visual::Divider bar_divider() { return w::visual::Divider().with_vertical(true).with_length(24); }

std::string_view language_label(i18n::Language lang) {
  switch (lang) {
    case i18n::Language::Ru: return "RU";
    case i18n::Language::Kz: return "KZ";
    case i18n::Language::En: return "EN";
  }
  // Reached only for a value outside the three enumerators; the function then still returns a
  // label.
  return "RU";
}

Row top_row(const LoginLayer& layer, const CardSnapshot& card, i18n::Language lang) {
  const LoginForm& form = layer.form;
  const context::AppCtx& app = layer.app;
  // Segment 0 is sign-in and segment 1 is registration. The selected one comes from the snapshot,
  // and a pick of index 1 sets register_mode to true, any other index to false.
  auto modes = w::input::SegmentedButton({{std::string(i18n::translate("auth.login", lang)), {}},
                                          {std::string(i18n::translate("auth.register", lang)), {}}},
                                         card.register_mode ? 1 : 0)
                   .class_("login-segmented")
                   .with_on_change(w::Callback<std::size_t>(
                       [form](std::size_t index) { form.register_mode.set_anywhere(index == 1); }));
  auto theme = w::input::ToolButton(app.is_dark.get_untracked() ? "\uE518" : "\uE51C", 32)
                   .class_("login-theme-btn")
                   .with_on_click(w::Callback<>([app] { toggle_login_theme(app); }));
  // The label is the code of the current language and is not translated. It is the first
  // GestureDetector in the card, ahead of the back link, and the tests find both by that order.
  auto language = w::scroll::GestureDetector(text_with_class(std::string(language_label(lang)), "login-theme-btn")
                                                 .style("font-size", StyleValue::Length{13}))
                      .with_on_click(w::Callback<>([app] { cycle_login_language(app); }));
  return Row(w::styled(DecoratedBox(std::move(modes))).class_("grow"),
             w::styled(bar_divider()).class_("login-divider"), std::move(theme),
             w::styled(bar_divider()).class_("login-divider"), std::move(language))
      .with_gap(12)
      .with_cross_align(CrossAlign::Center);
}

w::popup::Dropdown server_dropdown(const LoginLayer& layer, const std::vector<config::SavedServer>& servers,
                                   const std::string& picked, i18n::Language lang) {
  std::vector<w::input::DropdownItem> options;
  for (const config::SavedServer& server : servers)
    options.push_back({server.url, fmt::format("{} ({})", server.name, server.url), std::nullopt, false});
  // The new-server entry goes in after the loop, so it stays last however many servers are saved.
  options.push_back(
      {std::string(NEW_SERVER_VALUE), std::string(i18n::translate("login.new_server", lang)), std::nullopt, false});
  auto choice = w::popup::Dropdown(std::move(options))
                    .with_placeholder(std::string(i18n::translate("login.select_server", lang)))
                    .with_max_height(200)
                    .with_on_change(w::Callback<std::string>(
                        [form = layer.form](const std::string& value) { select_login_server(form, value); }));
  // With no address chosen yet nothing is marked as selected, which leaves the placeholder to
  // show.
  if (picked.empty()) return choice;
  return std::move(choice).with_selected(picked);
}

// The drop-down alone follows the address it reported, so it shows what sign-in will use.
Column saved_server_choice(const LoginLayer& layer, const CardSnapshot& card, i18n::Language lang) {
  // The get() on server_url runs inside this closure, so a new address rebuilds the drop-down and
  // not the form around it. The servers are copied in because the closure runs again after the
  // card reference has gone.
  auto choice = w::containers::Reactive::of([layer, servers = card.servers, lang] {
    return server_dropdown(layer, servers, layer.form.server_url.get(), lang);
  });
  return Column(text_with_class(std::string(i18n::translate("login.select_server", lang)), "login-field-label"),
                std::move(choice))
      .with_gap(4);
}

Column address_entry(const LoginLayer& layer, const CardSnapshot& card, i18n::Language lang) {
  Row label = Row(text_with_class(std::string(i18n::translate("auth.server_url", lang)), "login-field-label")).with_gap(8);
  // The way back is offered only when there is a list to return to; with no saved servers the
  // address entry is the only choice.
  if (!card.servers.empty()) {
    label.child(w::scroll::GestureDetector(text_with_class(std::string(i18n::translate("login.back_to_list", lang)), "t-link")
                                               .style("font-size", StyleValue::Length{12}))
                    .with_on_click(w::Callback<>([form = layer.form] { back_to_server_list(form); })));
  }
  // The text comes from the snapshot and not from a tracked read, so typing an address does not
  // rebuild this field. Switching to or from a new server rebuilds the card, and the snapshot then
  // carries the address of that moment.
  auto field = w::text_edit::TextField(card.server_url)
                   .class_("server-url-field")
                   .with_placeholder(std::string(config::DEFAULT_SERVER_URL))
                   .with_icon("\uE157")
                   .with_on_change(writes_into(layer.form.server_url));
  return Column(std::move(label), std::move(field)).with_gap(4);
}

// What kept the saved session from being checked: the server's status and the first line of its
// answer, or no connection.
std::string session_check_text(const api::ApiError& failure, i18n::Language lang) {
  // get_if yields null when the failure holds any other alternative, and all of those are reported
  // as a network error.
  const auto* server = std::get_if<api::ApiError::Server>(&failure.value);
  if (!server) return std::string(i18n::translate("auth.error.network", lang));
  // An empty body adds nothing, so the text ends at the status. Status 503 with the body "Сервис
  // недоступен" ends in " 503: Сервис недоступен". The body is used as it stands; no shortening
  // happens here.
  const std::string said = server->body.empty() ? "" : ": " + server->body;
  return fmt::format("{} {}{}", i18n::translate("login.session_check_failed", lang), server->status, said);
}

// While this notice is shown, its retry button comes before the submit button in the form, so a
// lookup of the first Button finds the retry.
Column session_check_notice(const LoginLayer& layer, const api::ApiError& failure, i18n::Language lang) {
  return Column(text_with_class(session_check_text(failure, lang), "auth-error"),
                w::input::Button(std::string(i18n::translate("login.retry_session", lang)))
                    .class_("login-retry-session")
                    .with_on_click(w::Callback<>([layer] { retry_saved_session(layer); })))
      .with_gap(8);
}

}  // namespace

w::containers::Center login_card(const LoginLayer& layer) {
  const LoginForm& form = layer.form;
  const i18n::Language lang = layer.app.language.get();
  // The server list is copied under the settings lock, so the lock is not needed while the widgets
  // are built. It is not a signal: a changed list appears at the card's next rebuild. The address
  // is read untracked, because a tracked read would rebuild the whole card at each typed
  // character.
  CardSnapshot card{
      .servers = layer.app.settings->with_lock([](const config::Settings& settings) { return settings.servers; }),
      .server_url = form.server_url.get_untracked(),
      .error = layer.auth.auth_error.get(),
      .session_check_failure = layer.auth.session_check_failure.get(),
      .new_server_mode = form.new_server_mode.get(),
      .register_mode = form.register_mode.get(),
      .busy = layer.auth.busy.get(),
  };
  const std::string variant = layer.app.logo_variant.get();
  auto logo = w::styled(w::visual::Image(logos::logo_image_source("login-logo-", variant))).class_("login-brand-icon");
  // The closure takes over the snapshot and so can build the form again after this function has
  // returned. Nothing below may use card, which has been moved from.
  auto form_layer = w::containers::Reactive::of([layer, card = std::move(card)] { return login_form(layer, card); });
  return w::containers::Center(Column(std::move(logo), text_with_class("Orvel Nuv", "login-title"),
                                      text_with_class(std::string(i18n::translate("auth.subtitle", lang)), "login-subtitle"),
                                      w::styled(DecoratedBox(std::move(form_layer))).class_("login-card"))
                                   .with_gap(24)
                                   .with_cross_align(CrossAlign::Center));
}

Column login_form(const LoginLayer& layer, const CardSnapshot& card) {
  const LoginForm& form = layer.form;
  const i18n::Language lang = layer.app.language.get();
  const bool register_mode = form.register_mode.get();
  auto tr = [lang](std::string_view key) { return std::string(i18n::translate(key, lang)); };
  // The mode is captured by value, so the request sent matches the fields and the button label
  // built in the same pass.
  auto submit = [layer, register_mode] { submit_auth(layer, register_mode); };

  Column column = Column(top_row(layer, card, lang)).with_gap(14);
  // The list needs both saved servers and new_server_mode off. With an empty list the address is
  // typed whatever the mode says.
  if (!card.servers.empty() && !card.new_server_mode)
    column.child(saved_server_choice(layer, card, lang));
  else
    column.child(address_entry(layer, card, lang));
  column.child(labelled(tr("auth.username"), form_field(form.username, tr("auth.username"), "\uE7FD")));
  // Enter submits, but losing focus must not: a press on the button first takes the focus from
  // this field, and submitting then would send a request the click did not ask for.
  column.child(labelled(tr("auth.password"),
                        form_field(form.password, tr("auth.password"), "\uE897")
                            .with_password(true)
                            .with_submit_on_blur(false)
                            .with_on_submit(w::Callback<const std::string&>([submit](const std::string&) { submit(); }))));
  if (register_mode)
    column.child(labelled(tr("auth.display_name"), form_field(form.display_name, tr("auth.display_name"), "\uEA67")));
  // The error is either a translation key or ready text. Text that is no known key is shown
  // unchanged.
  if (card.error) column.child(text_with_class(tr(*card.error), "auth-error"));
  if (card.session_check_failure) column.child(session_check_notice(layer, *card.session_check_failure, lang));
  // The button shares the submit closure with Enter in the password field. A change of busy
  // rebuilds the card, which hands this form a new snapshot and so enables or disables the button.
  column.child(w::input::Button(tr(register_mode ? "auth.register_btn" : "auth.login_btn"))
                   .class_("primary")
                   .with_disabled(card.busy)
                   .with_on_click(w::Callback<>(submit)));
  return column;
}

}  // namespace orvel_nuv::pages::login
