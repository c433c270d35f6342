/*
 * Turns listed devices into cards and lays them out in a virtual grid that asks for a card by its
 * index. device_cards hands the listed devices to the grid's item builder, which calls device_card
 * for a row; that fetches the texts in the list's language and stacks a header, five icon lines
 * and a row of reading badges in one column. The looks come from style classes, with only a few
 * sizes and gaps set here.
 */
#include "orvel_nuv/pages/devices/list/device_card.h"

#include <string>
#include <string_view>
#include <utility>

#include "orvel_nuv/context/navigation.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/card.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/gesture_detector.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::devices {
using components::device_looks::device_card_texts;
using components::device_looks::device_reading_badges;
using components::device_looks::DeviceCardTexts;
using components::device_looks::ReadingBadge;
using components::device_looks::resource_look;
using components::device_looks::ResourceLook;

namespace {

namespace w = qelt2::widgets;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Row;

// n columns take n * 300 + (n - 1) * 20 px. In the 1160 px that a 1208 px page leaves inside its
// insets, three take 940 and a fourth would need 1260.
constexpr float CARD_WIDTH = 300;
// The grid is given this height up front, so whatever a card holds has to fit in it. The column's
// seven children already spend six gaps of 8, 48 px, before any text.
constexpr float CARD_HEIGHT = 230;
constexpr float CARD_GAP = 20;

Row card_header(const models::Device& device) {
  const ResourceLook& look = resource_look(device.resource_type);
  auto icon =
      w::styled(w::visual::Icon(std::string(look.glyph))).class_("device-card-resource-icon").class_(look.colour_class);
  // A name longer than the card ends with "…" on its one line.
  return Row(std::move(icon),
             w::styled(w::basic::Text(device.name).with_max_lines(1)).class_("device-card-name").class_("grow"))
      .with_gap(8)
      .with_cross_align(CrossAlign::Center);
}

// text_class reaches the label only, so the status line can differ from the others while the icons
// look the same in every line.
Row info_row(std::string_view glyph, std::string text, std::string_view text_class) {
  auto icon =
      w::styled(w::visual::Icon(std::string(glyph))).class_("t-secondary").style("icon-size", StyleValue::Length{16});
  auto label = w::styled(w::basic::Text(std::move(text))).class_(text_class).style("font-size", StyleValue::Length{12});
  return Row(std::move(icon), std::move(label)).with_gap(6).with_cross_align(CrossAlign::Center);
}

// A device without badges gives an empty row, which still takes its place as the last child of the
// card's column.
w::Styled<Row> reading_indicators(const models::Device& device, const models::ReadingStatusIndex& statuses) {
  Row row;
  for (const ReadingBadge& badge : device_reading_badges(device.id, statuses)) row.child(reading_badge(badge));
  return w::styled(std::move(row).with_gap(4)).class_("reading-indicators");
}

}  // namespace

// The state class goes on the outer box, while the icon and the text have the same classes in
// every badge; a state's look therefore hangs on the box.
w::WidgetPtr reading_badge(const ReadingBadge& badge) {
  auto icon = w::styled(w::visual::Icon(std::string(badge.glyph))).class_("badge-reading-icon");
  auto text = w::styled(w::basic::Text(badge.text)).class_("badge-reading-text");
  auto content = Row(std::move(icon), std::move(text)).with_gap(4).with_cross_align(CrossAlign::Center);
  return w::share_widget(w::styled(w::containers::DecoratedBox(std::move(content))).class_(badge.state_class));
}

w::WidgetPtr device_card(const context::AppCtx& app, const ListedDevices& listed, std::size_t row) {
  const models::Device& device = listed.at(row);
  // These texts belong to this call, so each string is moved into its line below and must not be
  // read again afterwards.
  DeviceCardTexts texts = device_card_texts(device, listed.lang);
  auto content = Column(card_header(device))
                     .child(info_row("\uE1B1", std::move(texts.resource), "device-card-info"))
                     .child(info_row("\uEA67", std::move(texts.number), "device-card-info"))
                     .child(info_row("\uE1B3", std::move(texts.address), "device-card-info"))
                     .child(info_row("\uE894", std::move(texts.ip), "device-card-info"))
                     .child(info_row("\uE88E", std::move(texts.status), "device-card-status"))
                     .child(reading_indicators(device, *listed.statuses))
                     .with_gap(8);
  auto card = w::styled(w::containers::Card(std::move(content))).class_("device-card");
  // The handler runs long after this call, so it keeps copies of the context and the id instead of
  // a reference to the device in `listed`.
  return w::share_widget(w::scroll::GestureDetector(std::move(card)).with_on_click(w::Callback<>([app, id = device.id] {
    context::open_device(app, id);
  })));
}

w::scroll::VirtualFlex device_cards(const context::AppCtx& app, ListedDevices listed) {
  // Counted first, because the next statement moves `listed` into the builder.
  const std::size_t count = listed.count();
  // The builder owns the listed devices, so rows that scroll into sight later can still be built
  // from them.
  auto builder = w::scroll::item_builder(
      [app, listed = std::move(listed)](std::uint64_t row) { return device_card(app, listed, row); });
  return w::scroll::VirtualFlex(count, CARD_HEIGHT, std::move(builder)).with_item_width(CARD_WIDTH).with_gap(CARD_GAP);
}

}  // namespace orvel_nuv::pages::devices
