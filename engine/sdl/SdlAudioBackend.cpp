#include "engine/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioResampler.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kRequestedRate = 44100;
constexpr int kRequestedChannels = 2;
constexpr int kChunkSize = 1024;

// Interleaved floats in the device's sample format (16-bit or float; the mixer is opened for
// 16-bit and SDL converts for the device, so nothing else turns up).
std::vector<Uint8> Encode(const std::vector<float>& samples, Uint16 format) {
    std::vector<Uint8> bytes;
    if (format == AUDIO_F32SYS) {
        bytes.resize(samples.size() * sizeof(float));
        std::memcpy(bytes.data(), samples.data(), bytes.size());
        return bytes;
    }
    bytes.resize(samples.size() * sizeof(Sint16));
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const auto s = static_cast<Sint16>(std::lround(std::clamp(samples[k], -1.0f, 1.0f) * 32767.0f));
        std::memcpy(&bytes[k * sizeof(Sint16)], &s, sizeof s);
    }
    return bytes;
}

int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

} // namespace

struct SdlAudioBackend::Impl {
    bool open = false;
    std::string driver;
    int rate = 0;
    int channels = 0;
    Uint16 format = AUDIO_S16SYS;

    struct Voice {
        Mix_Chunk* chunk = nullptr;
        std::vector<Uint8> bytes; // the chunk's samples; the chunk does not own them
    };
    std::array<Voice, kChannels> voices;

    // Music, read by the mixer's thread through the hook.
    std::mutex musicMutex;
    std::vector<float> music; // interleaved at the device's rate and channels
    std::size_t musicPos = 0; // in samples
    float musicVolume = 0.0f;
    bool musicOn = false;
    bool musicPaused = false;

    bool TryOpen() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(kRequestedRate, MIX_DEFAULT_FORMAT, kRequestedChannels, kChunkSize) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }

    void FreeVoice(int channel) {
        Voice& v = voices[static_cast<std::size_t>(channel)];
        if (!v.chunk) return;
        Mix_HaltChannel(channel); // synchronous with the mixer, so the samples can go now
        Mix_FreeChunk(v.chunk);
        v.chunk = nullptr;
        v.bytes.clear();
    }

    static void SDLCALL MusicHook(void* user, Uint8* stream, int length) {
        auto* self = static_cast<Impl*>(user);
        std::lock_guard<std::mutex> lock(self->musicMutex);
        const std::size_t width = self->format == AUDIO_F32SYS ? sizeof(float) : sizeof(Sint16);
        const std::size_t count = static_cast<std::size_t>(length) / width;
        if (!self->musicOn || self->musicPaused || self->music.empty()) {
            std::memset(stream, 0, static_cast<std::size_t>(length));
            return;
        }
        for (std::size_t k = 0; k < count; ++k) {
            const float s = self->music[self->musicPos] * self->musicVolume;
            self->musicPos = (self->musicPos + 1) % self->music.size();
            if (width == sizeof(float)) {
                std::memcpy(stream + k * width, &s, sizeof s);
            } else {
                const auto v = static_cast<Sint16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
                std::memcpy(stream + k * width, &v, sizeof v);
            }
        }
    }
};

