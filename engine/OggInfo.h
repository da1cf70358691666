#pragma once
// The length of an Ogg Vorbis stream from its headers alone, without decoding
// it: the sample rate of the identification header and the sample position
// of the stream's last page. Headless runs and the silent audio back end need
// a clip's length to know when it ends.
#include <string>

namespace engine {

// Seconds of audio in the bytes of an Ogg Vorbis file; negative when they are
// not one (no Vorbis identification header, no page with a sample position).
double OggVorbisSeconds(const std::string& bytes);

}  // namespace engine
