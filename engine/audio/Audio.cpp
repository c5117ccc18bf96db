#include "engine/audio/Audio.h"

#include <algorithm>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}

std::vector<bool>& Taken() {
    static std::vector<bool> taken;
    return taken;
}

} // namespace

AudioBackend& Audio::Backend() { return *Installed(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    Installed() = std::move(backend);
}

int Audio::AcquireChannel() {
    std::vector<bool>& taken = Taken();
    const int count = Backend().ChannelCount();
    for (int c = 0; c < count; ++c) {
        const auto index = static_cast<std::size_t>(c);
        if (index >= taken.size()) taken.resize(index + 1, false);
        if (!taken[index]) {
            taken[index] = true;
            return c;
        }
    }
    Log::Warning(Format("audio: all {0} channels are taken; this player stays silent", count));
    return -1;
}

void Audio::ReleaseChannel(int channel) {
    std::vector<bool>& taken = Taken();
    if (channel < 0 || static_cast<std::size_t>(channel) >= taken.size()) return;
    taken[static_cast<std::size_t>(channel)] = false;
}

int Audio::ChannelsInUse() {
    const std::vector<bool>& taken = Taken();
    return static_cast<int>(std::count(taken.begin(), taken.end(), true));
}

} // namespace eng
