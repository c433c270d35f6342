#pragma once

#include <cstdint>
#include <string_view>

namespace orvel_nuv::i18n {

// The UI languages; Russian is the default.
enum class Language : std::uint8_t { Ru = 0, Kz = 1, En = 2 };

// "kz"/"KZ" and "en"/"EN" exactly; every other text is Russian.
Language language_from_setting(std::string_view text);

// The code written into the configuration after a change: "RU", "KZ" or "EN".
std::string_view language_code(Language lang);

}  // namespace orvel_nuv::i18n
