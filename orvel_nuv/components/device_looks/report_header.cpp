/*
 * Builds the header column of a printed page from the strings of device_report_texts and labels
 * translated into the given language. The title line, subtitle, divider and the contract and
 * device pair are added for every device; consumer, address and scheme follow only when they have
 * text. Each labelled pair comes from report_meta_row, which puts its label through
 * report_label_text.
 */
#include "orvel_nuv/components/device_looks/report_header.h"

#include <utility>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/components/device_looks/report_header_texts.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/divider.h"

namespace orvel_nuv::components::device_looks {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::Row;

namespace {

w::Styled<w::basic::Text> classed_text(std::string text, std::string_view class_name) {
  return w::styled(w::basic::Text(std::move(text))).class_(class_name);
}

// Without a child this is an empty box, used as the filler between the contract and device pairs;
// the title is wrapped in the same class.
w::Styled<w::containers::DecoratedBox> grow(w::WidgetPtr child = nullptr) {
  return w::styled(w::containers::DecoratedBox().child(std::move(child))).class_("grow");
}

}  // namespace

std::string report_label_text(std::string_view label) {
  if (label.ends_with(':')) return std::string(label);
  return std::string(label) + ":";
}

Row report_meta_row(std::string_view label, std::string value) {
  return Row(classed_text(report_label_text(label), "report-meta-label"), classed_text(std::move(value), "report-meta-value"))
      .with_gap(8);
}

Column device_report_header(const models::Device& device, const models::Facility* facility, const ReportPeriod& period,
                            i18n::Language lang) {
  auto tr = [lang](std::string_view key) { return i18n::translate(key, lang); };
  // Not const, because the strings are moved out below. Each field is tested for text before its
  // own move and not read afterwards.
  DeviceReportTexts texts = device_report_texts(device, facility);
  Column header = Column().with_gap(2).class_("report-paper");
  // The month text takes no language, so it stays Russian beside a title translated into English.
  header.child(Row(classed_text("Orvel Nuv", "report-program-name"),
                   grow(w::share_widget(classed_text(std::string(tr("report.title")), "report-title"))),
                   classed_text(report_month_text(period.month, period.year), "report-program-name"))
                   .with_gap(12));
  header.child(classed_text(std::string(tr(report_subtitle_key(period.kind))), "report-subtitle"));
  header.child(w::styled(w::visual::Divider()).class_("report-divider"));
  // These two need no test for empty text: the contract falls back to a dash and the device line
  // has its "№" even without a serial number.
  header.child(Row()
                   .child(report_meta_row(tr("report.contract"), std::move(texts.contract)))
                   .child(grow())
                   .child(report_meta_row(tr("report.device"), std::move(texts.device_line)))
                   .with_gap(16));
  if (!texts.consumer.empty()) header.child(report_meta_row(tr("report.consumer"), std::move(texts.consumer)));
  if (!texts.address.empty()) header.child(report_meta_row(tr("report.address"), std::move(texts.address)));
  if (!texts.scheme.empty()) header.child(report_meta_row(tr("report.scheme"), std::move(texts.scheme)));
  return header;
}

}  // namespace orvel_nuv::components::device_looks
