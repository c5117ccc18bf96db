#pragma once
// The game's sound effects, played by name from the sound table (content/sounds.json, each sound
// checked at start-up and synthesised when first heard) through a pool of 20 players used in turn, each play with its own
// random volume and pitch. Keeps the stored sound and music switches and the quiet music loop.
// Everything is static so any code can play a sound; nothing plays without the one persistent
// instance or while sound is switched off.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"

namespace Brevant::TAVIK {

/// One entry of the sound table.
struct SoundDesc {
    std::string name;
    std::shared_ptr<const eng::AudioClip> clip;
    float volume = 1.0f;
    float volumeVariance = 0.0f; ///< the volume varies by up to half of this, either way, as a share
    float pitch = 1.0f;
    float pitchVariance = 0.0f;        ///< the pitch likewise
    eng::Ref<eng::AudioSource> source; ///< the player it last played on
};

class BrevantTAVIKAudioManager : public eng::Component {
public:
    static constexpr const char* MUSIC_ON = "fernwick_tavik_MUSIC_ON";
    static constexpr const char* SOUND_ON = "fernwick_tavik_SOUND_ON";
    /// Players in the pool: at most this many sounds overlap.
    static constexpr int kPlayerCount = 20;

    /// The sound switch (stored under SOUND_ON); true until loaded.
    static inline bool SoundIsOn = true;
    /// The music switch (stored under MUSIC_ON); true until loaded.
    static inline bool MusicIsOn = true;

    /// Global volume factor for every play (1).
    static float VolumeFactor() { return m_volumeFactor; }
    static void SetVolumeFactor(float factor);

    /// The live instance, or null.
    static BrevantTAVIKAudioManager* I() { return s_instance.Get(); }
    /// The instance, created on a persistent entity when there is none.
    static BrevantTAVIKAudioManager* Create();

    /// Plays the named sound after `delay` seconds of frame time (at once when not positive),
    /// at `factor` times its volume, looping with `loop`. Null when sound is off, there is no
    /// instance or the table has no such sound (logged once per name).
    static SoundDesc* Play(std::string_view sound, float factor = 1.0f, float delay = 0.0f,
                           bool loop = false);
    /// Play, and keeps the entry (once) until its player stops, so StopSound can find it.
    static SoundDesc* PlayAndSave(std::string_view sound, float factor = 1.0f, float delay = 0.0f,
                                  bool loop = false);
    /// Plays `sound` followed by a random number 1..count in at least two digits ("coin_big_03").
    static SoundDesc* PlayRandom(std::string_view sound, int count, float factor = 1.0f, float delay = 0.0f,
                                 bool loop = false);
    /// Plays `sound` followed by (soundNumber mod count) + 1 in two digits, then counts
    /// soundNumber on.
    static SoundDesc* PlayNextRandom(std::string_view sound, int count, int& soundNumber);
    /// `count` big-coin sounds, each after its own random delay of up to 0.25 s.
    static void PlayBigCoin(int count);
    /// The click of every page button.
    static void ButtonClicked();
    /// `sound` followed by a random number 1..count, without leading zeros.
    static std::string Random(std::string_view sound, int count);

    /// Stops and forgets the first looping entry named exactly `s`.
    static void StopLoopSound(std::string_view s);
    /// Stops the first saved (then looping) entry named `s`, or whose name contains it, and
    /// forgets it.
    static void StopSound(std::string_view s, bool isContains = false);
    /// Stops and forgets every looping entry.
    static void StopAllSounds();

    /// Flips the sound switch, stores it, and pauses or resumes all game audio.
    static void ToggleSound();
    /// Flips the music switch, stores it, and starts or stops the music loop.
    static void ToggleMusic();
    /// Loads both switches (absent = on); pauses all game audio when sound is off.
    static void Init();

    /// The file the next instance loads its table from (default: the content folder's
    /// sounds.json); empty restores the default.
    static void SetSoundTablePath(std::string path);
    static std::string SoundTablePath();

    /// Replaces the table with the one in the file (stopping what plays). A missing or
    /// malformed file is logged and leaves an empty table; false then.
    bool LoadSoundTable(const std::string& path);
    const std::vector<SoundDesc>& Sounds() const { return sounds; }
    /// The first entry with that exact name, or null.
    SoundDesc* FindSound(std::string_view name);
    /// The music loop from the table, or null.
    const std::shared_ptr<const eng::AudioClip>& MusicClip() const { return m_musicClip; }

    int PlayerCount() const { return static_cast<int>(m_audioSources.size()); }
    eng::AudioSource* Player(int index) const;
    const std::vector<SoundDesc*>& LoopAudios() const { return m_loopAudios; }
    const std::vector<SoundDesc*>& PlayingAudios() const { return m_playingAudios; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    SoundDesc* PlaySound(std::string_view sound, float factor, float delay, bool loop);
    void PlayOn(SoundDesc& entry, eng::AudioSource& player, float factor, float delay, bool loop);
    void CreatePlayers();
    void StopAllLoops();
    void StartMusic();
    void StopMusic();

    static inline float m_volumeFactor = 1.0f;
    static inline eng::Ref<BrevantTAVIKAudioManager> s_instance;
    static inline std::string s_soundTablePath;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;

    std::vector<SoundDesc> sounds;
    std::vector<eng::Ref<eng::AudioSource>> m_audioSources;
    std::vector<SoundDesc*> m_loopAudios;
    std::vector<SoundDesc*> m_playingAudios;
    int m_audioSourceIndex = 0;
    std::shared_ptr<const eng::AudioClip> m_musicClip;
    float m_musicVolume = 0.0f;
    std::set<std::string, std::less<>> m_reportedUnknown;
    bool m_duplicate = false;
    bool m_started = false;
};

} // namespace Brevant::TAVIK
