/*
 * Checks that split_geometry keeps every usable triangle, in order, while holding each chunk to
 * its limit. The inputs come from numbered() and append_quads(), and expect_same_triangles()
 * compares the result with the input by vertex position, since the indices differ once rebased.
 * The cases cover an even cut, a cut beside a quad, a shared vertex and bad indices.
 */
#include "qelt2/render/batcher/batch_split.h"

#include <gtest/gtest.h>

#include <set>

namespace qelt2::render::batcher {
namespace {

// Each vertex carries its own number as x, which identifies it after it was copied into a chunk; a
// float holds these counts exactly.
std::vector<Vertex> numbered(std::size_t count) {
  std::vector<Vertex> vertices(count);
  for (std::size_t i = 0; i < count; ++i) vertices[i].position = {static_cast<float>(i), 0};
  return vertices;
}

void append_quads(std::vector<std::uint32_t>& indices, std::uint32_t first, std::uint32_t count) {
  for (std::uint32_t q = 0; q < count; ++q) {
    const std::uint32_t b = first + 4 * q;
    for (std::uint32_t o : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(b + o);
  }
}

// Every chunk must draw the same triangles as the input, each within its own vertex range.
void expect_same_triangles(const std::vector<Vertex>& vertices,
                           const std::vector<std::uint32_t>& indices,
                           const std::vector<GeometryChunk>& chunks, std::size_t limit) {
  // The triangles of all chunks are strung together, so a changed order fails as well as a lost
  // triangle. `indices` must hold whole triangles.
  std::vector<std::array<float, 3>> expected, actual;
  for (std::size_t i = 0; i < indices.size(); i += 3)
    expected.push_back({vertices[indices[i]].position[0], vertices[indices[i + 1]].position[0],
                        vertices[indices[i + 2]].position[0]});
  for (const GeometryChunk& chunk : chunks) {
    EXPECT_LE(chunk.vertices.size(), limit);
    for (std::size_t i = 0; i < chunk.indices.size(); i += 3) {
      std::array<float, 3> triangle{};
      for (int k = 0; k < 3; ++k) {
        ASSERT_LT(chunk.indices[i + k], chunk.vertices.size());
        triangle[k] = chunk.vertices[chunk.indices[i + k]].position[0];
      }
      actual.push_back(triangle);
    }
  }
  EXPECT_EQ(actual, expected);
}

// 65536 vertices are exactly 16384 quads, so the cut falls between two quads and the other 1116
// quads give 4464 vertices.
TEST(BatchSplit, QuadsSplitAtTheVertexLimitWithRebasedIndices) {
  const auto vertices = numbered(70000);
  std::vector<std::uint32_t> indices;
  append_quads(indices, 0, 17500);
  const auto chunks = split_geometry(vertices, indices, 65536);
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(chunks[0].vertices.size(), 65536u);
  EXPECT_EQ(chunks[1].vertices.size(), 4464u);
  EXPECT_EQ(chunks[1].indices[0], 0u);
  EXPECT_EQ(chunks[1].vertices[0].position[0], 65536.0f);
  expect_same_triangles(vertices, indices, chunks, 65536);
}

TEST(BatchSplit, TriangleAcrossAChunkBoundaryStaysWhole) {
  // A 3-vertex polygon first shifts every following quad by one vertex, so one quad's
  // triangles use vertices on both sides of 65,536.
  const auto vertices = numbered(3 + 4 * 17000);
  std::vector<std::uint32_t> indices{0, 1, 2};
  append_quads(indices, 3, 17000);
  // After the polygon and 16383 quads the first chunk holds 3 + 4 * 16383 = 65535 vertices; the
  // next triangle needs three more, so it opens the second chunk.
  const auto chunks = split_geometry(vertices, indices, 65536);
  ASSERT_EQ(chunks.size(), 2u);
  expect_same_triangles(vertices, indices, chunks, 65536);
}

// All eight triangles share vertex 0. At a limit of 4 a chunk takes two of them, and vertex 0 is
// copied anew into each chunk.
TEST(BatchSplit, FanReachingBackToTheFirstVertexSplits) {
  const auto vertices = numbered(10);
  std::vector<std::uint32_t> indices;
  for (std::uint32_t i = 1; i + 1 < 10; ++i) indices.insert(indices.end(), {0, i, i + 1});
  const auto chunks = split_geometry(vertices, indices, 4);
  EXPECT_GT(chunks.size(), 1u);
  expect_same_triangles(vertices, indices, chunks, 4);
}

TEST(BatchSplit, IndicesPastTheVerticesAreDropped) {
  const auto vertices = numbered(4);
  // The second triangle names vertex 9 of 4 and the last index has no partners, so just the first
  // triangle is left.
  const std::vector<std::uint32_t> indices{0, 1, 2, 0, 2, 9, 1};
  const auto chunks = split_geometry(vertices, indices, 3);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace qelt2::render::batcher
