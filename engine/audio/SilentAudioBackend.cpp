#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace eng {

SilentAudioBackend::SilentAudioBackend(int channels) : m_channels(std::max(channels, 0)) {}

} // namespace eng
