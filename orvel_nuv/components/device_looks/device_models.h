#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/device_type.h"
#include "qelt2/widgets/input/dropdown_item.h"

namespace orvel_nuv::components::device_looks {

struct DeviceModel {
  std::string_view code;
  std::string_view display_name;
};

// The known meter models; a model stored as a number is its row here.
inline constexpr std::array<DeviceModel, 16> DEVICE_MODELS{{
    {"karat307", "Карат-307"},
    {"sks3", "СКС-3"},
    {"vzlet_tsrv03x", "Взлёт ТСРВ-03x"},
    {"vzlet_tsrv024", "Взлёт ТСРВ-024"},
    {"vzlet_tsrv026", "Взлёт ТСРВ-026"},
    {"vzlet_tsrv042", "Взлёт ТСРВ-042"},
    {"vzlet_tsrv043", "Взлёт ТСРВ-043"},
    {"aswega", "Aswega"},
    {"vkt7", "ВКТ-7"},
    {"ergomera125", "Эргомера-125"},
    {"km5", "КМ-5"},
    {"magika", "Магика"},
    {"spt941", "СПТ941"},
    {"tv7", "ТВ7"},
    {"uvr_t_m2", "УВР-Т М2"},
    {"orvel_automatic", "Orvel Automatic"},
}};

struct ResourceOption {
  std::string_view code;
  std::string_view text_key;
};

// The resource choices in the order they are offered: heating first.
inline constexpr std::array<ResourceOption, 5> RESOURCE_TYPE_OPTIONS{{
    {"heating", "resource.heating"},
    {"cold_water", "resource.cold_water"},
    {"hot_water", "resource.hot_water"},
    {"electricity", "resource.electricity"},
    {"automation", "resource.automation"},
}};

// A known code gives its model (byte-exact); any other text, the empty one too, a custom model.
models::DeviceType device_type_from_code(std::string_view code);
// The model's code, or the custom model's text.
std::string device_type_code(const models::DeviceType& type);
// The display name of the row whose code equals the value's code, else none.
std::optional<std::string_view> model_display_name(const models::DeviceType& type);
// The same, else "—".
std::string_view device_type_display_name(const models::DeviceType& type);
// Only an exact display name of the table gives a model; never a custom one.
std::optional<models::DeviceType> device_type_from_display_name(std::string_view name);
// The row of a model; none for a custom model, whatever its text.
std::optional<std::size_t> device_type_table_index(const models::DeviceType& type);

// Rows beyond the table are skipped.
std::vector<models::DeviceType> collect_device_types(std::span<const std::size_t> rows);
// Custom models are skipped.
std::vector<std::size_t> device_type_indices(std::span<const models::DeviceType> types);

// The model choices: value = code, label = display name, in table order.
std::vector<qelt2::widgets::input::DropdownItem> collect_select_options();
// The resource choices: value = resource code, label = the translated key.
std::vector<qelt2::widgets::input::DropdownItem> collect_translated_select_options(i18n::Language lang);

}  // namespace orvel_nuv::components::device_looks
