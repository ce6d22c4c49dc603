// Audio files for the tests that play them.
#include "tests/support/wav_file.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace driver {

namespace {

constexpr uint32_t kRate = 8000;

void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
}

void Put16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteToneWav(const std::string& path, unsigned milliseconds) {
  const uint32_t samples = kRate * milliseconds / 1000;
  std::vector<unsigned char> wav;
  PutTag(wav, "RIFF");
  Put32(wav, 36 + samples);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  Put32(wav, 16);
  Put16(wav, 1);      // PCM
  Put16(wav, 1);      // mono
  Put32(wav, kRate);  // samples a second
  Put32(wav, kRate);  // bytes a second
  Put16(wav, 1);      // bytes a sample
  Put16(wav, 8);      // bits a sample
  PutTag(wav, "data");
  Put32(wav, samples);
  for (uint32_t i = 0; i < samples; ++i) {
    wav.push_back((i / 10) % 2 == 0 ? 88 : 168);  // a 400 Hz square wave, quietly
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    return false;
  }
  bool written = std::fwrite(wav.data(), 1, wav.size(), f) == wav.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace driver