SdlAudioBackend::SdlAudioBackend() : m_impl(std::make_unique<Impl>()) {
    bool open = m_impl->TryOpen();
    if (!open) {
        const std::string error = SDL_GetError();
        // No sound card (ALSA cannot open a device): the dummy driver keeps the mixer's clock
        // running so the game plays on, silently, exactly as it would with sound.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open = m_impl->TryOpen();
        // Only this attempt wanted the dummy: a later device (a sound card plugged in, the next
        // run of a test) tries the real drivers again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (open) Log::Info("audio: no audio device (" + error + "); playing on the silent dummy driver");
    }
    if (!open) {
        Log::Warning(std::string("audio: no audio device and no dummy driver (") + SDL_GetError() +
                     "); sound is off for this run");
        return;
    }
    m_impl->open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    m_impl->driver = driver ? driver : "";
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || (channels != 1 && channels != 2) ||
        (format != AUDIO_S16SYS && format != AUDIO_F32SYS)) {
        Log::Warning(
            Format("audio: the device opened with {0} Hz, {1} channels, format {2}, which we "
                   "cannot feed; sound is off for this run",
                   rate, channels, format));
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_impl->open = false;
        return;
    }
    m_impl->rate = rate;
    m_impl->channels = channels;
    m_impl->format = format;
    Mix_AllocateChannels(kChannels);
    Mix_HookMusic(&Impl::MusicHook, m_impl.get());
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!m_impl->open) return;
    Mix_HookMusic(nullptr, nullptr);
    for (int c = 0; c < kChannels; ++c) m_impl->FreeVoice(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioBackend> SdlAudioBackend::Create() { return std::make_unique<SdlAudioBackend>(); }

bool SdlAudioBackend::IsAudible() const { return m_impl->open && m_impl->driver != "dummy"; }
bool SdlAudioBackend::IsOpen() const { return m_impl->open; }
const std::string& SdlAudioBackend::DriverName() const { return m_impl->driver; }
int SdlAudioBackend::DeviceRate() const { return m_impl->rate; }
int SdlAudioBackend::DeviceChannels() const { return m_impl->channels; }

void SdlAudioBackend::DoPlay(int channel, const std::shared_ptr<const AudioClip>& clip, float volume,
                             float pitch, bool loop) {
    if (!m_impl->open) return;
    m_impl->FreeVoice(channel);
    Impl::Voice& v = m_impl->voices[static_cast<std::size_t>(channel)];
    v.bytes =
        Encode(AudioResampler::Resample(*clip, pitch, m_impl->rate, m_impl->channels, loop), m_impl->format);
    if (v.bytes.empty()) return;
    v.chunk = Mix_QuickLoad_RAW(v.bytes.data(), static_cast<Uint32>(v.bytes.size()));
    if (!v.chunk) {
        Log::Warning(Format("audio: could not make a chunk of '{0}': {1}", clip->Name(), SDL_GetError()));
        v.bytes.clear();
        return;
    }
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, v.chunk, loop ? -1 : 0) < 0) {
        Log::Warning(Format("audio: could not play '{0}': {1}", clip->Name(), Mix_GetError()));
        return;
    }
    if (IsPaused()) Mix_Pause(channel);
}

void SdlAudioBackend::DoSetVolume(int channel, float volume) {
    if (m_impl->open) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioBackend::DoStop(int channel) {
    if (m_impl->open) Mix_HaltChannel(channel);
}

bool SdlAudioBackend::DoIsPlaying(int channel) const {
    // Paused channels count as playing, as the interface wants.
    return m_impl->open && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::DoPauseAll() {
    if (!m_impl->open) return;
    Mix_Pause(-1);
    std::lock_guard<std::mutex> lock(m_impl->musicMutex);
    m_impl->musicPaused = true;
}

void SdlAudioBackend::DoResumeAll() {
    if (!m_impl->open) return;
    Mix_Resume(-1);
    std::lock_guard<std::mutex> lock(m_impl->musicMutex);
    m_impl->musicPaused = false;
}

void SdlAudioBackend::DoPlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!m_impl->open) return;
    // Resample outside the lock so the mixer's thread never waits on it.
    std::vector<float> samples = AudioResampler::Resample(*clip, 1.0, m_impl->rate, m_impl->channels, true);
    std::lock_guard<std::mutex> lock(m_impl->musicMutex);
    m_impl->music = std::move(samples);
    m_impl->musicPos = 0;
    m_impl->musicVolume = volume;
    m_impl->musicOn = true;
}

void SdlAudioBackend::DoStopMusic() {
    if (!m_impl->open) return;
    std::vector<float> old;
    {
        std::lock_guard<std::mutex> lock(m_impl->musicMutex);
        m_impl->musicOn = false;
        old.swap(m_impl->music);
        m_impl->musicPos = 0;
    }
}

} // namespace eng
