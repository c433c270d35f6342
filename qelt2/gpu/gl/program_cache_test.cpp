/*
 * Links small programs with a cache at hand and checks which can be loaded back: the same sources,
 * also through a second cache on the same directory, but not other sources or damaged files. Each
 * test has a temporary directory of its own and so starts with nothing kept. Since files are
 * written in the background, a load that should succeed after a link is waited for.
 */
#include "qelt2/gpu/gl/program_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/gpu/gl/gl_objects.h"
#include "qelt2/gpu/testing/draw_harness.h"
#include "qelt2/testing/wait_until.h"

namespace qelt2::gpu::gl {
namespace {

const std::string VERTEX = "#version 330 core\nvoid main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";
const std::string RED = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0, 0.0, 0.0, 1.0); }\n";
const std::string GREEN = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(0.0, 1.0, 0.0, 1.0); }\n";

bool loads(const ProgramCache& cache, const std::string& fragment) {
  const GLuint program = glCreateProgram();
  const bool loaded = cache.load(program, ProgramCache::sources_of(VERTEX, fragment));
  glDeleteProgram(program);
  return loaded;
}

// The binary is written off the calling thread, so it is there a moment after the link.
bool comes_to_load(const ProgramCache& cache, const std::string& fragment) {
  return qelt2::testing::wait_until([&] { return loads(cache, fragment); });
}

TEST(ProgramCache, AProgramLinkedOnceLoadsFromItsBinaryAndOnlyForItsOwnSources) {
  QELT_REQUIRE_GL(h);
  if (h->device->es()) GTEST_SKIP() << "the sources are desktop GLSL";
  qelt2::testing::TempDir dir;
  const ProgramCache cache(dir / "programs");
  EXPECT_FALSE(loads(cache, RED));
  EXPECT_TRUE(cache.lacks(ProgramCache::sources_of(VERTEX, RED)));
  // The program itself is not needed, only the file that linking it leaves behind.
  glDeleteProgram(linked_program(VERTEX, RED, "Red", &cache));
  EXPECT_TRUE(comes_to_load(cache, RED));
  EXPECT_FALSE(cache.lacks(ProgramCache::sources_of(VERTEX, RED)));
  // GREEN shares its vertex stage with RED, so the fragment text alone must tell them apart.
  EXPECT_FALSE(loads(cache, GREEN));
  EXPECT_TRUE(cache.lacks(ProgramCache::sources_of(VERTEX, GREEN)));
  // A second run with the same directory finds it too.
  EXPECT_TRUE(loads(ProgramCache(dir / "programs"), RED));
}

TEST(ProgramCache, ABrokenFileIsRefusedAndReplacedByTheNextLink) {
  QELT_REQUIRE_GL(h);
  if (h->device->es()) GTEST_SKIP() << "the sources are desktop GLSL";
  qelt2::testing::TempDir dir;
  const ProgramCache cache(dir.path());
  glDeleteProgram(linked_program(VERTEX, RED, "Red", &cache));
  ASSERT_TRUE(comes_to_load(cache, RED));
  // With exactly one file, the one picked next must be RED's.
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  const auto kept = std::filesystem::directory_iterator(dir.path())->path();
  const std::string whole = qelt2::testing::read_file(kept);
  std::string flipped = whole;
  flipped[flipped.size() - 20] ^= 0x5a;
  // In turn: no length at all, a key length of 5 with only two bytes after it, the first 200
  // bytes, and one changed byte near the end. The explicit 6 keeps the zero bytes, at which a
  // plain C string would end.
  for (const std::string& broken : {std::string(), std::string("\x05\x00\x00\x00xy", 6), whole.substr(0, 200), flipped}) {
    qelt2::testing::write_file(kept, broken);
    EXPECT_FALSE(loads(cache, RED)) << broken.size();
  }
  // The flipped file is still in place, so the load succeeds only once it has been replaced.
  glDeleteProgram(linked_program(VERTEX, RED, "Red", &cache));
  EXPECT_TRUE(comes_to_load(cache, RED));
}

}  // namespace
}  // namespace qelt2::gpu::gl
