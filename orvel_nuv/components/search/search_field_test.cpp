/*
 * Drives the search field through a widget harness with a manual clock, from typed characters to
 * the configuration file on disk. The fixture mounts the field over settings of its own, and the
 * tests check the signal, the in-memory settings and the saved file in turn. Time moves only in
 * wait(), so the delay before a write can be tested to the millisecond. The file itself must be
 * awaited with flush() before it is read.
 */
#include "orvel_nuv/components/search/search_field.h"
#include "orvel_nuv/components/search/search_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "orvel_nuv/config/config.h"
#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/style/builtin_sheet.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/core/utf8.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace orvel_nuv::components::search {
namespace {

using namespace std::chrono_literals;
using qelt2::widget::InputEvent;
using qelt2::widgets::text_edit::TextFieldElement;

constexpr std::string_view CONFIG_LOG = "orvel_nuv::config";

// The field as the header mounts it, over a configuration file of its own.
struct SearchFixture {
  explicit SearchFixture(std::filesystem::path config_path, std::string query = {})
      : keys(config_path.parent_path() / "token.key"),
        settings(std::make_shared<config::SharedSettings>(config::Settings{}, config::ConfigFile{config_path, &keys})),
        search_query(std::move(query)) {
    // The manual clock replaces the default runtime clock, so no write falls due until a test
    // advances it.
    h.mount(search_field(settings, language, search_query, clock));
    h.frame();
  }
  // The store's writer uses the key store, which ends with the fixture.
  ~SearchFixture() { settings->flush(std::chrono::seconds(30)); }

  TextFieldElement& field() { return h.element<TextFieldElement>("TextField"); }
  // Types each character as the window delivers it, with a frame after each, as the loop runs.
  void type(std::string_view text) {
    // Focus is set in the tree and also announced to the field, since the characters below go to
    // whichever element holds the focus.
    const auto id = h.find("TextField").value();
    h.tree.input().focused = id;
    h.tree.deliver_event(id, {InputEvent::FocusGained{}});
    // The loop has no step of its own: decode_at moves the position past a whole character, so the
    // two-byte "к" arrives as one event.
    for (std::size_t at = 0; at < text.size();) {
      // The focused element is looked up again for each character, because the frame before it may
      // have rebuilt the field.
      h.tree.deliver_event(h.tree.input().focused.value(), {InputEvent::CharInput{qelt2::utf8::decode_at(text, at)}});
      h.frame();
    }
  }
  void wait(std::chrono::milliseconds span) {
    // Advancing the clock fires the due timers, but these only queue the write for the UI thread.
    // Draining the queue then runs it.
    clock.advance(span);
    qelt2::async_runtime::drain_ui_tasks();
  }

  std::string sheet = style::builtin_stylesheet();
  qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {260, 48}}};
  qelt2::async_runtime::ManualClock clock;
  // Declared before the settings, which are built with a pointer to it, and therefore destroyed
  // after them.
  config::FileKeyStore keys;
  std::shared_ptr<config::SharedSettings> settings;
  qelt2::signal::Signal<i18n::Language> language{i18n::Language::Ru};
  qelt2::signal::Signal<std::string> search_query;
};

std::filesystem::path fresh_dir(const std::string& name) {
  auto dir = std::filesystem::path(::testing::TempDir()) / ("search-" + name);
  // Leftovers of an earlier run are removed, so a file found later was written by this test.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(SearchField, AnEmptySearchShowsThePlaceholderOfTheCurrentLanguage) {
  SearchFixture f(fresh_dir("placeholder") / "config.json");
  const std::string russian(i18n::translate("search.placeholder", i18n::Language::Ru));
  EXPECT_NE(f.h.dump().find(russian), std::string::npos) << f.h.dump();
  f.language.set(i18n::Language::En);
  f.h.frame();
  EXPECT_NE(f.h.dump().find(std::string(i18n::translate("search.placeholder", i18n::Language::En))),
            std::string::npos);
  // The Russian text must be gone as well, which shows that the placeholder was replaced and not
  // added to.
  EXPECT_EQ(f.h.dump().find(russian), std::string::npos);
}

