/*
 * Builds two pages of the settings, the general tab and the about page. general_settings_tab
 * copies the saved values once, makes a signal for each value the user can change and passes these
 * to the cards. A change goes to the signal, which rebuilds the Reactive part that reads it, and
 * to the settings through config::update. The logo and refresh cards also read the app's language
 * and follow it, while the other cards keep the language they were built with.
 */
#include "orvel_nuv/pages/settings/general_tab.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/config/version.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/logos/logo_image.h"
#include "orvel_nuv/pages/settings/general_actions.h"
#include "orvel_nuv/pages/settings/view_parts.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/visual/image.h"

namespace orvel_nuv::pages::settings {

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Padding;
using w::containers::Reactive;
using w::containers::Row;
using w::scroll::Page;

// The value is the text handed to set_refresh_interval, the key names the translated label.
struct RefreshOption {
  std::string_view value;
  std::string_view label_key;
};
// The values must be written as std::to_string writes the seconds, because the picker finds the
// selected option by that text: 60 selects "60". A stored interval such as 45 equals none of them.
constexpr std::array<RefreshOption, 5> REFRESH_OPTIONS{{
    {"0", "settings.refresh.realtime"},
    {"10", "settings.refresh.10s"},
    {"30", "settings.refresh.30s"},
    {"60", "settings.refresh.60s"},
    {"300", "settings.refresh.300s"},
}};

// Same order as the segments of the picker: 0 is "ubo", 1 is "orvel". These texts are what the
// settings store.
constexpr std::array<std::string_view, 2> LOGO_VARIANTS{"ubo", "orvel"};

// What the tab shows of the configuration, read once under the lock.
struct GeneralValues {
  std::string server_url = std::string(config::DEFAULT_SERVER_URL);
  std::uint64_t refresh_interval_secs = 0;
  bool minimize_to_tray = true;
};

// Returns copies, the URL included, so the widgets can be built after the lock is released.
GeneralValues read_general_values(config::SharedSettings& settings) {
  return settings.with_lock([](const config::Settings& s) {
    return GeneralValues{s.active_server().url, s.refresh_interval_secs, s.minimize_to_tray};
  });
}

// Text and class of the connection state.
std::pair<std::string_view, std::string_view> status_line(context::ConnectionStatus status) {
  // Without a default, a compiler that warns about unhandled enumerators can point here when a
  // state is added. Online leaves the switch for the return below it, which also gives the
  // function a result on every path.
  switch (status) {
    case context::ConnectionStatus::Offline: return {"status.offline", "t-error"};
    case context::ConnectionStatus::Checking: return {"status.checking", "t-warning"};
    case context::ConnectionStatus::Online: break;
  }
  return {"status.online", "t-success"};
}

Card connection_card(const context::AppCtx& app, const GeneralValues& values, i18n::Language lang) {
  // Read untracked: the card shows the state at the time it is built and does not subscribe to it.
  const auto [status_key, status_class] = status_line(app.server_status.get_untracked());
  return card(Column(text_with_class(translated("settings.server_connection", lang), "section-title"),
                     Row(text_with_class(translated("settings.server_status", lang), "t-secondary"),
                         text_with_class(translated(status_key, lang), status_class))
                         .with_gap(8)
                         .with_cross_align(CrossAlign::Center))
                  .with_gap(16)
                  .child(Column(text_with_class(translated("settings.server_url", lang), "t-secondary"),
                                text_with_class(values.server_url, "t-primary"))
                             .with_gap(6)));
}

// Updates three places: choice redraws the picker, logo_variant tells the rest of the app, and the
// settings keep the variant for later.
void on_logo_change(const context::AppCtx& app, const qelt2::signal::Signal<std::size_t>& choice, std::size_t index) {
  // Every index but 0 counts as 1, so the array is not read past its end: an index of 3 would give
  // "orvel".
  const std::string variant(LOGO_VARIANTS[index == 0 ? 0 : 1]);
  choice.set_anywhere(index == 0 ? 0 : 1);
  app.logo_variant.set_anywhere(variant);
  config::update(*app.settings, [variant](config::Settings& s) { s.set_logo_variant(variant); });
}

// Runs inside a Reactive, so its tracked reads of the language and the choice rebuild the segments
// and the preview together.
Column logo_picker(const context::AppCtx& app, const qelt2::signal::Signal<std::size_t>& choice) {
  const i18n::Language lang = app.language.get();
  const std::size_t index = choice.get() == 0 ? 0 : 1;
  auto segments = w::input::SegmentedButton({{"Ubo", {}}, {"Orvel", {}}}, index)
                      .with_on_change(w::Callback<std::size_t>(
                          [app, choice](std::size_t picked) { on_logo_change(app, choice, picked); }));
  // Uses the same index as the segments, so the picture matches the selected one.
  auto preview = w::styled(w::visual::Image(logos::logo_image_source("settings-preview-", LOGO_VARIANTS[index])))
                     .class_("sidebar-logo");
  return Column(text_with_class(translated("settings.logo", lang), "section-title"),
                Row(std::move(segments), std::move(preview)).with_gap(16).with_cross_align(CrossAlign::Center))
      .with_gap(16);
}

// Also rebuilt as a whole: after a pick, set_refresh_interval changes the interval, and the new
// dropdown starts with that option selected.
Column refresh_interval_picker(const context::AppCtx& app, const qelt2::signal::Signal<std::uint64_t>& interval) {
  const i18n::Language lang = app.language.get();
  std::vector<w::input::DropdownItem> options;
  // The labels are translated here and not in the table, which is constant and holds keys.
  for (const RefreshOption& option : REFRESH_OPTIONS)
    options.push_back({std::string(option.value), translated(option.label_key, lang), std::nullopt, false});
  auto dropdown = w::popup::Dropdown(std::move(options))
                      .with_placeholder("Select...")
                      .with_width({280})
                      .with_max_height(200)
                      .with_on_change(w::Callback<std::string>(
                          [app, interval](const std::string& value) { set_refresh_interval(app, interval, value); }))
                      .with_selected(std::to_string(interval.get()));
  return Column(text_with_class(translated("settings.data_refresh", lang), "section-title"))
      .with_gap(16)
      .child(Column(text_with_class(translated("settings.refresh_interval", lang), "t-secondary"), std::move(dropdown),
                    text_with_class(translated("settings.applies_after_restart", lang), "t-muted"))
                 .with_gap(6));
}

// Only the toggle is reactive. The texts around it are built once with lang, and the box stays in
// step with the signal it writes.
Card window_card(const context::AppCtx& app, const qelt2::signal::Signal<bool>& minimize_to_tray, i18n::Language lang) {
  auto toggle = Reactive::of([app, minimize_to_tray] {
    return w::input::Toggle(minimize_to_tray.get()).with_on_change(w::Callback<bool>([app, minimize_to_tray](bool on) {
      // The signal changes first, so the toggle shows the new position before the settings are
      // updated.
      minimize_to_tray.set(on);
      config::update(*app.settings, [on](config::Settings& s) { s.set_minimize_to_tray(on); });
    }));
  });
  return card(Column(text_with_class(translated("settings.window_behavior", lang), "section-title"),
                     Row(std::move(toggle), text_with_class(translated("settings.minimize_to_tray", lang), "t-primary"))
                         .with_gap(12)
                         .with_cross_align(CrossAlign::Center),
                     text_with_class(translated("settings.minimize_to_tray_hint", lang), "t-secondary"),
                     text_with_class(translated("settings.applies_after_restart", lang), "t-muted"))
                  .with_gap(16));
}

// A rebuilt body keeps its own width: the empty box beside it widens the card to the column.
Card full_width_card(Reactive body) { return card(Row(std::move(body), grow())); }

// Takes the column by value and moves it into the page, so callers can pass a temporary. Both
// pages get the same margin of 24 from here.
template <class W>
Page padded_page(W column) {
  return Page(Padding(24, std::move(column)));
}

}  // namespace

