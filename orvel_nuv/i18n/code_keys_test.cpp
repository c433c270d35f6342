/*
 * Walks the program's sources, collects string literals that look like translation keys and
 * requires each to be present in the Russian, Kazakh and English tables. A literal counts as a key
 * when its first segment is also the first segment of some Russian key, so a wholly new group is
 * noticed only once the Russian table has it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "orvel_nuv/i18n/texts.h"

namespace orvel_nuv::i18n {
namespace {

namespace fs = std::filesystem;

// The first segments of the tables' keys: a dotted literal starting with one of them is a key.
std::set<std::string> key_groups() {
  std::set<std::string> groups;
  // "page.dashboard" gives "page"; a key without a dot gives itself whole.
  for (const TextEntry& entry : russian_texts()) groups.insert(std::string(entry.key.substr(0, entry.key.find('.'))));
  return groups;
}

bool is_file_name(const std::string& literal) {
  static const std::set<std::string> extensions{"csv", "json", "pdf", "png", "svg", "xlsx", "zss"};
  // Keeps a literal such as "readings.csv" from being taken for a key of the group "readings".
  return extensions.contains(literal.substr(literal.rfind('.') + 1));
}

bool is_program_code(const fs::path& path) {
  const std::string name = path.filename().string();
  const std::string folder = path.parent_path().filename().string();
  if (name.ends_with("_test.cpp") || folder == "testing") return false;
  return (path.extension() == ".cpp" || path.extension() == ".h") && !name.starts_with("texts_");
}

std::string read_all(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every literal key of the program's code, with the file that names it.
std::vector<std::pair<std::string, std::string>> keys_in_code() {
  const std::set<std::string> groups = key_groups();
  // Matches a whole quoted literal of two or three lower-case segments. "page.dashboard" is
  // captured as "page" and ".dashboard"; a key put together at run time is not seen.
  const std::regex literal(R"re("([a-z][a-z0-9_]*)((\.[a-z0-9_]+){1,2})")re");
  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& entry : fs::recursive_directory_iterator(ORVEL_NUV_SOURCE_DIR)) {
    if (!entry.is_regular_file() || !is_program_code(entry.path())) continue;
    const std::string text = read_all(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
      const std::string key = (*it)[1].str() + (*it)[2].str();
      if (groups.contains((*it)[1].str()) && !is_file_name(key))
        keys.emplace_back(key, entry.path().filename().string());
    }
  }
  return keys;
}

TEST(TranslationTable, EveryKeyTheCodeNamesHasATextInEveryLanguage) {
  const auto keys = keys_in_code();
  // Without this a wrong source directory or a broken pattern could find nothing, and the loops
  // below would pass unrun.
  ASSERT_GT(keys.size(), 500u) << "the walk should see the program's keys";
  for (auto table : {russian_texts(), kazakh_texts(), english_texts()}) {
    // The binary search relies on each table being sorted by key; in an unsorted one a present key
    // may be reported as absent.
    for (const auto& [key, file] : keys)
      EXPECT_TRUE(std::ranges::binary_search(table, std::string_view(key), {}, &TextEntry::key)) << key << " in " << file;
  }
}

}  // namespace
}  // namespace orvel_nuv::i18n
