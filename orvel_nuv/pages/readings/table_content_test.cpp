#include "orvel_nuv/pages/readings/table_content.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/table/table_view.h"

namespace orvel_nuv::pages::readings {
namespace {

std::shared_ptr<const ReadingsData> small_data() {
  ReadingsData data;
  data.columns = {{"Q1", "Gcal"}, {"t1", "°C"}};
  for (int d = 1; d <= 3; ++d)
    data.rows.push_back({fmt::format("0{}.12.2026", d), {"1500.0", "68.00"}, {d == 2, false}, "OK", {}});
  data.totals = {"4500.0", "68.00"};
  data.total_labels = {"Total", "Average"};
  return std::make_shared<const ReadingsData>(std::move(data));
}

TEST(ReadingsTableContent, Experiment) {
  components::testing::FrameHarness f;
  ReadingEditContext edit{qelt2::signal::Signal<std::uint64_t>(0), f.auth.api, small_data(), models::DataKind::Daily,
                          std::nullopt, f.app.notice};
  auto data = small_data();
  qelt2::widgets::table::TableView column(readings_table_columns(data, i18n::Language::En), qelt2::widgets::table::static_rows(readings_table_rows(*data, i18n::Language::En)));
  f.h.mount(column);
  f.h.frame();
  f.h.frame();
  f.h.frame();
  std::cout << f.h.dump() << std::endl;
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
