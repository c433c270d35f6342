/*
 * Builds the page as a column of heading, tab chips and content around one shared signal, the
 * index of the open tab. A click on a chip writes the index, and the reactive parts that read it
 * are built again. The tabs are handed to `access_gate` as functions, so a tab's signals and first
 * load come into being when its function is called.
 */
#include "orvel_nuv/pages/admin/admin_page.h"

#include <string>
#include <utility>

#include "orvel_nuv/components/access_gate/access_gate.h"
#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/pages/admin/admin_widgets.h"
#include "orvel_nuv/pages/admin/journal_tab.h"
#include "orvel_nuv/pages/admin/roles_tab.h"
#include "orvel_nuv/pages/admin/users_tab.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::pages::admin {

namespace w = qelt2::widgets;

namespace {

namespace gate = components::access_gate;

// The order must match that of the builders in `AdminTabs` below, as the index is all that links a
// label to its tab.
constexpr std::array<std::string_view, 3> TAB_LABELS{"Пользователи", "Роли", "Аудит"};

w::containers::Row tab_chips(const qelt2::signal::Signal<std::size_t>& tab) {
  auto chips = w::containers::Row().with_gap(4);
  for (std::size_t i = 0; i < TAB_LABELS.size(); ++i) {
    // The click handler sits outside the reactive part, so it stays in place when the chip is
    // redrawn.
    auto chip = w::containers::Reactive::of([tab, i] { return gate::admin_tab_chip(std::string(TAB_LABELS[i]), tab, i); });
    chips = with_child(std::move(chips), w::scroll::GestureDetector(std::move(chip))
                                       .with_on_click(w::Callback<>(components::callbacks::set_tab_index(tab, i))));
  }
  return chips;
}

}  // namespace

std::unique_ptr<qelt2::widget::Widget> admin_page() {
  const qelt2::signal::Signal<std::size_t> tab(0);
  auto heading = centred_row(12)
                     .child(sized_icon("\uEA67", 28, "t-active-icon"))
                     .child(classed_text("Администрирование", "t-h2"));
  const gate::AdminTabs tabs{users_tab, roles_tab, journal_tab};
  auto content = w::containers::Reactive::of([tab, tabs] { return gate::access_gate(tab, tabs); });
  auto column = w::containers::Column()
                    .with_gap(16)
                    .child(std::move(heading))
                    .child(tab_chips(tab))
                    .child(grow_around(w::share_widget(std::move(content))));
  return std::make_unique<w::containers::Padding>(20, std::move(column));
}

}  // namespace orvel_nuv::pages::admin
