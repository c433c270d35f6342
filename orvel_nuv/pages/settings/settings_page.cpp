#include "orvel_nuv/pages/settings/settings_page.h"

#include <array>
#include <string_view>
#include <vector>

#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/pages/settings/appearance/appearance_page.h"
#include "orvel_nuv/pages/settings/general_tab.h"
#include "orvel_nuv/pages/settings/servers_tab.h"
#include "orvel_nuv/pages/settings/view_parts.h"
#include "qelt2/context_provider.h"
#include "qelt2/signal/effect.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/sidebar.h"
#include "qelt2/widgets/list/list_view.h"

namespace orvel_nuv::pages::settings {

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::Padding;
using w::containers::Reactive;
using w::containers::Row;
using TabSignal = qelt2::signal::Signal<std::size_t>;

using TabBody = std::unique_ptr<qelt2::widget::Widget> (*)(i18n::Language lang);

template <auto View>
std::unique_ptr<qelt2::widget::Widget> card_of(i18n::Language lang) {
  return std::make_unique<Card>(boxed(View(lang), "grow"));
}

struct TabInfo {
  context::SettingsTab tab;
  std::string_view label_key;
  std::string_view icon;
  TabBody body;
};
// The tabs, listed once, in the order of `context::SettingsTab` and of the navigation list.
constexpr std::array<TabInfo, 4> TABS{{
    {context::SettingsTab::General, "settings.general", "\uE8B8", card_of<general_settings_tab>},
    {context::SettingsTab::Appearance, "settings.appearance", "\uE40A", card_of<appearance_page>},
    {context::SettingsTab::About, "settings.about_app", "\uE88E", card_of<about_section>},
    {context::SettingsTab::Servers, "settings.servers", "\uE875", card_of<servers_tab_frame>},
}};

constexpr bool in_enum_order() {
  for (std::size_t i = 0; i < TABS.size(); ++i)
    if (static_cast<std::size_t>(TABS[i].tab) != i) return false;
  return true;
}
static_assert(in_enum_order());

Column settings_nav(const context::AppCtx& app, const TabSignal& tab) {
  const i18n::Language lang = app.language.get();
  std::vector<w::list::ListItem> items;
  for (const TabInfo& entry : TABS)
    items.push_back({.title = translated(entry.label_key, lang), .icon = std::string(entry.icon)});
  auto list = w::list::ListView(w::list::StaticItems{std::move(items)})
                  .with_selection_mode(w::list::SelectionMode::Single)
                  .with_selected({tab.get()})
                  .with_item_height(48)
                  .with_on_click(w::Callback<std::uint64_t>([tab](std::uint64_t index) { tab.set_anywhere(index); }));
  return Column(Padding(0, sized_text(translated("page.settings", lang), "t-muted", 12)).with_left(16).with_top(16).with_right(16).with_bottom(8),
                std::move(list))
      .with_gap(4);
}

}  // namespace

std::unique_ptr<qelt2::widget::Widget> settings_tab_body(std::size_t tab, i18n::Language lang) {
  return tab < TABS.size() ? TABS[tab].body(lang) : card_of<about_section>(lang);
}

std::unique_ptr<qelt2::widget::Widget> settings_page() {
  const auto app = qelt2::use_context<context::AppCtx>();
  const TabSignal tab(static_cast<std::size_t>(context::take_settings_tab(app)));
  // An opening asked for while the page is shown (the account menu's "manage") switches the tab.
  qelt2::signal::create_effect([app, tab] {
    if (app.opening_settings_tab.get() == context::SettingsTab::General) return;
    tab.set_anywhere(static_cast<std::size_t>(context::take_settings_tab(app)));
  });
  auto body = Reactive::of([app, tab] {
    std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
    out.push_back(settings_tab_body(tab.get(), app.language.get()));
    return out;
  });
  return std::make_unique<Row>(
      Row(w::styled(w::containers::Sidebar().item(Reactive::of([app, tab] { return settings_nav(app, tab); })))
              .class_("settings-nav"),
          boxed(std::move(body), "grow"))
          .with_gap(0));
}

}  // namespace orvel_nuv::pages::settings
