/*
 * Turns an uploaded XML spreadsheet into device records. The file part is cut out of the multipart
 * body, its rows are split into cell texts by plain text search, and each row after the first is
 * either stored and audited or reported as skipped. The parsing helpers work on views into the
 * request text and copy what they return to the caller, except `between`, whose result lives no
 * longer than its input.
 */
#include "tests/fake_server/handlers/device_import.h"

#include <algorithm>
#include <array>

#include "tests/fake_server/audit.h"
#include "tests/fake_server/ids.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server::handlers {

namespace {

// A model cell must equal one of these exactly, letter case included, to be stored as a plain
// string; see imported_device for the rest.
constexpr std::array<std::string_view, 16> MODEL_CODES = {
    "karat307",      "sks3",   "vzlet_tsrv03x", "vzlet_tsrv024", "vzlet_tsrv026", "vzlet_tsrv042",
    "vzlet_tsrv043", "aswega", "vkt7",          "ergomera125",   "km5",           "magika",
    "spt941",        "tv7",    "uvr_t_m2",      "orvel_automatic"};
constexpr std::array<std::string_view, 5> RESOURCES = {"cold_water", "hot_water", "heating", "electricity",
                                                       "automation"};

// The value of `name="..."` (or `name=...`) in a header text.
std::string parameter(std::string_view header, std::string_view name) {
  const std::string key = std::string(name) + "=";
  std::size_t at = 0;
  while ((at = header.find(key, at)) != std::string_view::npos) {
    // The name must start a word. In `form-data; filename="a.xls"; name="file"` a search for
    // `name` first hits the tail of `filename`, preceded by `e`, and moves on to the real one.
    const bool starts_word = at == 0 || header[at - 1] == ' ' || header[at - 1] == ';';
    at += key.size();
    if (!starts_word) continue;
    if (at < header.size() && header[at] == '"') {
      const auto end = header.find('"', at + 1);
      // Without a closing quote the value runs to the end of the header, since a count of npos
      // means the rest.
      return std::string(header.substr(at + 1, end == std::string_view::npos ? end : end - at - 1));
    }
    return std::string(header.substr(at, header.find_first_of("; \r\n", at) - at));
  }
  return {};
}

// The value of a header line inside a part's head, case-insensitive name.
std::string head_line(std::string_view head, std::string_view name) {
  std::string lower(head);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string key(name);
  std::ranges::transform(key, key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto at = lower.find(key + ":");
  if (at == std::string::npos) return {};
  const auto end = head.find("\r\n", at);
  std::string_view value = head.substr(at + key.size() + 1, end == std::string_view::npos ? end : end - at - key.size() - 1);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  return std::string(value);
}

// The text between the next `open` tag after `from` and its `close`; `from` moves past it.
std::optional<std::string_view> between(std::string_view text, std::string_view open, std::string_view close,
                                        std::size_t& from) {
  const auto start = text.find(open, from);
  if (start == std::string_view::npos) return std::nullopt;
  const auto content = text.find('>', start);
  if (content == std::string_view::npos) return std::nullopt;
  const auto end = text.find(close, content);
  if (end == std::string_view::npos) return std::nullopt;
  from = end + close.size();
  return text.substr(content + 1, end - content - 1);
}

std::string xml_text(std::string_view text) {
  // `&amp;` has to come last: `&amp;lt;` then becomes the text `&lt;`, whereas decoding it first
  // would produce a new entity and end in `<`. Stepping past each replacement likewise keeps
  // `&amp;amp;` from being decoded twice.
  static constexpr std::pair<std::string_view, std::string_view> ENTITIES[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  std::string out(text);
  for (const auto& [entity, plain] : ENTITIES)
    for (std::size_t at = 0; (at = out.find(entity, at)) != std::string::npos; at += plain.size())
      out.replace(at, entity.size(), plain);
  return out;
}

// Needs at least one cell, the name; import_devices checks that. A missing or unknown resource
// becomes "heating". An unknown model such as `X1` is stored as `{"custom": "X1"}`, and an empty
// one as `{"custom": "Импорт"}`. The result holds every key that a device sent by POST or PUT must
// have.
Json imported_device(const std::vector<std::string>& cells) {
  const std::string model = cells.size() > 1 ? cells[1] : std::string();
  const bool known = std::ranges::find(MODEL_CODES, model) != MODEL_CODES.end();
  const std::string resource = cells.size() > 2 ? cells[2] : std::string();
  const bool known_resource = std::ranges::find(RESOURCES, resource) != RESOURCES.end();
  const std::string created = format_time(now());
  return {{"id", new_uuid()},
          {"name", cells[0]},
          {"device_type", known ? Json(model) : Json{{"custom", model.empty() ? "Импорт" : model}}},
          {"resource_type", known_resource ? resource : "heating"},
          {"connection", {{"server", {{"listen_port", 0}}}}},
          {"modbus_address", 1},
          {"serial_number", nullptr},
          {"location", nullptr},
          {"enabled", false},
          {"created_at", created},
          {"updated_at", created}};
}

}  // namespace

std::optional<UploadedFile> multipart_file(std::string_view content_type, std::string_view body) {
  const std::string boundary = parameter(content_type, "boundary");
  if (!content_type.starts_with("multipart/form-data") || boundary.empty()) return std::nullopt;
  const std::string delimiter = "--" + boundary;
  std::size_t at = body.find(delimiter);
  while (at != std::string_view::npos) {
    // The 2 skips the line break after the delimiter. With boundary `B` the delimiter `--B` is 3
    // bytes, so the part's head starts 5 bytes after `at`.
    const std::size_t head_start = at + delimiter.size() + 2;
    const std::size_t head_end = body.find("\r\n\r\n", head_start);
    const std::size_t next = body.find("\r\n" + delimiter, head_end);
    // Checking after the searches is enough, because a find that starts at npos or past the end
    // gives npos. The closing delimiter normally ends the loop here, having no head after it.
    if (head_start > body.size() || head_end == std::string_view::npos || next == std::string_view::npos) break;
    const std::string_view head = body.substr(head_start, head_end - head_start);
    const std::string disposition = head_line(head, "Content-Disposition");
    if (parameter(disposition, "name") == "file")
      return UploadedFile{parameter(disposition, "filename"), head_line(head, "Content-Type"),
                          std::string(body.substr(head_end + 4, next - head_end - 4))};
    // Skips the line break so that `at` is again on the delimiter itself, as on the first pass.
    at = next + 2;
  }
  return std::nullopt;
}

std::vector<std::vector<std::string>> spreadsheet_rows(std::string_view xml) {
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  while (const auto row = between(xml, "<Row", "</Row>", at)) {
    std::vector<std::string> cells;
    std::size_t cell = 0;
    while (const auto data = between(*row, "<Data", "</Data>", cell)) cells.push_back(xml_text(*data));
    // Rows without cells are kept, so an index in the result still matches the row's place in the
    // sheet.
    rows.push_back(std::move(cells));
  }
  return rows;
}

Response import_devices(Call& call) {
  const auto file = multipart_file(call.request.header("Content-Type"), call.request.body);
  if (!file) return error_reply(400, "нужен файл в поле file (multipart/form-data)");
  const auto rows = spreadsheet_rows(file->content);
  Store& store = call.state.store;
  std::uint64_t imported = 0, skipped = 0;
  Json errors = Json::array();
  // Row 0 is the header. Messages count from one, so rows[1] is reported as "Строка 2". A file
  // with no rows, or just a header, gives zero counts and still 200.
  for (std::size_t n = 1; n < rows.size(); ++n) {
    const auto& cells = rows[n];
    const std::string line = "Строка " + std::to_string(n + 1) + ": ";
    if (cells.empty() || cells[0].empty()) {
      ++skipped;
      errors.push_back(line + "нет названия");
    } else if (find_by(store.devices, "name", cells[0])) {
      ++skipped;
      errors.push_back(line + "прибор «" + cells[0] + "» уже есть");
    } else {
      store.devices.push_back(imported_device(cells));
      audit(store, call.user, "create", "device", text_of(store.devices.back(), "id"), cells[0]);
      ++imported;
    }
  }
  return json_reply(200, {{"imported", imported}, {"skipped", skipped}, {"errors", errors}});
}

}  // namespace tests::fake_server::handlers
