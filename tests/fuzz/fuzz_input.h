// The bytes of one fuzz input taken apart: fixed-size values from the front,
// the rest as the text a settings value could hold (a profile reader stops
// at the first NUL, so the text does too).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

struct FuzzInput {
  const uint8_t* data;
  size_t size;

  // The next sizeof(T) bytes, zeros once the input runs out.
  template <typename T>
  T Take() {
    T value{};
    size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
  }

  std::string RestAsText() const {
    std::string text(reinterpret_cast<const char*>(data), size);
    return text.substr(0, text.find('\0'));
  }
};
