/*
 * Keeps tile bodies in files and their order of use in a list, with a map from each key to its
 * place and size. Loading merges what the disk holds in front of the tiles used meanwhile. Reads
 * and writes of tile bodies happen before the mutex is taken; the list, the map and the total then
 * change together under it, and methods ending in _locked need it held. The index is rewritten
 * after enough changes, but not before loading has finished, and once more at destruction if
 * needed.
 */
#include "qelt2/widgets/map/tile_cache.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "qelt2/core/atomic_file.h"
#include "qelt2/core/read_file.h"
#include "qelt2/widgets/map/tile_image.h"

namespace qelt2::widgets::map {
namespace {

namespace fs = std::filesystem;

constexpr size_t kRecordBytes = 10;
constexpr const char* kIndexName = "index.bin";

// Goes through unsigned so that negative values shift predictably: -1 becomes ff ff ff ff, and
// 0x01020304 becomes 04 03 02 01.
void put_i32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(bits >> shift & 0xFF));
}

std::int32_t get_i32(const std::uint8_t* at) {
  return static_cast<std::int32_t>(std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
                                   std::uint32_t{at[3]} << 24);
}

template <class T>
std::optional<T> parse_number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number in range: "12a" stops early and "300" does not fit a uint8, so
  // both are refused.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The key of `<dir>/<provider_id>/<z>/<x>_<y>.png`, or none for any other file.
std::optional<gpu::TileKey> key_of(const fs::path& relative) {
  std::vector<std::string> parts;
  for (const auto& part : relative) parts.push_back(part.string());
  if (parts.size() != 3 || !parts[2].ends_with(".png")) return std::nullopt;
  const std::string_view name = std::string_view(parts[2]).substr(0, parts[2].size() - 4);
  // For "7_-2" the split is at 1, giving x = 7 and y = -2.
  const auto split = name.find('_');
  if (split == std::string_view::npos) return std::nullopt;
  const auto provider = parse_number<std::uint8_t>(parts[0]);
  const auto z = parse_number<std::uint8_t>(parts[1]);
  const auto x = parse_number<std::int32_t>(name.substr(0, split));
  const auto y = parse_number<std::int32_t>(name.substr(split + 1));
  if (!provider || !z || !x || !y) return std::nullopt;
  return gpu::TileKey{*x, *y, *z, *provider};
}

std::optional<std::uint64_t> size_on_disk(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

// An unsigned sum that wrapped is smaller than its first operand; it is then held at the maximum.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) { return a + b < a ? UINT64_MAX : a + b; }

}  // namespace

std::thread start_loading_thread(std::function<void()> work) { return std::thread(std::move(work)); }

TileCache::TileCache(fs::path dir, TileCacheLimits limits, const StartLoading& start_loading)
    : dir_(std::move(dir)), limits_(limits) {
  (void)create_private_directories(dir_);
  try {
    loading_ = start_loading([this] { load(); });
  } catch (const std::system_error&) {
    // Without a thread the caller does the loading, so loaded_ is still set and wait_until_loaded
    // can return.
    load();
  }
}

TileCache::~TileCache() {
  // Joined first: the thread uses this object, and write_index does nothing until loading is done.
  if (loading_.joinable()) loading_.join();
  write_index();
}

fs::path TileCache::tile_path(const gpu::TileKey& key) const {
  return dir_ / std::to_string(key.provider_id) / std::to_string(key.z) /
         (std::to_string(key.x) + "_" + std::to_string(key.y) + ".png");
}

std::vector<gpu::TileKey> TileCache::read_index(const fs::path& dir, std::uint64_t max_entries) {
  // Twice what the cache writes, for an index from a run with higher limits.
  const std::uint64_t longest = std::min<std::uint64_t>(max_entries, SIZE_MAX / kRecordBytes / 2) * 2 * kRecordBytes;
  // The default 65'536 entries allow 1'310'720 bytes. The clamp above keeps the product within
  // size_t for a huge limit.
  const auto bytes = read_whole_file(dir / kIndexName, static_cast<std::size_t>(longest));
  if (!bytes || bytes->size() % kRecordBytes != 0) return {};
  std::vector<gpu::TileKey> keys;
  keys.reserve(bytes->size() / kRecordBytes);
  for (size_t at = 0; at < bytes->size(); at += kRecordBytes) {
    const std::uint8_t* record = bytes->data() + at;
    keys.push_back({get_i32(record), get_i32(record + 4), record[8], record[9]});
  }
  return keys;
}

// Collects keys newest first, then turns them round. An index of A B A with a stray file C
// collects A, B, C and returns C, B, A.
std::vector<std::pair<gpu::TileKey, std::optional<std::uint64_t>>> TileCache::read_stored(bool& dirty) const {
  const std::vector<gpu::TileKey> indexed = read_index(dir_, limits_.max_entries);
  // The latest use of a repeated key is the one that counts.
  std::unordered_set<gpu::TileKey, gpu::TileKeyHash> seen;
  std::vector<gpu::TileKey> keys;
  for (auto key = indexed.rbegin(); key != indexed.rend(); ++key) {
    if (seen.insert(*key).second) keys.push_back(*key);
  }
  dirty = keys.size() != indexed.size();
  // Files written after the last index write (a crash) still count toward the bounds.
  std::error_code error;
  for (fs::recursive_directory_iterator it(dir_, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const auto key = key_of(it->path().lexically_relative(dir_));
    // The path must be the one the key leads back to: "07_1.png" parses as x = 7, but evicting
    // that key would remove "7_1.png".
    if (key && !seen.contains(*key) && tile_path(*key) == it->path()) {
      seen.insert(*key);
      keys.push_back(*key);
      dirty = true;
    }
  }
  std::vector<std::pair<gpu::TileKey, std::optional<std::uint64_t>>> stored;
  stored.reserve(keys.size());
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) stored.emplace_back(*key, size_on_disk(tile_path(*key)));
  return stored;
}

