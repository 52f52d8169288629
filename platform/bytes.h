#pragma once

// Raw bytes travel as `std::string`, `std::string_view` and `std::span<char>`.

#include <bit>
#include <cassert>
#include <concepts>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

namespace varnix::platform {

static_assert(std::endian::native == std::endian::little,
              "Stored records are little-endian, and are read and written as they lie in memory.");

/// A number or record without padding: its memory is its stored form.
template <class T>
concept Storable = std::has_unique_object_representations_v<T> && !std::is_pointer_v<T> &&
                   !std::same_as<T, std::string_view>;

template <Storable T>
std::string_view BytesOf(const T& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

template <Storable T>
std::span<char> WritableBytesOf(T& value) {
  return {reinterpret_cast<char*>(&value), sizeof value};
}

/// The value stored at `offset`, which the caller has checked to lie within `bytes`.
template <Storable T>
T Load(std::span<const char> bytes, std::size_t offset = 0) {
  assert(offset + sizeof(T) <= bytes.size());
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

template <Storable T>
void Store(std::span<char> bytes, std::size_t offset, const T& value) {
  assert(offset + sizeof(T) <= bytes.size());
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace varnix::platform
