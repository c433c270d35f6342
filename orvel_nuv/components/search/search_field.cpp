/*
 * Builds a text field that shows the search signal: typing calls the change handler, which sets
 * the signal, and that reruns the builder with the new text.
 */
#include "orvel_nuv/components/search/search_field.h"

#include "orvel_nuv/components/search/search_text.h"
#include "orvel_nuv/i18n/translate.h"
#include "qelt2/widgets/text_edit/text_field.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::components::search {

qelt2::widgets::containers::Reactive search_field(std::shared_ptr<config::SharedSettings> settings,
                                                  qelt2::signal::Signal<i18n::Language> language,
                                                  qelt2::signal::Signal<std::string> search_query,
                                                  qelt2::async_runtime::Clock& clock) {
  // Made outside the builder, because the handler counts changes to drop superseded writes. A new
  // handler per rebuild would start its own count, and each typed character would reach the file.
  auto on_change = set_search_text(std::move(settings), search_query, clock);
  return qelt2::widgets::containers::Reactive::of([=] {
    const i18n::Language lang = language.get();
    return qelt2::widgets::text_edit::TextField(search_query.get())
        .class_("search-field")
        .with_placeholder(std::string(i18n::translate("search.placeholder", lang)))
        .with_icon(std::string(qelt2::widgets::visual::icons::SEARCH))
        .with_on_change(on_change);
  });
}

}  // namespace orvel_nuv::components::search
