/*
 * Mounts the header in a frame harness, runs a frame and checks what was drawn: the passport rows
 * in two languages, and the space between the program name and the title. The expected strings are
 * the drawn ones, so the program name and month appear in capitals. The colon rule is checked on
 * report_label_text directly.
 */
#include "orvel_nuv/components/device_looks/report_header.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/models/testing/device_fixture.h"
#include "qelt2/widgets/label_width.h"

namespace orvel_nuv::components::device_looks {
namespace {

TEST(DeviceReportHeader, EachLabelEndsInOneColon) {
  EXPECT_EQ(report_label_text("Адрес:"), "Адрес:");
  EXPECT_EQ(report_label_text("Адрес"), "Адрес:");
  EXPECT_EQ(report_label_text(""), ":");
}

TEST(DeviceReportHeader, PrintsThePassportRowsThatHaveTextInAnyLanguage) {
  // With no facility passed below, consumer and address must come from this metadata. It has no
  // house number and no connection scheme.
  auto device = models::testing::client_device("d", "h", R"({"consumer":"ТОО Жылу","city":"Астана","street":"Абая"})");
  device.device_type = models::DeviceType{models::DeviceType::Model::Tv7, {}};
  for (const i18n::Language lang : {i18n::Language::Ru, i18n::Language::En}) {
    components::testing::FrameHarness f;
    // Month 13 is clamped to 12, so December is expected, in Russian for both languages.
    const auto header = device_report_header(device, nullptr, {models::DataKind::Hourly, 2026, 13}, lang);
    f.h.mount(header);
    f.h.frame();
    const std::string dump = f.h.dump();
    // The program-name class prints in capitals.
    EXPECT_TRUE(f.shows_text("ДЕКАБРЬ 2026")) << dump;
    EXPECT_TRUE(f.shows_text(i18n::translate("report.hourly_subtitle", lang)));
    EXPECT_TRUE(f.shows_text(report_label_text(i18n::translate("report.address", lang))));
    EXPECT_TRUE(f.shows_text("Астана Абая"));
    EXPECT_TRUE(f.shows_text("ТОО Жылу"));
    // No serial number: the device line still names one, as a dash.
    EXPECT_TRUE(f.shows_text("ТВ7 № —"));
    // A doubled colon would mean that a label which already had one was given another.
    EXPECT_EQ(dump.find("::"), std::string::npos) << dump;
    // An empty text must take its label away too, not leave a label with nothing after it.
    EXPECT_FALSE(f.shows_text(report_label_text(i18n::translate("report.scheme", lang))));
  }
}

TEST(DeviceReportHeader, TheProgramNameKeepsClearOfTheTitle) {
  const auto device = models::testing::client_device("d", "h", "{}");
  components::testing::FrameHarness f;
  const auto header = device_report_header(device, nullptr, {models::DataKind::Daily, 2026, 3}, i18n::Language::Ru);
  f.h.mount(header);
  f.h.frame();
  // The drawn boxes of the two texts, the name in capitals.
  auto text_box = [&](std::string_view text) {
    // Returns the box of the first text command that matches exactly. A missing text records a
    // failure and yields an empty box, so the test still runs to its end.
    for (const auto& command : f.h.list.commands())
      if (const auto* t = std::get_if<qelt2::render::display_list::DrawCommand::Text>(&command.kind); t && t->text.view() == text)
        return t->box;
    ADD_FAILURE() << text << " not drawn";
    return qelt2::Rect{};
  };
  const qelt2::Rect name = text_box("ORVEL NUV");
  const qelt2::Rect title = text_box(i18n::translate("report.title", i18n::Language::Ru));
  // Nine capitals at 10 px, half a pixel apart, and a gap.
  const float drawn = qelt2::widgets::label_width(f.h.tree.services().text_measurer, "ORVEL NUV", {.size = 10}, 0) + 8 * 0.5f;
  EXPECT_GE(title.x, name.x + drawn + 8) << drawn << "\n" << f.h.dump();
}

}  // namespace
}  // namespace orvel_nuv::components::device_looks
