#include "qelt2/widgets/popup/shown_rows.h"

#include "qelt2/widgets/list/item_band.h"
#include "qelt2/widgets/popup/placement.h"

namespace qelt2::widgets::popup {

ShownRows shown_rows(const Rect& list, float scroll, std::size_t count) {
  const list::ItemBand band = list::visible_band(scroll, list.height, ROW_HEIGHT, count);
  return {.first = static_cast<std::size_t>(band.first), .rects = list::band_rects(list, scroll, ROW_HEIGHT, band)};
}

}  // namespace qelt2::widgets::popup
