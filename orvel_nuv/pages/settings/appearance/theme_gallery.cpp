/*
 * Builds the theme panel from signals and turns its clicks into changes of those signals and of
 * the stored settings. The panel's content sits in a Reactive, so the handlers leave the widgets
 * alone: they change the saved list, the active id or the shown look, and the tracked reads
 * rebuild the content. A handler that edits the saved list works on a local copy, publishes it to
 * the signal and then saves it. Cards, highlight and clicks share one key, the position in the
 * order given by theme_candidates.
 */
#include "orvel_nuv/pages/settings/appearance/theme_gallery.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/components/header/theme_menu.h"
#include "orvel_nuv/pages/settings/appearance/settings_save.h"
#include "orvel_nuv/pages/settings/view_parts.h"
#include "orvel_nuv/theme_data/builtin_themes.h"
#include "orvel_nuv/theme_data/custom_theme_id.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "qelt2/async_runtime/wall_clock.h"
#include "qelt2/core/unicode.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/text_edit/text_field.h"
#include "qelt2/widgets/input/tool_button.h"
#include "qelt2/widgets/list/list_view.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::settings {

namespace {

namespace w = qelt2::widgets;
using i18n::translated;
using w::containers::Column;
using w::containers::Padding;
using w::containers::Row;
using qelt2::zss::StyleValue;

// Must be the id of the first entry of builtin_themes(): delete_active_theme joins this id with
// that entry's name and colours.
constexpr std::string_view FIRST_BUILTIN_ID = "orvel-dark";

// The card of the theme the window shows; none when it is no listed theme.
std::vector<std::uint64_t> shown_card(const context::AppCtx& app, const std::vector<config::NamedTheme>& all) {
  const std::optional<std::string> shown = components::header::shown_theme_id(app, all);
  // An empty optional equals no string, so an unknown shown theme simply finds nothing and needs
  // no check of its own.
  const auto found = std::find_if(all.begin(), all.end(), [&](const config::NamedTheme& t) { return t.id == shown; });
  if (found == all.end()) return {};
  // The distance from the start is the card's index: a match on the fourth theme gives 3.
  return {static_cast<std::uint64_t>(found - all.begin())};
}

// Null when no id is active or when the id belongs to a built-in theme, which is not among the
// saved ones. The pointer leads into `saved` and holds only while that vector lives unchanged.
const config::NamedTheme* active_saved_theme(const std::vector<config::NamedTheme>& saved,
                                             const std::optional<std::string>& active_id) {
  if (!active_id) return nullptr;
  const auto found = std::find_if(saved.begin(), saved.end(), [&](const config::NamedTheme& t) { return t.id == *active_id; });
  return found == saved.end() ? nullptr : &*found;
}

w::list::ListItem gallery_item(const config::NamedTheme& theme, i18n::Language lang) {
  return {.title = theme.name,
          .subtitle = translated(theme.builtin ? "theme.gallery.builtin" : "theme.gallery.custom", lang),
          .icon = std::string(theme.theme.is_dark() ? "\uE51C" : "\uE518")};
}

Padding gallery_header(const context::AppCtx& app, i18n::Language lang) {
  auto row = Row(w::styled(w::visual::Icon("\uE40A")).class_("t-primary").style("icon-size", StyleValue::Number{16}),
                 boxed(sized_text(translated("theme.gallery.title", lang), "t-muted", 12), "grow"),
                 w::input::ToolButton("\uE145", 32)
                     .with_accessible_label(translated("theme.save", lang))
                     .with_on_click(w::Callback<>([app, lang] { save_look_as_theme(app, lang); })))
                 .with_gap(8)
                 .with_cross_align(w::containers::CrossAlign::Center);
  // Top 16 and bottom 8 here, then top 0 in rename_row, so the two rows read as one block.
  return Padding(0, std::move(row)).with_left(16).with_right(16).with_top(16).with_bottom(8);
}

// Without an active saved theme the result is a Padding with no text field or delete button, so
// the caller can place it in its column either way.
Padding rename_row(const context::AppCtx& app, const config::NamedTheme* active, i18n::Language lang) {
  if (!active) return Padding(0, sized_text("", "", 0));
  // The callbacks hold their own copy of the context, because they run long after this function
  // has returned.
  auto field = w::text_edit::TextField(active->name)
                   .with_placeholder(translated("theme.gallery.rename", lang))
                   .with_on_submit(w::Callback<const std::string&>([app](const std::string& text) { rename_active_theme(app, text); }));
  auto row = Row(boxed(std::move(field), "grow"),
                 w::input::ToolButton("\uE872", 32).with_on_click(w::Callback<>([app] { delete_active_theme(app); })))
                 .with_gap(4)
                 .with_cross_align(w::containers::CrossAlign::Center);
  return Padding(0, std::move(row)).with_left(16).with_right(16).with_top(0).with_bottom(8);
}


}  // namespace

