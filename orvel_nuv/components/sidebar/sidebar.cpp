/*
 * Builds the navigation rail: a logo on top, the list of pages in the middle and the settings icon
 * at the foot. Whether the administration entry exists is decided once from the signed-in account
 * and passed down as a flag, because it shifts the index of the settings. Logo, list and settings
 * icon are separate reactive parts, each rerun by the signals it reads. Clicks change the
 * application context, and the changed tab then relights the icons.
 */
#include "orvel_nuv/components/sidebar/sidebar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/access_gate/access_gate.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/logos/logo_image.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/containers/sidebar.h"
#include "qelt2/widgets/list/list_view.h"
#include "qelt2/widgets/navigation/tooltip.h"
#include "qelt2/widgets/scroll/gesture_detector.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/divider.h"
#include "qelt2/widgets/visual/icon.h"
#include "qelt2/widgets/visual/image.h"

namespace orvel_nuv::components::sidebar {
namespace {

namespace w = qelt2::widgets;
using w::containers::CrossAlign;
using w::containers::DecoratedBox;
using w::containers::MainAlign;
using w::containers::Padding;
using w::containers::Reactive;
using w::containers::Row;

// Every icon of the rail stands in a row this tall; the list maps clicks by it.
constexpr float RAIL_ROW_HEIGHT = 72;

// The tooltip bubble that names an icon of the rail, to its right.
w::navigation::Tooltip rail_tooltip(std::string text, w::WidgetPtr anchor) {
  return w::navigation::Tooltip(std::move(text), std::move(anchor))
      .class_("sidebar-tooltip")
      .with_delay_ms(500)
      .with_max_width(300)
      .with_position(w::navigation::TooltipPosition::Right);
}

// The 48 px icon button of the rail: its box class, the 32 px glyph lit when active.
Row rail_icon(std::string_view glyph, std::string_view box_class, bool active) {
  auto icon = w::styled(w::visual::Icon(std::string(glyph)))
                  .class_(active ? "t-active-icon" : "t-muted")
                  .style("icon-size", qelt2::zss::StyleValue::Length{32});
  // The padding of 8 on each side makes the 32 px glyph a 48 px box.
  auto box = w::styled(DecoratedBox(Padding(8, std::move(icon)))).class_(box_class);
  return Row(std::move(box))
      .with_height(w::containers::LengthSpec::px(RAIL_ROW_HEIGHT))
      .with_main_align(MainAlign::Center)
      .with_cross_align(CrossAlign::Center);
}

// Selection wins over hover, so the current entry keeps its active look under the pointer.
std::string_view box_class(bool selected, bool hovered) {
  if (selected) return "icon-btn-active";
  return hovered ? "icon-btn-hover" : "icon-btn";
}

Row sidebar_logo(const context::AppCtx& ctx) {
  // Read inside the reactive part of the header, so a new variant replaces the logo without
  // rebuilding the rail.
  const std::string variant = ctx.logo_variant.get();
  return Row(w::styled(w::visual::Image(logos::logo_image_source("sidebar-logo-", variant))).class_("sidebar-logo"))
      .with_main_align(MainAlign::Center);
}

w::list::ListView sidebar_entries(const context::AppCtx& ctx, bool admin) {
  const std::size_t tab = ctx.current_tab.get();
  const i18n::Language lang = ctx.language.get();
  const std::size_t count = context::sidebar_page_count(admin);
  std::vector<w::list::ListItem> items;
  // Titles stay empty because the row builder below draws only the icon and puts the page's name
  // in the tooltip. An item's position here is also its tab index.
  for (std::size_t i = 0; i < count; ++i) items.push_back({.title = "", .icon = std::string(context::PAGES[i].rail_icon)});
  std::vector<std::uint64_t> selected;
  // A tab past the list selects nothing: with five entries, tab 5 is the settings icon at the
  // foot.
  if (tab < count) selected.push_back(tab);

  // The language is captured by value. That is enough, since a language change reruns this whole
  // function and makes a new builder.
  auto item = w::list::make_row_builder(
      [lang, admin](const w::list::ListItem& entry, std::uint64_t index, bool is_selected, bool hovered) {
        const auto page = context::sidebar_page(admin, index);
        // An index without a page gets an empty name instead of being dereferenced.
        std::string title = page ? context::page_title(context::page_info(*page).id, lang) : std::string();
        Row icon = rail_icon(entry.icon.value_or(""), box_class(is_selected, hovered), is_selected);
        return w::share_widget(rail_tooltip(std::move(title), w::share_widget(std::move(icon))));
      });
  return w::list::ListView(w::list::StaticItems{std::move(items)})
      .with_selected(std::move(selected))
      .with_item_height(RAIL_ROW_HEIGHT)
      .with_row_builder(std::move(item))
      .with_on_click(w::Callback<std::uint64_t>([ctx, admin](std::uint64_t index) { on_sidebar_item(ctx, admin, index); }));
}

w::navigation::Tooltip sidebar_settings_entry(const context::AppCtx& ctx, bool admin) {
  // The settings come right after the list, so their index is 5 without the administration entry
  // and 6 with it. The flag must be the one the list was built with.
  const bool active = ctx.current_tab.get() == context::sidebar_index(context::PageId::Settings, admin);
  const i18n::Language lang = ctx.language.get();
  const std::string_view glyph = context::page_info(context::PageId::Settings).rail_icon;
  auto click = w::scroll::GestureDetector(rail_icon(glyph, active ? "icon-btn-active" : "icon-btn", active))
                   .with_on_click(w::Callback<>([ctx, admin] { open_settings_from_sidebar(ctx, admin); }));
  return rail_tooltip(context::page_title("settings", lang), w::share_widget(std::move(click)));
}

}  // namespace

bool shows_admin_entry(const std::optional<api::Session>& user) {
  if (!user) return false;
  // Offered when at least one of the administration tabs would open.
  const auto& held = user->user.permissions;
  // The loop ends at the first tab index for which no permission is returned, so it needs no count
  // of the administration tabs. One held permission is enough.
  for (std::size_t tab = 0; const auto needed = access_gate::tab_permission(tab); ++tab)
    if (std::ranges::find(held, *needed) != held.end()) return true;
  return false;
}

void on_sidebar_item(const context::AppCtx& ctx, bool admin, std::size_t index) {
  // The page is looked up with the same flag as the list, so the index means the entry that was
  // clicked.
  if (const auto page = context::sidebar_page(admin, index)) context::navigate(ctx, context::page_info(*page).id, index);
}

void open_settings_from_sidebar(const context::AppCtx& ctx, bool admin) {
  // Uses set_page where list entries use navigate, which is what keeps history and selection
  // untouched.
  context::set_page(ctx, context::page_info(context::PageId::Settings).id,
                    context::sidebar_index(context::PageId::Settings, admin));
}

w::WidgetPtr app_sidebar() {
  // Both contexts must have been provided before this call.
  const auto ctx = qelt2::use_context<context::AppCtx>();
  const auto auth = qelt2::use_context<api::AuthCtx>();
  // The frame is rebuilt when the account changes, so reading it once here is enough.
  const bool admin = shows_admin_entry(auth.current_user.get());

  auto header = w::containers::Column(
      Padding(0, Reactive::of([ctx] { return sidebar_logo(ctx); })).with_top(14).with_bottom(10),
      Padding(0, w::styled(w::visual::Divider()).class_("sidebar-divider")).with_left(16).with_right(16).with_bottom(10));
  return w::share_widget(w::containers::Sidebar()
                             .class_("icon-rail")
                             .with_header(std::move(header))
                             .item(w::styled(DecoratedBox(Reactive::of([ctx, admin] {
                                     // Context and flag are captured by value, because this
                                     // builder runs again long after app_sidebar has returned.
                                     return sidebar_entries(ctx, admin);
                                   }))).class_("grow"))
                             .with_footer(Reactive::of([ctx, admin] { return sidebar_settings_entry(ctx, admin); })));
}

}  // namespace orvel_nuv::components::sidebar
