#pragma once

// Test support: the application's sheet and contexts around a harness, and lookups of the
// mounted nodes by style class.

#include <optional>
#include <string>
#include <string_view>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "orvel_nuv/style/builtin_sheet.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace orvel_nuv::components::testing {

inline std::string dark_sheet() {
  return style::builtin_stylesheet() + "\n" + theme_data::theme_colors_root_zss(theme_data::DARK_COLORS);
}

// Both contexts provided, the built-in sheet in the dark palette, a window-sized viewport.
struct FrameHarness {
  context::AppCtx app = context::testing::test_app_ctx();
  api::AuthCtx auth{.api = api::ApiClient("http://127.0.0.1:9")};
  std::string sheet = dark_sheet();
  qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {1280, 800}}};

  FrameHarness() {
    qelt2::provide_context(app);
    qelt2::provide_context(auth);
  }

  // The n-th node, depth first, whose element carries the class.
  std::optional<qelt2::NodeId> with_class(std::string_view name, std::size_t nth = 0) const {
    std::optional<qelt2::NodeId> found;
    if (h.tree.root()) find(*h.tree.root(), name, nth, found);
    return found;
  }

  qelt2::widget::Element::Rect bounds_of(std::string_view class_name) {
    return h.tree.element(with_class(class_name).value())->bounds();
  }

  bool shows_text(std::string_view text) const {
    return h.dump().find("text \"" + std::string(text) + "\"") != std::string::npos;
  }

 private:
  void find(qelt2::NodeId id, std::string_view name, std::size_t& nth, std::optional<qelt2::NodeId>& found) const {
    const qelt2::widget::tree::Node* node = h.tree.node(id);
    if (!node || found) return;
    for (const std::string& c : node->element->classes()) {
      if (c == name && nth-- == 0) {
        found = id;
        return;
      }
    }
    for (const qelt2::NodeId child : node->children) find(child, name, nth, found);
  }
};

inline api::Session signed_in(std::vector<models::Permission> permissions = {}) {
  api::Session session;
  session.token = "t";
  session.user.username = "operator";
  session.user.permissions = std::move(permissions);
  return session;
}

}  // namespace orvel_nuv::components::testing
