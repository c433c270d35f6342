#pragma once

// The body of the readings page: the toolbar over the A4 sheets, a loading or no-data
// placeholder, or the readings table, rebuilt whole whenever a signal it reads changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/components/load_failure/load_state.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/reports/a4_pages.h"
#include "orvel_nuv/pages/readings/readings_actions.h"
#include "orvel_nuv/pages/readings/readings_state.h"
#include "qelt2/widget/widget.h"

namespace orvel_nuv::pages::readings {

// The handles the body reads and writes, shared by every rebuild.
struct ReadingsBody {
  ReadingsActions actions;
  api::ApiClient client;
  qelt2::signal::Signal<i18n::Language> language;
  qelt2::signal::Signal<components::load_failure::LoadState> load;
  ReadingsDataSignal readings_data;
  ReadingsState state;
  qelt2::signal::Signal<context::DeviceList> devices;
  qelt2::signal::Signal<context::FacilityList> facilities;
  qelt2::signal::Signal<std::uint64_t> reload_counter;
  context::NoticeSignal notice;
};

// The builder of the page's reactive body: one widget, the page column.
std::vector<std::unique_ptr<qelt2::widget::Widget>> readings_table(const ReadingsBody& body);

// The device, its facility and the month of `from` for the A4 sheets, read subscribing.
reports::A4Sheets a4_sheets_of(const ReadingsState& state, const qelt2::signal::Signal<context::DeviceList>& devices,
                               const qelt2::signal::Signal<context::FacilityList>& facilities,
                               const std::shared_ptr<const ReadingsData>& data, i18n::Language lang);

}  // namespace orvel_nuv::pages::readings