// The disk is read before the lock is taken, so get and put carry on during a long scan.
void TileCache::load() {
  bool dirty = false;
  const auto stored = read_stored(dirty);
  std::lock_guard lock(mutex_);
  // Tiles used while loading stay the newest.
  const auto newest = order_.begin();
  // Inserting before one fixed place keeps the stored order: C B A loaded while D was used gives C
  // B A D.
  for (const auto& [key, size] : stored) {
    // A key used meanwhile already has a newer place and its size in the total.
    if (entries_.contains(key)) continue;
    entries_[key] = Entry{order_.insert(newest, key), size};
    if (size) total_ = saturating_add(total_, *size);
  }
  dirty_ = dirty_ || dirty;
  loaded_ = true;
  evict_locked();
  // Changes made while loading were counted but could not write the index, so a due write happens
  // now.
  if (dirty_ && changes_ >= limits_.index_every) write_index_locked();
  loaded_changed_.notify_all();
}

void TileCache::wait_until_loaded() {
  std::unique_lock lock(mutex_);
  loaded_changed_.wait(lock, [this] { return loaded_; });
}

// The key must not be listed yet, or its old place would stay in order_ and its size would count
// twice.
void TileCache::append_locked(const gpu::TileKey& key, std::optional<std::uint64_t> size) {
  order_.push_back(key);
  entries_[key] = Entry{std::prev(order_.end()), size};
  if (size) total_ = saturating_add(total_, *size);
}

void TileCache::remove_locked(const gpu::TileKey& key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return;
  // The total may have been held at its maximum, so the subtraction stops at zero instead of
  // wrapping.
  if (found->second.size) total_ -= std::min(total_, *found->second.size);
  order_.erase(found->second.place);
  entries_.erase(found);
}

void TileCache::evict_locked() {
  // A tile larger than max_bytes evicts everything, itself included, and the empty list ends the
  // loop.
  while (!order_.empty() &&
         (order_.size() > limits_.max_entries || (limits_.max_bytes && total_ > *limits_.max_bytes))) {
    // Copied, because remove_locked erases the list node that front() refers to.
    const gpu::TileKey oldest = order_.front();
    std::error_code ignored;
    if (entries_.at(oldest).size) fs::remove(tile_path(oldest), ignored);
    remove_locked(oldest);
    dirty_ = true;
  }
}

void TileCache::changed_locked() {
  dirty_ = true;
  if (++changes_ >= limits_.index_every && loaded_) write_index_locked();
}

std::optional<std::vector<std::uint8_t>> TileCache::get(const gpu::TileKey& key) {
  const auto body = read_whole_file(tile_path(key), MAX_TILE_BODY_BYTES);
  if (!body) return std::nullopt;
  auto rgba = decode_tile(*body);
  // A missing file or a body that does not decode is a miss and leaves the order alone.
  if (!rgba) return std::nullopt;
  std::lock_guard lock(mutex_);
  if (const auto found = entries_.find(key); found != entries_.end()) {
    // Splicing moves the node itself, so the iterator kept in the entry stays valid.
    order_.splice(order_.end(), order_, found->second.place);
  } else {
    // Read before the loading listed it: the use is the newest.
    append_locked(key, body->size());
  }
  changed_locked();
  return std::move(*rgba);
}

void TileCache::put(const gpu::TileKey& key, std::span<const std::uint8_t> body) {
  const std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
  if (!write_file_atomically(tile_path(key), bytes)) return;
  std::lock_guard lock(mutex_);
  // Takes the replaced body's size out of the total before the new one is added.
  remove_locked(key);
  append_locked(key, body.size());
  // Evicting comes first, so an index written by changed_locked lists only what remains.
  evict_locked();
  changed_locked();
}

void TileCache::write_index() {
  std::lock_guard lock(mutex_);
  if (dirty_ && loaded_) write_index_locked();
}

void TileCache::write_index_locked() {
  std::string bytes;
  bytes.reserve(order_.size() * kRecordBytes);
  for (const auto& key : order_) {
    put_i32(bytes, key.x);
    put_i32(bytes, key.y);
    bytes.push_back(static_cast<char>(key.z));
    bytes.push_back(static_cast<char>(key.provider_id));
  }
  (void)write_file_atomically(dir_ / kIndexName, bytes);
  dirty_ = false;
  changes_ = 0;
}

std::uint64_t TileCache::entry_count() {
  std::lock_guard lock(mutex_);
  return order_.size();
}

std::uint64_t TileCache::total_bytes() {
  std::lock_guard lock(mutex_);
  return total_;
}

}  // namespace qelt2::widgets::map
