#pragma once

// The one step behind the widgets' builder setters: store a field, hand the builder on.

#include <utility>

namespace qelt2::widgets {

template <class Self>
class BuilderFields {
 protected:
  template <class T>
  Self&& set(T& field, T value) {
    field = std::move(value);
    return std::move(static_cast<Self&>(*this));
  }
};

}  // namespace qelt2::widgets
