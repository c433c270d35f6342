#pragma once

#include <span>

#include "orvel_nuv/i18n/text_table.h"

namespace orvel_nuv::i18n {

// The interface texts of each language, keyed by dotted text keys.
std::span<const TextEntry> russian_texts();
std::span<const TextEntry> kazakh_texts();
std::span<const TextEntry> english_texts();

}  // namespace orvel_nuv::i18n
