#pragma once

// The building blocks of the device detail view: its collapsible cards and its field rows.

#include <string>
#include <vector>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/dropdown_item.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::devices {

using Box = qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox>;

// A card whose header tap shows or hides its rows.
Box detail_card(std::string title, std::vector<qelt2::widgets::WidgetPtr> rows, qelt2::signal::Signal<bool> expanded);
qelt2::widgets::containers::Row detail_section_header(std::string title, bool expanded);

// The 160 px label box that starts every row.
Box field_label_box(std::string label);
// A box that takes the row's remaining width.
Box grow_box(qelt2::widgets::WidgetPtr child);

qelt2::widgets::containers::Row field_value_row(std::string label, std::string text);
qelt2::widgets::containers::Row field_text_row(std::string label, qelt2::signal::Signal<std::string> text, std::string placeholder, bool editing);
qelt2::widgets::containers::Row field_select_row(std::string label, qelt2::signal::Signal<std::string> code,
                                    std::vector<qelt2::widgets::input::DropdownItem> options);
qelt2::widgets::containers::Row field_toggle_row(std::string label, qelt2::signal::Signal<bool> flag);

}  // namespace orvel_nuv::pages::devices