Column theme_gallery(const context::AppCtx& app, i18n::Language lang) {
  const std::vector<config::NamedTheme> saved = app.saved_themes.get();
  const std::optional<std::string> active_id = app.active_theme_id.get();
  // The items are made in this same order, which is what lets a clicked index and the position
  // from shown_card mean the same theme. With N built-in themes the first saved one is card N.
  const std::vector<config::NamedTheme> all = components::header::theme_candidates(saved);
  std::vector<w::list::ListItem> items;
  for (const config::NamedTheme& theme : all) items.push_back(gallery_item(theme, lang));
  auto list = w::list::ListView(w::list::StaticItems{std::move(items)})
                  .with_selection_mode(w::list::SelectionMode::Single)
                  .with_selected(shown_card(app, all))
                  .with_item_height(48)
                  .with_on_click(w::Callback<std::uint64_t>([app](std::uint64_t index) { apply_gallery_theme(app, index); }));
  return Column(boxed(Column(gallery_header(app, lang), rename_row(app, active_saved_theme(saved, active_id), lang),
                             boxed(std::move(list), "grow"))
                          .with_gap(4),
                      "grow"));
}

// The lambda keeps its own context and language, as it runs again at each rebuild. The tracked
// reads have to stay inside it to trigger one.
w::Styled<w::containers::Sidebar> theme_gallery_panel(const context::AppCtx& app, i18n::Language lang) {
  return w::styled(w::containers::Sidebar().item(w::containers::Reactive::of([app, lang] { return theme_gallery(app, lang); })))
      .class_("theme-gallery");
}

void apply_gallery_theme(const context::AppCtx& app, std::size_t index) {
  // The list is put together again at the click, so the index is checked against the themes of
  // that moment and not those of the last rebuild.
  const std::vector<config::NamedTheme> all = components::header::theme_candidates(app.saved_themes.get_untracked());
  if (index >= all.size()) return;
  const config::NamedTheme& theme = all[index];
  components::header::show_theme(app, theme);
  // The change refers to a theme inside the local list, so it has to run before this function
  // returns.
  save_settings(app, [&theme](config::Settings& s) { s.apply_named_theme(theme); });
}

// Adds the current colours and overrides as a new saved theme and makes it active. The look itself
// is not touched, so only the list and the active id are published and stored.
void save_look_as_theme(const context::AppCtx& app, i18n::Language lang) {
  std::vector<config::NamedTheme> saved = app.saved_themes.get_untracked();
  config::NamedTheme theme{
      .id = theme_data::new_custom_theme_id(saved, qelt2::async_runtime::wall_clock().now()),
      .name = translated("theme.gallery.custom", lang) + " " + std::to_string(saved.size() + 1),
      .builtin = false,
      .theme = app.custom_theme.get_untracked().value_or(theme_data::plain_theme(true)),
      .overrides = app.zss_overrides.get_untracked()};
  // Copied first, since the theme is moved into the list on the next line and its id is still
  // needed for the signal and the store.
  const std::string id = theme.id;
  saved.push_back(std::move(theme));
  app.saved_themes.set_anywhere(saved);
  app.active_theme_id.set_anywhere(id);
  save_settings(app, [&](config::Settings& s) { s.store_gallery(saved, id); });
}

void rename_active_theme(const context::AppCtx& app, std::string_view text) {
  const std::string name(qelt2::unicode::trim(text));
  const std::optional<std::string> active_id = app.active_theme_id.get_untracked();
  // A name of spaces only is empty after the trim and ends here; "  Evening  " goes on as
  // "Evening".
  if (name.empty() || !active_id) return;
  std::vector<config::NamedTheme> saved = app.saved_themes.get_untracked();
  const auto found = std::find_if(saved.begin(), saved.end(), [&](const config::NamedTheme& t) { return t.id == *active_id; });
  // An active built-in theme is not found in the saved list and so cannot be renamed. An unchanged
  // name returns too, which spares a write to the settings.
  if (found == saved.end() || found->name == name) return;
  found->name = name;
  app.saved_themes.set_anywhere(saved);
  save_settings(app, [&](config::Settings& s) { s.store_saved_themes(saved); });
}

void delete_active_theme(const context::AppCtx& app) {
  const std::optional<std::string> active_id = app.active_theme_id.get_untracked();
  if (!active_id) return;
  std::vector<config::NamedTheme> saved = app.saved_themes.get_untracked();
  std::erase_if(saved, [&](const config::NamedTheme& t) { return t.id == *active_id; });
  // Kept in a local because `first` refers into it and is used until the save below; front() needs
  // at least one built-in theme.
  const std::vector<config::NamedTheme> builtin = theme_data::builtin_themes();
  const config::NamedTheme& first = builtin.front();
  app.saved_themes.set_anywhere(saved);
  components::header::show_theme(app, config::NamedTheme{.id = std::string(FIRST_BUILTIN_ID), .name = first.name, .builtin = true, .theme = first.theme, .overrides = {}});
  // The shortened list, the new active id and the look go into one change, so the stored settings
  // never name a deleted theme as active between two saves.
  save_settings(app, [&](config::Settings& s) {
    s.store_gallery_and_apply(saved, std::string(FIRST_BUILTIN_ID), first.theme, config::ZssOverrides{});
  });
}

}  // namespace orvel_nuv::pages::settings
