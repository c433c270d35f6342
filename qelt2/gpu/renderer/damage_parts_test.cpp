/*
 * Checks the parts left after adding inks in order: exact lists for small cases, and for many
 * scattered inks the properties that must hold however they were joined.
 */
#include "qelt2/gpu/renderer/damage_parts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace qelt2::gpu::renderer {
namespace {

bool overlap(const Ink& a, const Ink& b) { return !a.intersected(b).empty(); }

struct Case {
  std::string name;
  std::vector<Ink> added;
  std::vector<Ink> parts;
};

// The first pair's box would cover 920 × 520 = 478400 pixels against 800 apart, far beyond the
// slack of 16384.
const Case CASES[] = {
    {"FarApartStayApart", {{0, 0, 20, 20}, {900, 500, 920, 520}}, {{0, 0, 20, 20}, {900, 500, 920, 520}}},
    {"OverlappingBecomeOne", {{0, 0, 100, 100}, {50, 50, 300, 120}}, {{0, 0, 300, 120}}},
    // Their box adds 20 × 60 pixels: cheaper than a part of its own.
    {"CloseBecomeOne", {{0, 0, 20, 20}, {40, 0, 60, 20}}, {{0, 0, 60, 20}}},
    // One box reaches a part that neither ink alone did.
    {"AMergedBoxTakesInWhatItReaches", {{0, 0, 10, 300}, {500, 0, 510, 300}, {0, 140, 510, 160}}, {{0, 0, 510, 300}}},
    {"EmptyInkAddsNothing", {{5, 5, 5, 9}}, {}},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class DamagePartsCases : public ::testing::TestWithParam<Case> {};

TEST_P(DamagePartsCases, KeepFarChangesApartAndNeverOverlap) {
  DamageParts damage;
  for (const Ink& ink : GetParam().added) damage.add(ink);
  // The order counts too: untouched parts keep their order and a merged box goes to the end.
  EXPECT_EQ(std::vector<Ink>(damage.parts().begin(), damage.parts().end()), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagePartsCases, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return info.param.name; });

TEST(DamageParts, ManyFarChangesAreCappedByJoiningTheNearestAndStillCoverAll) {
  DamageParts damage;
  std::vector<Ink> added;
  for (std::uint32_t i = 0; i < 3 * DamageParts::MAX_PARTS; ++i) {
    // The remainders scatter the boxes the same way on each run: i = 4 gives x = 1588 − 1200 = 388
    // and y = 844 − 700 = 144.
    const std::uint32_t x = (i * 397) % 1200, y = (i * 211) % 700;
    added.push_back({x, y, x + 10, y + 10});
    damage.add(added.back());
  }
  EXPECT_LE(damage.parts().size(), DamageParts::MAX_PARTS);
  for (const Ink& ink : added) {
    bool covered = false;
    // The union equals the part only when the ink lies wholly inside it.
    for (const Ink& part : damage.parts()) covered = covered || part.united(ink) == part;
    EXPECT_TRUE(covered) << ink.x0 << "," << ink.y0;
  }
  for (std::size_t i = 0; i < damage.parts().size(); ++i) {
    for (std::size_t j = i + 1; j < damage.parts().size(); ++j)
      EXPECT_FALSE(overlap(damage.parts()[i], damage.parts()[j]));
  }
  // Fails if everything was joined into one part, whose area equals that of its bounds.
  EXPECT_LT(damage.area(), ink_area(damage.bounds()));
}

}  // namespace
}  // namespace qelt2::gpu::renderer