// Has to run where an AppCtx is provided, since it takes the app from there. The signals it makes
// are local, but the cards' callbacks hold copies that share their values, so the controls go on
// working after it returns.
Page general_settings_tab(i18n::Language lang) {
  const auto app = qelt2::use_context<context::AppCtx>();
  // One read supplies all cards, so they start from the same state of the settings.
  const GeneralValues values = read_general_values(*app.settings);
  const qelt2::signal::Signal<std::uint64_t> interval(values.refresh_interval_secs);
  // A variant other than "orvel" selects the first segment, as on_logo_change treats index 0 as
  // "ubo".
  const qelt2::signal::Signal<std::size_t> logo_choice(app.logo_variant.get_untracked() == "orvel" ? 1 : 0);
  return padded_page(
      Column(text_with_class(translated("settings.general", lang), "page-title"), connection_card(app, values, lang),
             full_width_card(Reactive::of([app, logo_choice] { return logo_picker(app, logo_choice); })),
             full_width_card(Reactive::of([app, interval] { return refresh_interval_picker(app, interval); })),
             window_card(app, qelt2::signal::Signal<bool>(values.minimize_to_tray), lang))
          .with_gap(24)
          .with_cross_align(CrossAlign::Stretch));
}

// Holds no signals: the texts are fixed when the page is built, so another language needs a new
// call.
Page about_section(i18n::Language lang) {
  return padded_page(Column(text_with_class(translated("settings.about_app", lang), "page-title"),
                            card(Column(Row(text_with_class(translated("settings.version", lang), "t-secondary"),
                                            text_with_class(std::string(config::PROGRAM_VERSION), "t-primary"))
                                            .with_gap(8),
                                        text_with_class(translated("settings.description", lang), "t-muted"))
                                     .with_gap(10)))
                         .with_gap(24)
                         .with_cross_align(CrossAlign::Stretch));
}

}  // namespace orvel_nuv::pages::settings
