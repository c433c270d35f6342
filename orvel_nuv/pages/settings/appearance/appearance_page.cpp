/*
 * Lays the theme gallery beside an editor that has a basic and an advanced mode. The mode lives in
 * a signal made on each call of appearance_page and shared by the switch, which writes it, and the
 * body, which reads it and is rebuilt when it changes. The basic body edits colours by category;
 * the advanced one pairs a component list with a style editor through a second signal of its own.
 */
#include "orvel_nuv/pages/settings/appearance/appearance_page.h"

#include <memory>
#include <vector>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/settings/appearance/color_editor.h"
#include "orvel_nuv/pages/settings/appearance/component_editor.h"
#include "orvel_nuv/pages/settings/appearance/theme_gallery.h"
#include "orvel_nuv/pages/settings/view_parts.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/sidebar.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/scroll/scroll_view.h"

namespace orvel_nuv::pages::settings {

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::Padding;
using w::containers::Row;

// A working theme that is already there is kept, so a return to the page does not discard its
// edits. The untracked reads keep whatever builds the page from depending on either signal.
void ensure_working_theme(const context::AppCtx& app) {
  if (app.custom_theme.get_untracked()) return;
  app.custom_theme.set_anywhere(theme_data::plain_theme(app.is_dark.get_untracked()));
}

// On a small window the two lists give way, so the style editor keeps room for names and
// values (its name column gives way too); from 1280 px on they keep their sheet's width.
constexpr float GALLERY_MOST_SHARE = 27;
// A share of what the gallery leaves, not of the whole row: of 1000 px the gallery takes at most
// 270, and this list at most 36% of the other 730, about 263.
constexpr float COMPONENT_LIST_MOST_SHARE = 36;

// The cap sits on a box around the child, so the child keeps its own class and width and gives way
// only where the share is smaller.
template <class W>
w::Styled<w::containers::DecoratedBox> at_most_share(W child, float percent) {
  return w::styled(w::containers::DecoratedBox(std::move(child)))
      .style("max-width", qelt2::zss::StyleValue::Length{percent, qelt2::zss::LengthUnit::Percent});
}

using ModeSignal = qelt2::signal::Signal<std::size_t>;
// The position of the basic segment in theme_mode_switch, so the two must keep the same order; any
// other index shows the advanced body.
constexpr std::size_t BASIC_MODE = 0;

Row theme_mode_switch(const context::AppCtx& app, const ModeSignal& mode) {
  const i18n::Language lang = app.language.get();
  std::vector<w::input::Segment> segments{{.label = i18n::translated("theme.mode.basic", lang), .icon = std::nullopt},
                                          {.label = i18n::translated("theme.mode.advanced", lang), .icon = std::nullopt}};
  return Row(w::input::SegmentedButton(std::move(segments), mode.get())
                 .with_on_change(w::Callback<std::size_t>([mode](std::size_t index) { mode.set_anywhere(index); })))
      .with_gap(0);
}

// The selection is made here, so it goes back to component 0 whenever mode_body runs again, as
// after a trip to the basic mode.
Row advanced_body(const context::AppCtx& app, i18n::Language lang) {
  const ComponentSignal selected(0);
  auto list = w::styled(w::containers::Sidebar().item(
                            w::containers::Reactive::of([selected, lang] { return component_list(selected, lang); })))
                  .class_("component-list");
  auto editor = w::scroll::ScrollView(
      w::containers::Reactive::of([app, selected, lang] { return component_style_editor(app, selected, lang); }));
  return Row(at_most_share(std::move(list), COMPONENT_LIST_MOST_SHARE), boxed(std::move(editor), "grow")).with_gap(0);
}

std::vector<std::unique_ptr<qelt2::widget::Widget>> mode_body(const context::AppCtx& app, const ModeSignal& mode,
                                                              i18n::Language lang) {
  // Read for the subscription alone: a change of language runs this function again.
  app.language.get();
  std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
  // Only the basic branch reads the active theme; in the advanced one a rebuild would also reset
  // the selected component.
  if (mode.get() == BASIC_MODE) {
    // A theme applied from the gallery or the header gives the pickers its colours.
    app.active_theme_id.get();
    auto editor = w::scroll::ScrollView(Padding(0, theme_category_editor(app, lang)).with_left(24).with_right(24).with_bottom(24).with_top(0));
    out.push_back(std::make_unique<Column>(Column(boxed(std::move(editor), "grow"))));
  } else {
    out.push_back(std::make_unique<Column>(Column(boxed(advanced_body(app, lang), "grow"))));
  }
  return out;
}

}  // namespace

std::unique_ptr<qelt2::widget::Widget> appearance_page(i18n::Language lang) {
  const auto app = qelt2::use_context<context::AppCtx>();
  // Has to come before the editors are built, so that they find a theme to work on.
  ensure_working_theme(app);
  const ModeSignal mode(BASIC_MODE);
  auto heading = Padding(0, Column(text_with_class(i18n::translated("settings.appearance", lang), "page-title"),
                                   w::containers::Reactive::of([app, mode] { return theme_mode_switch(app, mode); }))
                                .with_gap(16))
                     .with_left(24)
                     .with_top(24)
                     .with_right(24)
                     .with_bottom(12);
  // A mode change rebuilds only the switch and this body; the gallery and the page title stay as
  // they were built.
  auto body = w::containers::Reactive::of([app, mode, lang] { return mode_body(app, mode, lang); });
  auto row = Row(at_most_share(theme_gallery_panel(app, lang), GALLERY_MOST_SHARE), boxed(Column(std::move(heading), boxed(std::move(body), "grow")).with_gap(0), "grow"))
                 .with_gap(0);
  return std::make_unique<Row>(std::move(row));
}

}  // namespace orvel_nuv::pages::settings