TEST(SearchField, ShowsTheStoredSearchAndTextSetElsewhere) {
  SearchFixture f(fresh_dir("stored") / "config.json", "счётчик 12");
  EXPECT_EQ(f.field().text(), "счётчик 12");
  f.search_query.set("ТЭЦ");
  f.h.frame();
  EXPECT_EQ(f.field().text(), "ТЭЦ");
}

TEST(SearchField, TypingSetsTheSearchAtOnceAndWritesTheFileOnceTypingPauses) {
  const auto path = fresh_dir("typing") / "config.json";
  SearchFixture f(path);
  qelt2::testing::LogCapture log(CONFIG_LOG);
  f.type("кв 5");
  // The field rebuilt after every character and kept the caret at the end.
  EXPECT_EQ(f.field().text(), "кв 5");
  // The caret counts bytes, not characters: "кв 5" is 2 + 2 + 1 + 1 = 6.
  EXPECT_EQ(f.field().caret(), std::string("кв 5").size());
  EXPECT_EQ(f.search_query.get_untracked(), "кв 5");
  EXPECT_EQ(f.settings->snapshot().ui_state.search_query, "кв 5");

  // The clock stood still while typing, so the timers of all four characters fall due together at
  // 300 ms. At 299 ms none has fired; at 300 ms only the last one still matches the latest change
  // and writes.
  f.wait(SEARCH_SAVE_DELAY - 1ms);
  EXPECT_FALSE(std::filesystem::exists(path));
  f.wait(1ms);
  ASSERT_TRUE(f.settings->flush(30s));
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(config::load(config::ConfigFile{path, &f.keys}).ui_state.search_query, "кв 5");
  EXPECT_EQ(log.count("Настройки сохранены"), 1u);

  // Clearing the field stores the empty text.
  for (int i = 0; i < 4; ++i) {
    f.h.tree.deliver_event(f.h.tree.input().focused.value(), {InputEvent::KeyDown{qelt2::widget::KeyCode::Backspace}});
    f.h.frame();
  }
  EXPECT_EQ(f.search_query.get_untracked(), "");
  f.wait(SEARCH_SAVE_DELAY);
  ASSERT_TRUE(f.settings->flush(30s));
  EXPECT_EQ(config::load(config::ConfigFile{path, &f.keys}).ui_state.search_query, "");
  EXPECT_EQ(log.count("Настройки сохранены"), 2u);
}

TEST(SearchField, AFileThatCannotBeWrittenKeepsTheSearchAndWarnsOncePerPause) {
  const auto dir = fresh_dir("unwritable");
  // A regular file stands where the configuration's folder would have to be, so the save cannot
  // succeed.
  std::ofstream(dir / "not-a-folder") << "x";
  SearchFixture f(dir / "not-a-folder" / "config.json");
  qelt2::testing::LogCapture log(CONFIG_LOG);
  f.type("abc");
  f.wait(SEARCH_SAVE_DELAY);
  EXPECT_FALSE(f.settings->flush(30s));
  // The failed write does not roll back the text, neither in the signal nor in the settings held
  // in memory.
  EXPECT_EQ(f.search_query.get_untracked(), "abc");
  EXPECT_EQ(f.settings->snapshot().ui_state.search_query, "abc");
  std::size_t warnings = 0;
  for (const auto& line : log.messages()) warnings += line.starts_with("Ошибка сохранения настроек: ");
  EXPECT_EQ(warnings, 1u);
}

TEST(SearchField, LooksLikeTheHeadersRoundedField) {
  SearchFixture f(fresh_dir("look") / "config.json", "Гамбург");
  auto image = qelt2::widgets::testing::render_frame(f.h);
  if (!image) GTEST_SKIP() << "no EGL display";
  qelt2::widgets::testing::write_png_if_asked(*image, "search_field");
  // The field is 220 × 32 at the top left in the light surface colour of the dark palette;
  // outside it the clear colour stays.
  const auto inside = qelt2::widgets::testing::pixel_at(*image, 150, 16);
  const auto outside = qelt2::widgets::testing::pixel_at(*image, 240, 40);
  EXPECT_NE(inside, outside);
  EXPECT_EQ(outside, (std::array<int, 4>{255, 255, 255, 255}));
}

}  // namespace
}  // namespace orvel_nuv::components::search
