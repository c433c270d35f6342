#pragma once

// The print preview's content: the A4 sheets of the loaded table, or "…" before it is loaded.

#include "orvel_nuv/pages/readings/readings_table.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::readings {

// Reads the table, the chosen device, the lists, the language, the period start and the data
// type, subscribing.
qelt2::widgets::containers::Column readings_a4_view(const ReadingsBody& body);

}  // namespace orvel_nuv::pages::readings
