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

namespace w = qelt2::widgets;
template <class T>
using Signal = qelt2::signal::Signal<T>;

using Box = w::Styled<w::containers::DecoratedBox>;

// A card whose header tap shows or hides its rows.
Box detail_card(std::string title, std::vector<w::WidgetPtr> rows, Signal<bool> expanded);
w::containers::Row detail_section_header(std::string title, bool expanded);

// The 160 px label box that starts every row, at most 45 % of a narrow row.
Box field_label_box(std::string label);
// A box that takes the row's remaining width.
Box grow_box(w::WidgetPtr child);

w::containers::Row field_value_row(std::string label, std::string text);
w::containers::Row field_text_row(std::string label, Signal<std::string> text, std::string placeholder, bool editing);
w::containers::Row field_select_row(std::string label, Signal<std::string> code,
                                    std::vector<w::input::DropdownItem> options);
w::containers::Row field_toggle_row(std::string label, Signal<bool> flag);

}  // namespace orvel_nuv::pages::devices
