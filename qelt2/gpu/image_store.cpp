/*
 * Gives each image key one id and load state, and turns its source into pixels queued for upload.
 * request() creates the entry; raw pixels are accepted on the spot, while paths and encoded bytes
 * go to decode() on a pool thread. Workers write only to the mutex-guarded results list, and
 * poll() moves it into the entries and the upload list, so a decoded image stays Loading until
 * poll() runs. Entries and uploads have no lock of their own, so calls on one store must not
 * overlap.
 */
#include "qelt2/gpu/image_store.h"

#include <exception>
#include <span>

#include <fmt/format.h>

#include "qelt2/core/log.h"
#include "qelt2/core/read_file.h"
#include "qelt2/gpu/decode_pool.h"
#include "qelt2/gpu/image_decode.h"

namespace qelt2::gpu {

namespace {

constexpr std::string_view LOG_TARGET = "qelt2::gpu::image_store";

// Merges the lambdas' call operators into one overload set, so std::visit picks by alternative; an
// alternative that no lambda accepts fails to compile.
template <typename... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace

// The reference points into this source and lives no longer than it. A path or URL is its own key,
// so Bytes keyed with the same text share its entry.
const std::string& ImageSource::key() const {
  // The spelled-out return types matter: a deduced one would copy the string, and key() would
  // return a dangling reference.
  return std::visit(Overloaded{[](const Path& s) -> const std::string& { return s.path; },
                               [](const Bytes& s) -> const std::string& { return s.key; },
                               [](const Rgba& s) -> const std::string& { return s.key; },
                               [](const Url& s) -> const std::string& { return s.url; }},
                    value);
}

ImageStore::ImageStore() = default;

ImageStore::ImageStore(DecodePool& pool) : pool_(&pool) {}

// Entries are never erased and a rehash does not move them, so the pointer holds for the store's
// life, though poll() may change what it points to.
const ImageEntry* ImageStore::find_entry(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

std::pair<std::uint32_t, ImageState> ImageStore::request(const ImageSource& source) {
  const std::string& key = source.key();
  // A known key returns here whatever the new source holds, so nothing is decoded twice and a
  // failure is not retried.
  if (const ImageEntry* entry = find_entry(key)) return {entry->id, entry->state};
  const std::uint32_t id = next_id_++;
  ImageEntry& entry = entries_.emplace(key, ImageEntry{id, 0, 0, ImageState::Loading}).first->second;
  if (const auto* rgba = std::get_if<ImageSource::Rgba>(&source.value)) {
    accept_rgba(*rgba, entry);
    return {id, entry.state};
  }
  if (const auto* url = std::get_if<ImageSource::Url>(&source.value)) {
    qelt2::log::logger(LOG_TARGET).warn(
        "Image URL loading requires 'image-network' feature. Image '{}' will not load.", url->url);
    // The entry fails at once, yet this first call answers Loading; later requests find Failed.
    entry.state = ImageState::Failed;
    return {id, ImageState::Loading};
  }
  start_decode(source, entry);
  return {id, entry.state};
}

void ImageStore::accept_rgba(const ImageSource::Rgba& source, ImageEntry& entry) {
  // Widening the first factor makes the whole product size_t: 2 × 3 pixels need 24 bytes.
  const size_t needed = size_t{source.width} * source.height * 4;
  const size_t given = source.pixels ? source.pixels->size() : 0;
  // A short buffer would make the texture write read past its end.
  if (needed == 0 || given < needed) {
    qelt2::log::logger(LOG_TARGET).error("Failed to decode image '{}': {}", source.key,
                                         fmt::format("RGBA data too small: {} < {}", given, needed));
    entry.state = ImageState::Failed;
    return;
  }
  entry = ImageEntry{entry.id, source.width, source.height, ImageState::Ready};
  // Copies just the needed bytes; a longer buffer's tail is dropped.
  uploads_.push_back(PendingUpload{entry.id, std::vector<std::uint8_t>(source.pixels->begin(), source.pixels->begin() + needed),
                                   source.width, source.height});
}

// Runs on a pool thread, so it is static and works from its arguments alone.
ImageStore::DecodeResult ImageStore::decode(const std::string& key, std::uint32_t id,
                                            const std::optional<std::string>& path, const SharedBytes& bytes) {
  auto& logger = qelt2::log::logger(LOG_TARGET);
  // Whatever goes wrong, the key gets a result: an image is never left loading.
  try {
    std::vector<std::uint8_t> file;
    if (path) {
      auto read = qelt2::read_whole_file(*path);
      if (!read) {
        logger.error("Failed to read image file '{}': {}", *path, read.error());
        return {key, std::nullopt};
      }
      file = std::move(*read);
    }
    // The span only borrows from `file` or `bytes`; null bytes become an empty span for the
    // decoder.
    const std::span<const std::uint8_t> encoded = path ? std::span<const std::uint8_t>(file)
                                                       : bytes ? std::span<const std::uint8_t>(*bytes)
                                                               : std::span<const std::uint8_t>();
    auto decoded = decode_image(encoded);
    if (!decoded) {
      logger.error("Failed to decode image '{}': {}", key, decoded.error());
      return {key, std::nullopt};
    }
    return {key, PendingUpload{id, std::move(decoded->rgba), decoded->width, decoded->height}};
  } catch (const std::exception& error) {
    logger.error("Failed to decode image '{}': {}", key, error.what());
    return {key, std::nullopt};
  }
}

void ImageStore::start_decode(const ImageSource& source, ImageEntry& entry) {
  std::optional<std::string> path;
  SharedBytes bytes;
  if (const auto* p = std::get_if<ImageSource::Path>(&source.value)) path = p->path;
  if (const auto* b = std::get_if<ImageSource::Bytes>(&source.value)) bytes = b->bytes;
  if (!pool_) pool_ = &DecodePool::shared();
  // The job shares ownership of the results list and does not capture the store, so it can finish
  // after the store is gone.
  const bool queued = pool_->submit([results = results_, key = source.key(), id = entry.id, path, bytes] {
    DecodeResult result = decode(key, id, path, bytes);
    std::lock_guard lock(results->mutex);
    results->list.push_back(std::move(result));
  });
  if (!queued) {
    qelt2::log::logger(LOG_TARGET).error("Failed to decode image '{}': {}", source.key(),
                                         "no decoding thread could be started");
    // Without a job no result will ever reach poll(), so the entry has to fail here.
    entry.state = ImageState::Failed;
  }
}

void ImageStore::poll() {
  std::vector<DecodeResult> finished;
  {
    std::lock_guard lock(results_->mutex);
    // Swapping keeps the lock short: workers can add results while these are applied.
    finished.swap(results_->list);
  }
  for (auto& result : finished) {
    const auto it = entries_.find(result.key);
    if (!result.decoded) {
      if (it != entries_.end()) it->second.state = ImageState::Failed;
      continue;
    }
    PendingUpload& upload = *result.decoded;
    if (it != entries_.end()) it->second = ImageEntry{it->second.id, upload.width, upload.height, ImageState::Ready};
    uploads_.push_back(std::move(upload));
  }
}

}  // namespace qelt2::gpu
