#include "orvel_nuv/components/access_gate/access_gate.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/reactive.h"

namespace orvel_nuv::components::access_gate {
namespace {

using models::Permission;
using components::testing::FrameHarness;
using components::testing::signed_in;

AdminTabs labelled_tabs() {
  const auto tab = [](const char* name) {
    return [name] { return qelt2::widgets::share_widget(qelt2::widgets::basic::Text(name)); };
  };
  return {tab("users tab"), tab("roles tab"), tab("journal tab")};
}

struct Gate : FrameHarness {
  qelt2::signal::Signal<std::size_t> tab{0};
  Gate() {
    // The builder holds its own copy of the signal, yet `shown` sets the member; the tests rely on
    // both referring to the same value.
    h.mount(qelt2::widgets::containers::Reactive::of(
        [tab = tab] { return access_gate(tab, labelled_tabs()); }));
  }
  // What the gate shows for a tab: the tab's own text, or "denied".
  std::string shown(std::size_t value) {
    tab.set(value);
    // The change becomes visible only with a new frame, so it has to run before the texts are
    // searched.
    h.frame();
    for (const char* name : {"users tab", "roles tab", "journal tab"}) {
      if (shows_text(name)) return name;
    }
    return shows_text("Недостаточно прав") ? "denied" : "nothing";
  }
};

TEST(AccessGate, EachTabOpensOnlyWithItsReadPermission) {
  Gate g;
  // `UsersManage` is included on purpose: it must not open the users tab, which asks for
  // `UsersRead`.
  g.auth.current_user.set(signed_in({Permission::RolesRead, Permission::UsersManage}));
  EXPECT_EQ(g.shown(0), "denied");
  EXPECT_EQ(g.shown(1), "roles tab");
  EXPECT_EQ(g.shown(2), "denied");
  // A number past the last tab is denied as well, whatever the user's rights.
  EXPECT_EQ(g.shown(3), "denied");

  // A new set of rights rebuilds the gate at once.
  g.auth.current_user.set(signed_in({Permission::UsersRead, Permission::JournalRead}));
  EXPECT_EQ(g.shown(0), "users tab");
  EXPECT_EQ(g.shown(1), "denied");
  EXPECT_EQ(g.shown(2), "journal tab");
}

TEST(AccessGate, NobodySignedInSeesTheDenialOnEveryTab) {
  Gate g;
  for (std::size_t tab : {0, 1, 2}) EXPECT_EQ(g.shown(tab), "denied") << tab;
  EXPECT_TRUE(g.shows_text("Запросите у администратора соответствующее право для просмотра этого раздела"));
}

TEST(AdminTabChip, MarksTheCurrentTab) {
  FrameHarness f;
  qelt2::signal::Signal<std::size_t> tab{1};
  f.h.mount(qelt2::widgets::containers::Reactive::of([tab] { return admin_tab_chip("Роли", tab, 1); }));
  f.h.frame();
  EXPECT_TRUE(f.with_class("tab-active"));
  EXPECT_TRUE(f.with_class("t-strong"));
  // The chip stands for tab 1, so moving to 0 must swap both of its classes, on the box and on the
  // text.
  tab.set(0);
  f.h.frame();
  EXPECT_TRUE(f.with_class("tab-inactive"));
  EXPECT_TRUE(f.with_class("t-muted"));
  EXPECT_FALSE(f.with_class("tab-active"));
}

}  // namespace
}  // namespace orvel_nuv::components::access_gate
