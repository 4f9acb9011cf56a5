// A forward iterator over a container that gives its items by place
// (0-based) through ItemAt: by reference, or by value where the container
// makes them as they are read.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace vlx {

template <typename Container, typename Reference>
class IndexIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = std::remove_cvref_t<Reference>;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Reference;

  IndexIterator() = default;
  IndexIterator(const Container* container, size_t index) : container_(container), index_(index) {}
  Reference operator*() const { return container_->ItemAt(index_); }
  IndexIterator& operator++() {
    ++index_;
    return *this;
  }
  IndexIterator operator++(int) {
    IndexIterator before = *this;
    ++index_;
    return before;
  }
  bool operator==(const IndexIterator& other) const { return index_ == other.index_; }

 private:
  const Container* container_ = nullptr;
  size_t index_ = 0;
};

}  // namespace vlx
