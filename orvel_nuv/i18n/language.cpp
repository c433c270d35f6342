/*
 * Maps setting text to a language and a language to its capital code; Russian is the result
 * wherever neither of the others matches.
 */
#include "orvel_nuv/i18n/language.h"

namespace orvel_nuv::i18n {

Language language_from_setting(std::string_view text) {
  if (text == "kz" || text == "KZ") return Language::Kz;
  if (text == "en" || text == "EN") return Language::En;
  return Language::Ru;
}

std::string_view language_code(Language lang) {
  switch (lang) {
    case Language::Kz: return "KZ";
    case Language::En: return "EN";
    case Language::Ru: break;
  }
  return "RU";
}

}  // namespace orvel_nuv::i18n
