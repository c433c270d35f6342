/*
 * Assembles the application's top bar and wires its children to shared state. The contexts are
 * looked up once and captured by the child builders, which run inside `Reactive` wrappers and do
 * their own signal reads there. A menu and the control that opens it are separate children, linked
 * only by receiving the same `PopupSignals`.
 */
#include "orvel_nuv/components/header/header.h"

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/breadcrumb/breadcrumb_bar.h"
#include "orvel_nuv/components/breadcrumb/history_menu.h"
#include "orvel_nuv/components/header/account_chip.h"
#include "orvel_nuv/components/header/account_menu.h"
#include "orvel_nuv/components/header/fullscreen_button.h"
#include "orvel_nuv/components/header/language_button.h"
#include "orvel_nuv/components/header/menu_toggle.h"
#include "orvel_nuv/components/header/theme_menu.h"
#include "orvel_nuv/components/search/search_field.h"
#include "orvel_nuv/components/sidebar/sidebar.h"
#include "orvel_nuv/context/app_ctx.h"
#include "qelt2/app/current_window.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/overlay/top_app_bar.h"

namespace orvel_nuv::components::header {

namespace widgets = qelt2::widgets;
using widgets::containers::Reactive;

namespace {

// The signals the header's children share, made in this order on every build.
struct HeaderSignals {
  PopupSignals account_menu;
  PopupSignals theme_menu;
  PopupSignals history_menu;
};

}  // namespace

widgets::WidgetPtr app_header() {
  const auto ctx = qelt2::use_context<context::AppCtx>();
  const auto auth = qelt2::use_context<api::AuthCtx>();
  const HeaderSignals s;
  const qelt2::signal::Signal<bool> fullscreen = qelt2::app::fullscreen_state();
  // Called here and not inside a `Reactive`, so the effect belongs to the header's node and is not
  // remade when the full-screen button is rebuilt.
  keep_fullscreen_stored(ctx.settings, fullscreen);

  // The search field is the one child without a `Reactive` around it: it is handed the language
  // and query signals themselves and is built once per header build.
  return widgets::share_widget(
      widgets::overlay::TopAppBar("")
          .class_("app-header")
          .with_height(widgets::SizeSpec::px(56))
          .with_gap(12)
          .with_leading(Reactive::of([ctx, auth, s] {
            // The user is read inside the wrapper, so signing in or out rebuilds the breadcrumb
            // and not the bar.
            return breadcrumb::breadcrumb_bar(ctx, sidebar::shows_admin_entry(auth.current_user.get()), s.history_menu);
          }))
          .action(Reactive::of([ctx, s] { return breadcrumb::history_menu(ctx, ctx.language, s.history_menu); }))
          .action(search::search_field(ctx.settings, ctx.language, ctx.search_query))
          .action(Reactive::of([ctx, auth, s] {
            // Passes the `current_user` signal itself, leaving the read to the chip.
            return account_chip(s.account_menu, ctx.settings, ctx.language, auth.current_user);
          }))
          .action(Reactive::of([ctx, auth, s] { return account_menu(s.account_menu, auth, ctx); }))
          .action(Reactive::of([ctx] { return language_button(ctx.settings, ctx.language); }))
          .action(Reactive::of([ctx, fullscreen] { return fullscreen_button(fullscreen, ctx.language.get()); }))
          .action(Reactive::of([ctx, s] { return theme_menu_button(s.theme_menu, ctx.language.get()); }))
          .action(Reactive::of([ctx, s] { return theme_menu_panel(s.theme_menu, ctx); })));
}

}  // namespace orvel_nuv::components::header
