/*
 * Turns the loaded readings into A4 sheets and puts them, padded, on one scrolling page.
 */
#include "orvel_nuv/pages/readings/a4_preview.h"

#include "orvel_nuv/reports/a4_pages.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/scroll/page.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::readings {

namespace w = qelt2::widgets;
using w::containers::Column;

Column readings_a4_view(const ReadingsBody& body) {
  // Held for the whole call, so the table stays alive while the sheets are made from it.
  const std::shared_ptr<const ReadingsData> data = body.readings_data.get();
  // Returns before the language is read, so until the table arrives this view is subscribed to the
  // table alone.
  if (!data) return Column().child(w::basic::Text("\u2026"));
  const i18n::Language lang = body.language.get();
  const reports::A4Sheets sheets = a4_sheets_of(body.state, body.devices, body.facilities, data, lang);
  // The sheets scroll within the window's height, as the page's own A4 view does.
  return Column().child(
      w::styled(w::scroll::Page(w::containers::Padding(20, reports::a4_print_pages(sheets)))).class_("grow"));
}

}  // namespace orvel_nuv::pages::readings
