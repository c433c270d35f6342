#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/geometry.h"
#include "qelt2/core/node_id.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/zss/stylesheet.h"

namespace qelt2::devtools {

// The selected element's facts and the sheet's rules that match it, in sheet order.
void paint_styles_panel(render::display_list::DisplayList& list, const Rect& content,
                        const widget::tree::WidgetTree& tree, const zss::StyleSheet& sheet,
                        std::optional<NodeId> selected, float scroll);

// Breaks a rule header into lines of at most `per_line` characters, after the last comma or
// space that fits.
std::vector<std::string> wrap_header(std::string_view header, std::size_t per_line);

// "LAYOUT | PAINT", or "clean".
std::string dirty_text(const widget::Element& element);

}  // namespace qelt2::devtools
