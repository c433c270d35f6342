/*
 * Sets the two environment variables in each combination under test and compares the resulting
 * services, then checks the street map's limits and tile addresses.
 */
#include "orvel_nuv/context/map_services.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvel_nuv::context {
namespace {

// A null value removes the variable, which is a different case from setting it to an empty string.
void set_variable(std::string_view name, const char* value) {
  if (value)
    ::setenv(std::string(name).c_str(), value, 1);
  else
    ::unsetenv(std::string(name).c_str());
}

TEST(MapServices, EachVariableThatIsSetAndNotEmptyReplacesItsUrl) {
  // Built from the member initialisers, so it does not depend on the environment.
  const MapServices defaults;
  struct Case {
    const char* tile;
    const char* geocoder;
    MapServices services;
  };
  const Case cases[] = {
      {nullptr, nullptr, defaults},
      {"", "", defaults},
      {"http://127.0.0.1:9/{z}/{x}/{y}.png", nullptr,
       {.tile_url_template = "http://127.0.0.1:9/{z}/{x}/{y}.png", .geocoder_url = defaults.geocoder_url}},
      {nullptr, "http://127.0.0.1:9", {.tile_url_template = defaults.tile_url_template, .geocoder_url = "http://127.0.0.1:9"}},
  };
  for (const Case& c : cases) {
    set_variable(TILE_URL_VARIABLE, c.tile);
    set_variable(GEOCODER_URL_VARIABLE, c.geocoder);
    EXPECT_EQ(map_services_from_environment(), c.services) << (c.tile ? c.tile : "-") << (c.geocoder ? c.geocoder : "-");
  }
  // The environment belongs to the whole process, so the variables are removed again for the tests
  // that run later.
  set_variable(TILE_URL_VARIABLE, nullptr);
  set_variable(GEOCODER_URL_VARIABLE, nullptr);
}

TEST(MapServices, TheStreetMapAlternatesItsThreeSubdomainsUpToZoom19) {
  const auto provider = street_map_provider(MapServices{}.tile_url_template);
  EXPECT_EQ(provider.id, 0);
  EXPECT_EQ(provider.name, "OpenStreetMap");
  EXPECT_EQ(provider.attribution, "© OpenStreetMap contributors");
  EXPECT_EQ(provider.max_zoom, 19);
  // The expected letters follow (x + y) modulo 3: 0 gives a, 1 gives b, and 3 + 5 = 8 leaves 2,
  // which gives c.
  EXPECT_EQ(provider.tile_url(0, 0, 1), "https://a.tile.openstreetmap.org/1/0/0.png");
  EXPECT_EQ(provider.tile_url(1, 0, 1), "https://b.tile.openstreetmap.org/1/1/0.png");
  EXPECT_EQ(provider.tile_url(3, 5, 4), "https://c.tile.openstreetmap.org/4/3/5.png");
}

}  // namespace
}  // namespace orvel_nuv::context
