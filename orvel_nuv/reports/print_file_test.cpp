/*
 * Runs the print folder and file functions on real directories, each test in a Scratch folder of
 * its own. The tests cover names, modes and contents of new files, refusal of unsuitable folders,
 * a failed write and the removal by age. Folders are passed in explicitly, so the user's own print
 * folder is not touched.
 */
#include "orvel_nuv/reports/print_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace orvel_nuv::reports {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed afterwards.
struct Scratch {
  // Process id and test name keep tests that run at the same time apart. The destructor also runs
  // when an ASSERT leaves the test early.
  fs::path dir = fs::temp_directory_path() / ("orvel-print-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Scratch() { fs::create_directories(dir); }
  ~Scratch() { fs::remove_all(dir); }
};

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

mode_t mode_of(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  // Keeps the permission bits and drops the file type, so the result compares directly with 0700
  // or 0600.
  return info.st_mode & 07777;
}

TEST(PrintFile, EachPrintIsANewFileOnlyTheUserCanReadInAPrivateFolder) {
  Scratch s;
  const auto folder = print_folder(s.dir);
  ASSERT_TRUE(folder.has_value()) << folder.error();
  EXPECT_EQ(mode_of(*folder), 0700u);
  const auto first = write_temp_pdf("%PDF-1.5 first", *folder);
  const auto second = write_temp_pdf("%PDF-1.5 second", *folder);
  ASSERT_TRUE(first && second);
  // The names must differ although both files come from the same folder and pattern.
  EXPECT_NE(*first, *second);
  for (const auto& [path, bytes] : {std::pair{*first, "%PDF-1.5 first"}, std::pair{*second, "%PDF-1.5 second"}}) {
    EXPECT_EQ(path.parent_path(), *folder);
    EXPECT_TRUE(std::regex_match(path.filename().string(), std::regex("orvel-readings-[A-Za-z0-9]{6}\\.pdf")));
    EXPECT_EQ(mode_of(path), 0600u);
    EXPECT_EQ(read(path), bytes);
  }
  // Asked again, the same folder serves.
  EXPECT_EQ(print_folder(s.dir).value(), *folder);
}

TEST(PrintFile, AFolderOthersCanEnterOrALinkInItsPlaceIsRefused) {
  Scratch s;
  // Has to be the same name that print_folder builds, or the prepared folder would be ignored and
  // a new one made beside it.
  const fs::path folder = s.dir / ("orvel-nuv-prints-" + std::to_string(::geteuid()));
  const std::vector<std::pair<const char*, std::function<void()>>> cases{
      {"readable by others", [&] { fs::create_directory(folder), fs::permissions(folder, fs::perms(0755)); }},
      {"a link", [&] {
         fs::create_directory(s.dir / "elsewhere");
         // The target has the right owner and mode, so only the link itself can be the reason for
         // the refusal.
         fs::permissions(s.dir / "elsewhere", fs::perms(0700));
         fs::create_directory_symlink(s.dir / "elsewhere", folder);
       }},
  };
  for (const auto& [name, make] : cases) {
    // Clears what the previous case made; for a link this removes the link and not its target.
    fs::remove_all(folder);
    make();
    const auto refused = print_folder(s.dir);
    ASSERT_FALSE(refused.has_value()) << name;
    EXPECT_NE(refused.error().find("not a private folder"), std::string::npos) << refused.error();
  }
}

TEST(PrintFile, AFileThatCannotBeMadeLeavesNothingBehind) {
  Scratch s;
  const auto missing = write_temp_pdf("%PDF", s.dir / "missing");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().find("No such file or directory"), std::string::npos) << missing.error();
  // The missing folder must not have been created on the way either.
  EXPECT_TRUE(fs::is_empty(s.dir));
}

TEST(PrintFile, PrintsOlderThanADayAreRemovedAndNothingElse) {
  Scratch s;
  const auto now = fs::file_time_type::clock::now();
  // Each file tests one condition: an hour past the 24 is removed, an hour short is kept, and a
  // wrong prefix or a wrong suffix keeps a file of 48 hours.
  const std::vector<std::tuple<const char*, std::chrono::hours, bool>> files{
      {"orvel-readings-aaaaaa.pdf", std::chrono::hours(25), false},
      {"orvel-readings-bbbbbb.pdf", std::chrono::hours(23), true},
      {"notes.pdf", std::chrono::hours(48), true},
      {"orvel-readings-cccccc.txt", std::chrono::hours(48), true},
  };
  for (const auto& [name, age, kept] : files) {
    std::ofstream(s.dir / name) << "x";
    fs::last_write_time(s.dir / name, now - age);
  }
  // Takes the same instant the ages were counted from, so the time the test needs does not shift
  // them.
  remove_stale_prints(s.dir, now);
  for (const auto& [name, age, kept] : files) EXPECT_EQ(fs::exists(s.dir / name), kept) << name;
}

}  // namespace
}  // namespace orvel_nuv::reports
