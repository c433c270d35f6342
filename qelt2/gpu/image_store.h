#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace qelt2::gpu {

class DecodePool;

using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// What an image request names. Sources with the same key are the same image.
struct ImageSource {
  struct Path {
    std::string path;
  };
  struct Bytes {
    std::string key;
    SharedBytes bytes;  // encoded PNG, JPEG, GIF or WebP
  };
  struct Rgba {
    std::string key;
    SharedBytes pixels;  // RGBA8, width × 4 bytes per row
    std::uint32_t width = 0;
    std::uint32_t height = 0;
  };
  struct Url {
    std::string url;
  };

  ImageSource(Path source) : value(std::move(source)) {}
  ImageSource(Bytes source) : value(std::move(source)) {}
  ImageSource(Rgba source) : value(std::move(source)) {}
  ImageSource(Url source) : value(std::move(source)) {}

  const std::string& key() const;

  std::variant<Path, Bytes, Rgba, Url> value;
};

enum class ImageState : std::uint8_t { Loading = 0, Ready = 1, Failed = 2 };

struct ImageEntry {
  std::uint32_t id = 0;
  std::uint32_t width = 0;  // 0 until known
  std::uint32_t height = 0;
  ImageState state = ImageState::Loading;
  bool operator==(const ImageEntry&) const = default;
};

// Decoded pixels waiting for the renderer to make them a texture ("Image Texture", RGBA8
// sRGB, bytes per row = width × 4).
struct PendingUpload {
  std::uint32_t id = 0;
  std::vector<std::uint8_t> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Images by key with their load state. Files and encoded bytes are decoded on a small pool of
// background threads; the frame renderer polls once per frame and uploads what finished. Ids
// start at 1 (0 names no image); nothing is ever evicted and a failed key stays failed.
class ImageStore {
 public:
  ImageStore();
  // A store decoding on its own pool (tests bound or stall decoding with it).
  explicit ImageStore(DecodePool& pool);

  // The image's id and state; the first request for a key starts its load.
  std::pair<std::uint32_t, ImageState> request(const ImageSource& source);
  // Moves finished decodes into the entries and the upload list.
  void poll();
  const ImageEntry* find_entry(std::string_view key) const;

  const auto& entries() const { return entries_; }
  // The uploads queued so far, leaving none.
  std::vector<PendingUpload> take_uploads() { return std::exchange(uploads_, {}); }

 private:
  struct DecodeResult {
    std::string key;
    std::optional<PendingUpload> decoded;  // none: failed
  };
  struct Results {
    std::mutex mutex;
    std::vector<DecodeResult> list;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };

  static DecodeResult decode(const std::string& key, std::uint32_t id, const std::optional<std::string>& path,
                             const SharedBytes& bytes);
  void start_decode(const ImageSource& source, ImageEntry& entry);
  void accept_rgba(const ImageSource::Rgba& source, ImageEntry& entry);

  DecodePool* pool_ = nullptr;  // the shared pool, started by the first decode, unless one is given
  std::vector<PendingUpload> uploads_;
  std::unordered_map<std::string, ImageEntry, KeyHash, std::equal_to<>> entries_;
  std::shared_ptr<Results> results_ = std::make_shared<Results>();
  std::uint32_t next_id_ = 1;
};

}  // namespace qelt2::gpu
