/*
 * Chooses the table of the requested language and leaves the search and the fallback to `look_up`.
 */
#include "orvel_nuv/i18n/translate.h"

#include "orvel_nuv/i18n/texts.h"

namespace orvel_nuv::i18n {

std::string_view translate(std::string_view key, Language lang) {
  return look_up(LanguageTables{russian_texts(), kazakh_texts(), english_texts()}.of(lang), key);
}

}  // namespace orvel_nuv::i18n
