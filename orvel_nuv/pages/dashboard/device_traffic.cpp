#include "orvel_nuv/pages/dashboard/device_traffic.h"

#include <atomic>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/api/traffic_calls.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/dashboard/dashboard_actions.h"
#include "orvel_nuv/pages/dashboard/traffic_texts.h"
#include "orvel_nuv/pages/dashboard/view_parts.h"
#include "qelt2/context_provider.h"
#include "qelt2/core/saturating.h"
#include "qelt2/signal/effect.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/gesture_detector.h"
#include "qelt2/widgets/scroll/virtual_flex.h"

namespace orvel_nuv::pages::dashboard {

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Row;

constexpr std::uint32_t DEFAULT_PERIOD_HOURS = 24;
constexpr float ROW_HEIGHT = 36;
constexpr float ROW_GAP = 6;

std::string period_text(const std::vector<models::DeviceTrafficDto>& list, i18n::Language lang) {
  const std::uint32_t hours = list.empty() ? DEFAULT_PERIOD_HOURS : list.front().period_hours;
  std::string text(i18n::translate("dashboard.traffic.period_h", lang));
  const std::string value = std::to_string(hours);
  for (std::size_t at = text.find("{h}"); at != std::string::npos; at = text.find("{h}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

Row traffic_header(const std::vector<models::DeviceTrafficDto>& list, i18n::Language lang) {
  return Row(sized_icon("\uE63E", 18, "scheduler-panel-section-icon"),
             classed_text(std::string(i18n::translate("dashboard.traffic.title", lang)), "scheduler-panel-section-title"),
             grow_box(w::basic::Text("")), classed_text(period_text(list, lang), "t-muted"))
      .with_gap(8)
      .with_cross_align(CrossAlign::Center);
}

Column device_traffic_panel(const context::AppCtx& app) {
  const i18n::Language lang = app.language.get();
  auto list = std::make_shared<const std::vector<models::DeviceTrafficDto>>(app.device_traffic.get());
  Column panel = Column(traffic_header(*list, lang)).with_gap(8).with_cross_align(CrossAlign::Stretch);
  if (list->empty()) {
    panel.child(classed_text(std::string(i18n::translate("dashboard.traffic.empty", lang)), "t-muted"));
    return panel;
  }
  auto row = w::scroll::item_builder([app, list](std::uint64_t i) { return traffic_row(app, list->at(i)); });
  // The list keeps to the room the card leaves it and scrolls the rows past it.
  panel.child(w::styled(w::containers::DecoratedBox(
                            w::scroll::VirtualFlex(list->size(), ROW_HEIGHT, std::move(row)).with_columns(1).with_gap(ROW_GAP)))
                  .style("min-height", px(0)));
  return panel;
}

// Starts a refresh loop with a flag of its own whenever the dashboard becomes current; the
// cleanup, run before each rerun and when the card goes, stops it. So a loop never outlives its
// page and two never run at once.
void traffic_refresh_effect(const context::AppCtx& app, const api::ApiClient& client,
                            qelt2::async_runtime::Clock& clock) {
  qelt2::signal::create_effect(qelt2::signal::EffectBody([app, client, &clock]() -> std::optional<qelt2::signal::EffectCleanup> {
    if (app.current_page.get() != "dashboard") return std::nullopt;
    auto running = std::make_shared<std::atomic<bool>>(true);
    const auto traffic = app.device_traffic;
    api::start_traffic_refresh(running, clock, client,
                               [traffic](std::vector<models::DeviceTrafficDto> list) { traffic.set(std::move(list)); });
    return qelt2::signal::EffectCleanup([running] { running->store(false); });
  }));
}

}  // namespace

w::Styled<w::containers::DecoratedBox> device_traffic_card(qelt2::async_runtime::Clock& clock) {
  const auto app = qelt2::use_context<context::AppCtx>();
  const auto auth = qelt2::use_context<api::AuthCtx>();
  traffic_refresh_effect(app, auth.api, clock);
  return w::styled(w::containers::DecoratedBox(w::containers::Reactive::of([app] { return device_traffic_panel(app); })))
      .class_("traffic-card");
}

w::WidgetPtr traffic_row(const context::AppCtx& app, const models::DeviceTrafficDto& traffic) {
  const bool poor = traffic_is_poor(traffic.success_rate);
  const std::uint64_t up = qelt2::saturating_add(traffic.bytes_tx_ok, traffic.bytes_tx_err);
  const std::uint64_t down = qelt2::saturating_add(traffic.bytes_rx_ok, traffic.bytes_rx_err);
  Row content = Row(poor ? sized_icon("\uE648", 18, "t-error") : sized_icon("\uE63E", 18, "t-success"),
                    grow_box(classed_text(traffic.device_name, "traffic-device-name")),
                    classed_text("↑ " + format_traffic_bytes(up), "traffic-bytes-up"),
                    classed_text("↓ " + format_traffic_bytes(down), "traffic-bytes-down"),
                    classed_text(fmt::format("⚠ {}", traffic.exchanges_err), "traffic-err"),
                    classed_text(fmt::format("{}%", traffic_percent(traffic.success_rate)), "traffic-success"),
                    sized_icon("\uE5CC", 16, "t-muted"))
                    .with_gap(10)
                    .with_cross_align(CrossAlign::Center);
  auto box = w::styled(w::containers::DecoratedBox(std::move(content))).class_(poor ? "traffic-row traffic-row-poor" : "traffic-row");
  const json::Uuid device = traffic.device_id;
  return w::share_widget(w::scroll::GestureDetector(std::move(box)).with_on_click(w::Callback<>([app, device] {
    open_device_from_traffic(app, device);
  })));
}

}  // namespace orvel_nuv::pages::dashboard
