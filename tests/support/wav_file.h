// Audio files for the tests that play them: a tone of a given length as a
// PCM WAV file (8000 samples a second, 8-bit mono).
#pragma once
#include <string>

namespace driver {

bool WriteToneWav(const std::string& path, unsigned milliseconds);

}  // namespace driver
