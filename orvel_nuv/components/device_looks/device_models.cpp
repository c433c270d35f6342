/*
 * Converts device models between the forms they take: the enum value, the stored code, the display
 * name and the row in the model table. Row and enum value are the same number, which a
 * compile-time check guards, so most conversions are a cast or a search of the table. A code
 * outside the table is carried as a custom model with its text, and a custom model has no row. The
 * dropdown choices are built from the same table and from the list of resources.
 */
#include "orvel_nuv/components/device_looks/device_models.h"

#include <algorithm>

#include "orvel_nuv/i18n/translate.h"

namespace orvel_nuv::components::device_looks {

using models::DeviceType;
using qelt2::widgets::input::DropdownItem;

namespace {

// The records' JSON codes and this table must name the models in the same order.
constexpr bool codes_agree() {
  const auto& codes = json::Codec<DeviceType>::CODES;
  for (std::size_t row = 0; row < DEVICE_MODELS.size(); ++row) {
    if (DEVICE_MODELS[row].code != codes[row]) return false;
  }
  // Custom is the one code without a row: it comes after the 16 models, so its number is 16 and
  // the code list is one longer than the table.
  return codes.size() == DEVICE_MODELS.size() + 1 && static_cast<std::size_t>(DeviceType::Model::Custom) == 16;
}
// The casts between row and model below rely on this; a model added or moved in just one of the
// two lists stops the build.
static_assert(codes_agree());

// The member pointer picks the column, so one search serves codes and display names. The
// comparison is exact, and the first matching row wins.
template <typename Field>
std::optional<std::size_t> find_row(std::string_view text, Field field) {
  const auto row = std::find_if(DEVICE_MODELS.begin(), DEVICE_MODELS.end(),
                                [&](const DeviceModel& model) { return model.*field == text; });
  if (row == DEVICE_MODELS.end()) return std::nullopt;
  return static_cast<std::size_t>(row - DEVICE_MODELS.begin());
}

// The row must be below the table size, as 16 would make a custom model with no text.
DeviceType model_of_row(std::size_t row) { return DeviceType{static_cast<DeviceType::Model>(row), {}}; }

}  // namespace

DeviceType device_type_from_code(std::string_view code) {
  // "tv7" gives the model of row 13, while "TV7" differs in case and becomes a custom model that
  // keeps its text. Either way device_type_code gives back the text that went in.
  if (auto row = find_row(code, &DeviceModel::code)) return model_of_row(*row);
  return DeviceType{DeviceType::Model::Custom, std::string(code)};
}

std::string device_type_code(const DeviceType& type) {
  if (auto row = device_type_table_index(type)) return std::string(DEVICE_MODELS[*row].code);
  return type.custom;
}

std::optional<std::string_view> model_display_name(const DeviceType& type) {
  // A custom model is looked up by its text, so one holding "tv7" is still shown as "ТВ7",
  // although device_type_table_index gives no row for it.
  const auto row = type.model == DeviceType::Model::Custom ? find_row(type.custom, &DeviceModel::code)
                                                           : device_type_table_index(type);
  if (!row) return std::nullopt;
  return DEVICE_MODELS[*row].display_name;
}

std::string_view device_type_display_name(const DeviceType& type) { return model_display_name(type).value_or("—"); }

std::optional<DeviceType> device_type_from_display_name(std::string_view name) {
  // The dash shown for a model without a name is not in the table, so it does not read back as a
  // model.
  if (auto row = find_row(name, &DeviceModel::display_name)) return model_of_row(*row);
  return std::nullopt;
}

std::optional<std::size_t> device_type_table_index(const DeviceType& type) {
  if (type.model == DeviceType::Model::Custom) return std::nullopt;
  return static_cast<std::size_t>(type.model);
}

std::vector<DeviceType> collect_device_types(std::span<const std::size_t> rows) {
  std::vector<DeviceType> types;
  for (std::size_t row : rows) {
    // Rows that pass keep their order and their repeats.
    if (row < DEVICE_MODELS.size()) types.push_back(model_of_row(row));
  }
  return types;
}

std::vector<std::size_t> device_type_indices(std::span<const DeviceType> types) {
  std::vector<std::size_t> rows;
  for (const DeviceType& type : types) {
    // With a custom model left out the result is shorter than the input, so positions in the two
    // do not correspond.
    if (auto row = device_type_table_index(type)) rows.push_back(*row);
  }
  return rows;
}

std::vector<DropdownItem> collect_select_options() {
  std::vector<DropdownItem> options;
  options.reserve(DEVICE_MODELS.size());
  for (const DeviceModel& model : DEVICE_MODELS) {
    options.push_back({std::string(model.code), std::string(model.display_name), std::nullopt, false});
  }
  return options;
}

std::vector<DropdownItem> collect_translated_select_options(i18n::Language lang) {
  std::vector<DropdownItem> options;
  options.reserve(RESOURCE_TYPE_OPTIONS.size());
  // These follow the order of the offer, not of ResourceType: heating is first here but third in
  // RESOURCE_LOOKS. A choice has to be identified by its code, not by its position.
  for (const ResourceOption& option : RESOURCE_TYPE_OPTIONS) {
    options.push_back(
        {std::string(option.code), std::string(i18n::translate(option.text_key, lang)), std::nullopt, false});
  }
  return options;
}

}  // namespace orvel_nuv::components::device_looks
