#pragma once

// Test support: the header mounted in a real tree under the built-in sheet and the theme text,
// with the two contexts provided, a private configuration file and a key store of its own.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/header/header.h"
#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/style/builtin_sheet.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/context_provider.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/popup/popup_menu.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace orvel_nuv::components::header::testing {

struct HeaderFixture {
  qelt2::testing::TempDir dir;
  config::FileKeyStore keys{dir / "token.key"};
  context::AppCtx ctx;
  api::AuthCtx auth{api::ApiClient("")};
  // Bumped to rebuild the header as the layout does after a log-in.
  qelt2::signal::Signal<int> layout_runs{0};
  qelt2::widgets::testing::WidgetHarness h;
  std::string parsed_theme;

  explicit HeaderFixture(const config::Settings& settings = {})
      : ctx(context::make_app_ctx(settings, qelt2::signal::Signal<std::string>(theme_data::settings_theme_zss(settings)),
                                  nullptr, config::ConfigFile{dir / "config.json", &keys})),
        h({.sheet = "", .viewport = {1280, 600}}) {
    qelt2::provide_context(ctx);
    qelt2::provide_context(auth);
    h.mount(qelt2::widgets::containers::Reactive::of([runs = layout_runs] {
      runs.get();
      return qelt2::widgets::containers::Column().child(app_header());
    }));
    frame();
  }
  // The store's writer uses the key store, which ends with the fixture.
  ~HeaderFixture() { ctx.settings->flush(std::chrono::seconds(30)); }

  // One frame; a changed theme text is parsed over the built-in sheet first, as the window does.
  void frame() {
    const std::string theme = ctx.theme_zss.get_untracked();
    if (theme != parsed_theme || h.engine.sheet().rules.empty()) {
      h.engine = qelt2::widgets::testing::engine_from(style::builtin_stylesheet() + "\n" + theme);
      parsed_theme = theme;
      restyle(*h.tree.root());
    }
    h.frame();
  }

  qelt2::widget::Element* with_class(std::string_view name, std::size_t nth = 0) {
    std::optional<qelt2::NodeId> found;
    find_class(*h.tree.root(), name, nth, found);
    return found ? h.tree.element(*found) : nullptr;
  }

  // A press and release at the middle of the element, then a frame.
  void click(const qelt2::widget::Element& element) {
    const auto b = element.bounds();
    click_at(b.x + b.width / 2, b.y + b.height / 2);
  }
  void click_class(std::string_view name, std::size_t nth = 0) {
    qelt2::widget::Element* element = with_class(name, nth);
    ASSERT_NE(element, nullptr) << name;
    click(*element);
  }
  void click_at(float x, float y) {
    h.move_to(x, y);
    h.press(x, y);
    h.release(x, y);
    frame();
  }

  // Clicks the open menu's entry with the id, found by hovering down the menu.
  void choose(qelt2::widgets::popup::PopupMenuElement& menu, std::string_view id, const std::vector<std::string>& ids) {
    const auto at = std::find(ids.begin(), ids.end(), id);
    ASSERT_NE(at, ids.end()) << id;
    const auto index = static_cast<std::size_t>(at - ids.begin());
    // The menu takes the pointer once a painted frame gave it the window's size.
    frame();
    const auto rect = menu.menu_rect();
    for (float y = rect.y; y < rect.y + rect.height; y += 2) {
      h.move_to(rect.x + rect.width / 2, y);
      if (menu.hovered() == index) return click_at(rect.x + rect.width / 2, y);
    }
    ADD_FAILURE() << "no entry " << id << " under the pointer";
  }

  // Whether a text node holds the text, painted or scrolled out of sight.
  bool has_text(std::string_view text) const { return has_text_in(*h.tree.root(), text); }

  bool shows_text(std::string_view text) const {
    return h.dump().find("text \"" + std::string(text) + "\"") != std::string::npos;
  }

 private:
  bool has_text_in(qelt2::NodeId id, std::string_view text) const {
    const auto* node = h.tree.node(id);
    if (!node) return false;
    const auto* element = dynamic_cast<const qelt2::widgets::basic::TextElement*>(node->element.get());
    if (element && element->shown_text(1e6f) == text) return true;
    for (const qelt2::NodeId child : node->children)
      if (has_text_in(child, text)) return true;
    return false;
  }

  void restyle(qelt2::NodeId id) {
    auto* node = h.tree.node(id);
    if (!node) return;
    node->style_dirty = true;
    for (const qelt2::NodeId child : node->children) restyle(child);
  }

  void find_class(qelt2::NodeId id, std::string_view name, std::size_t& nth, std::optional<qelt2::NodeId>& found) const {
    const auto* node = h.tree.node(id);
    if (!node || found) return;
    const auto& classes = node->element->classes();
    if (std::find(classes.begin(), classes.end(), name) != classes.end() && nth-- == 0) {
      found = id;
      return;
    }
    for (const qelt2::NodeId child : node->children) find_class(child, name, nth, found);
  }
};

}  // namespace orvel_nuv::components::header::testing
