#pragma once

// The administration page: users, roles and the audit journal behind tab chips, each open only
// to a user who holds its read permission.

#include <memory>

#include "qelt2/widget/widget.h"

namespace orvel_nuv::pages::admin {

// Needs the sign-in context; always opens on the users tab.
std::unique_ptr<qelt2::widget::Widget> admin_page();

}  // namespace orvel_nuv::pages::admin
