#include "orvel_nuv/pages/readings/a4_preview.h"

#include "orvel_nuv/reports/a4_pages.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/scroll/page.h"

namespace orvel_nuv::pages::readings {

namespace w = qelt2::widgets;
using w::containers::Column;

Column readings_a4_view(const ReadingsBody& body) {
  const std::shared_ptr<const ReadingsData> data = body.readings_data.get();
  if (!data) return Column().child(w::basic::Text("\u2026"));
  const i18n::Language lang = body.language.get();
  const reports::A4Sheets sheets = a4_sheets_of(body.state, body.devices, body.facilities, data, lang);
  return Column().child(w::scroll::Page(w::containers::Padding(20, reports::a4_print_pages(sheets))));
}

}  // namespace orvel_nuv::pages::readings
