#include "qelt2/render/display_list/layer_effect.h"

#include <algorithm>
#include <cmath>

namespace qelt2::render::display_list {

namespace {

enum class NoopTest : std::uint8_t { Always, A1NotPositive, A1IsOne, A1IsZero, A2NotPositive,
                                     NeutralGrading, A1AtMostOne, AllMembers, Never };

NoopTest test_for(std::uint8_t kind) {
  switch (kind) {
    case 0: return NoopTest::Always;
    case 1: case 2: case 5: case 6: case 7: case 17: case 18: case 19: case 25: case 27:
    case 29: case 32: case 33: return NoopTest::A1NotPositive;
    case 4: case 9: case 10: return NoopTest::A1IsOne;
    case 20: case 21: case 30: return NoopTest::A1IsZero;
    case 26: case 31: return NoopTest::A2NotPositive;
    case 28: return NoopTest::NeutralGrading;
    case 11: return NoopTest::A1AtMostOne;
    case LayerEffect::LIST: return NoopTest::AllMembers;
    default: return NoopTest::Never;
  }
}

bool near(float value, float target) { return std::fabs(value - target) < 0.001f; }

}  // namespace

bool LayerEffect::is_noop() const {
  switch (test_for(kind)) {
    case NoopTest::Always: return true;
    case NoopTest::A1NotPositive: return a1 <= 0;
    case NoopTest::A1IsOne: return near(a1, 1);
    case NoopTest::A1IsZero: return near(a1, 0);
    case NoopTest::A2NotPositive: return a2 <= 0;
    case NoopTest::NeutralGrading: return near(a1, 0) && near(a2, 1) && near(a3, 1);
    case NoopTest::A1AtMostOne: return a1 <= 1;
    case NoopTest::AllMembers:
      return std::all_of(list.begin(), list.end(), [](const LayerEffect& e) { return e.is_noop(); });
    case NoopTest::Never: return false;
  }
  return false;
}

}  // namespace qelt2::render::display_list
