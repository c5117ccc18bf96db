/*
 * Loads a JSON table of synthesised sounds and plays them by name through a fixed ring of audio
 * sources, while music goes straight to the audio backend. Awake claims the single instance, reads
 * the switches, loads the table and makes the players; Start then begins the music. Playing looks
 * up an entry, borrows the next player and notes it in the entry, where the stop functions find
 * it. The lists of saved and looping sounds hold raw pointers into the table, so they must be
 * emptied before the table is replaced.
 */
#include "framework/common/BrevantTAVIKAudioManager.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/Prefs.h"

#ifndef BASTION_CONTENT_DIR
// Used when the build defines no content directory; the path is relative and so depends on the
// working directory.
#define BASTION_CONTENT_DIR "content"
#endif

namespace Brevant::TAVIK {
namespace {

using Json = nlohmann::ordered_json;

// One sound of the table file: its playing values and how to synthesise it, either fully in
// "synth" or as a named preset (with "synth" fields on top), moved by "transpose" semitones and
// given its own noise "seed" so the members of a family differ.
struct SoundRecord {
    std::string name;
    float volume = 1.0f;
    // Both variances are full widths relative to the value: 0.2 moves it by up to a tenth either
    // way, as PlayOn draws it.
    float volumeVariance = 0.0f;
    float pitch = 1.0f;
    float pitchVariance = 0.0f;
    std::string preset;
    float transpose = 0.0f;
    // Zero means no seed of its own, and SynthOf then keeps the one already in the parameters.
    int seed = 0;
};
ENG_JSON_RECORD(SoundRecord, name, volume, volumeVariance, pitch, pitchVariance, preset, transpose, seed)

struct MusicRecord {
    float volume = 0.25f;
};
ENG_JSON_RECORD(MusicRecord, volume)

// A playing value from the file, or its default when it makes no sense.
float CheckValue(float value, float fallback, float min, const std::string& sound, const char* what) {
    // The minimum itself is accepted, so a volume of 0 passes, while a pitch of 0 lies below its
    // minimum of 0.001 and becomes 1.
    if (std::isfinite(value) && value >= min) return value;
    eng::Log::Warning(
        eng::Format("AudioManager: sound '{0}' has {1} {2}; using {3}", sound, what, value, fallback));
    return fallback;
}

// Makes the number suffix of a sound family: 3 gives "03" and 12 gives "12". The table has to use
// the same padding, or the name is not found.
std::string TwoDigits(int n) {
    std::string digits = std::to_string(n);
    return n >= 0 && n < 10 ? "0" + digits : digits;
}

// The synthesis of one entry: its preset, then its own "synth" fields on top.
bool SynthOf(const Json& item, const SoundRecord& record,
             const std::map<std::string, eng::SynthParams, std::less<>>& presets, eng::SynthParams& params) {
    if (!record.preset.empty()) {
        const auto found = presets.find(record.preset);
        // Returning false drops this one sound only; the loader goes on with the next entry.
        if (found == presets.end()) {
            eng::Log::Warning(
                eng::Format("AudioManager: sound '{0}' names the unknown preset '{1}'; "
                            "left out",
                            record.name, record.preset));
            return false;
        }
        params = found->second;
    }
    const auto synth = item.find("synth");
    if (synth != item.end()) {
        if (!eng::FromJsonValue(*synth, params)) {
            eng::Log::Warning(
                eng::Format("AudioManager: sound '{0}' has a 'synth' that is no "
                            "object; left out",
                            record.name));
            return false;
        }
    } else if (record.preset.empty()) {
        eng::Log::Warning(
            eng::Format("AudioManager: sound '{0}' has neither 'synth' nor 'preset'; "
                        "left out",
                        record.name));
        return false;
    }
    // The shift is added to what the parameters hold, so 2 from the preset and 3 from the entry
    // give 5. The seed replaces the old one instead.
    params.transpose += record.transpose;
    if (record.seed != 0) params.seed = record.seed;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

const eng::StaticReset BrevantTAVIKAudioManager::s_reset("BrevantTAVIKAudioManager", [] {
    // The table path is reset too, so a path given to SetSoundTablePath does not outlive the run.
    s_instance.Reset();
    SoundIsOn = true;
    MusicIsOn = true;
    m_volumeFactor = 1.0f;
    s_soundTablePath.clear();
});

BrevantTAVIKAudioManager* BrevantTAVIKAudioManager::Create() {
    if (BrevantTAVIKAudioManager* existing = I()) return existing;
    eng::Entity* holder = eng::Entity::Create("BrevantTAVIKAudioManager");
    // Awake registers the new component in s_instance, which is what the I() below returns.
    holder->AddComponent<BrevantTAVIKAudioManager>();
    return I();
}

void BrevantTAVIKAudioManager::Awake() {
    if (s_instance && s_instance.Get() != this) {
        // One manager per run: a second one (say, in a reloaded scene's layout) goes again.
        m_duplicate = true;
        eng::Destroy(&GetEntity());
        return;
    }
    Init();
    // Set before the table is loaded, because StartMusic and StopMusic act only for the registered
    // instance.
    s_instance = this;
    eng::DontDestroyOnLoad(&GetEntity());
    LoadSoundTable(SoundTablePath());
    // Made here already, so a sound asked for before the first frame has a player.
    CreatePlayers();
}

void BrevantTAVIKAudioManager::Start() {
    // A duplicate that still gets its Start must not take s_instance away from the first manager.
    if (m_duplicate) return;
    s_instance = this;
    CreatePlayers();
    m_playingAudios.clear();
    m_started = true;
    StartMusic();
}

void BrevantTAVIKAudioManager::Update() {
    // Walks backwards, so an erase shifts only elements already visited. An entry leaves when its
    // player is gone or has stopped; looping sounds are kept in their own list, which only the
    // stop functions and a table load shorten.
    for (std::size_t k = m_playingAudios.size(); k-- > 0;) {
        eng::AudioSource* player = m_playingAudios[k]->source.Get();
        if (!player || !player->IsPlaying())
            m_playingAudios.erase(m_playingAudios.begin() + static_cast<long>(k));
    }
}

void BrevantTAVIKAudioManager::OnDestroy() {
    if (s_instance.Get() != this) return;
    StopAllLoops();
    // Has to come before the reset below, since StopMusic does nothing once s_instance is no
    // longer this manager.
    StopMusic();
    s_instance.Reset();
}

// Does nothing once the players exist, so Awake, Start and PlaySound can each call it.
void BrevantTAVIKAudioManager::CreatePlayers() {
    if (!m_audioSources.empty()) return;
    m_audioSources.reserve(kPlayerCount);
    for (int k = 0; k < kPlayerCount; ++k)
        m_audioSources.emplace_back(&GetEntity().AddComponent<eng::AudioSource>());
}

eng::AudioSource* BrevantTAVIKAudioManager::Player(int index) const {
    if (index < 0 || index >= PlayerCount()) return nullptr;
    return m_audioSources[static_cast<std::size_t>(index)].Get();
}

// ---------------------------------------------------------------------------------------------
// Sound table

void BrevantTAVIKAudioManager::SetSoundTablePath(std::string path) { s_soundTablePath = std::move(path); }

std::string BrevantTAVIKAudioManager::SoundTablePath() {
    return s_soundTablePath.empty() ? std::string(BASTION_CONTENT_DIR) + "/sounds.json" : s_soundTablePath;
}

// Replaces the whole table. The old one is dropped first, so a file that cannot be read or has the
// wrong shape returns false and leaves no sounds at all, not the previous ones. A faulty single
// entry is left out with a warning and loading goes on.
bool BrevantTAVIKAudioManager::LoadSoundTable(const std::string& path) {
    // The entries are about to go: nothing may keep pointing at them.
    StopAllLoops();
    StopMusic();
    for (const auto& player : m_audioSources)
        if (eng::AudioSource* p = player.Get()) p->Stop();
    m_playingAudios.clear();
    sounds.clear();
    m_musicClip.reset();
    // Unknown names are reported once per table, so a new table may report the same name again.
    m_reportedUnknown.clear();

    std::ifstream file(path, std::ios::binary);
    if (!file) {
        eng::Log::Warning("AudioManager: the sound table '" + path + "' could not be read; no sounds");
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    // The last argument turns parse exceptions off: broken text gives a discarded value, which the
    // next test catches together with a wrong shape.
    const Json root = Json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("sounds") || !root["sounds"].is_array()) {
        eng::Log::Warning("AudioManager: the sound table '" + path +
                          "' is not an object with a 'sounds' list; no sounds");
        return false;
    }

    // Read before the sounds, wherever they stand in the file, because SynthOf looks preset names
    // up in this map.
    std::map<std::string, eng::SynthParams, std::less<>> presets;
    if (const auto p = root.find("presets"); p != root.end() && p->is_object()) {
        for (const auto& [name, value] : p->items()) {
            eng::SynthParams params;
            if (eng::FromJsonValue(value, params))
                presets.emplace(name, std::move(params));
            else
                eng::Log::Warning("AudioManager: preset '" + name + "' is no object; left out");
        }
    }

    // Built aside, since a growing vector moves its entries. Pointers to entries are taken only
    // from the finished table, which must not change size while they are in use.
    std::vector<SoundDesc> table;
    for (const Json& item : root["sounds"]) {
        SoundRecord record;
        if (!eng::FromJsonValue(item, record) || record.name.empty()) {
            eng::Log::Warning("AudioManager: a sound table entry without a name is left out");
            continue;
        }
        eng::SynthParams params;
        if (!SynthOf(item, record, presets, params)) continue;
        SoundDesc entry;
        entry.name = record.name;
        entry.clip = eng::SoundSynth::RenderWhenHeard(record.name, params);
        if (entry.clip->IsEmpty()) continue; // the synthesiser said why
        entry.volume = CheckValue(record.volume, 1.0f, 0.0f, record.name, "volume");
        entry.volumeVariance = CheckValue(record.volumeVariance, 0.0f, 0.0f, record.name, "volumeVariance");
        entry.pitch = CheckValue(record.pitch, 1.0f, 1e-3f, record.name, "pitch");
        entry.pitchVariance = CheckValue(record.pitchVariance, 0.0f, 0.0f, record.name, "pitchVariance");
        // A repeated name is only reported: the later entry joins the table as well, but FindSound
        // returns the first match.
        const bool duplicate =
            std::any_of(table.begin(), table.end(), [&](const SoundDesc& d) { return d.name == entry.name; });
        if (duplicate)
            eng::Log::Warning("AudioManager: sound '" + entry.name + "' is listed twice; the first plays");
        table.push_back(std::move(entry));
    }
    sounds = std::move(table);

    if (const auto m = root.find("music"); m != root.end()) {
        MusicRecord music;
        SoundRecord asSound;
        asSound.name = "music";
        // The object is read into two records because the default volume differs, 0.25 for music
        // and 1 for a sound; asSound supplies just the synthesis fields.
        eng::FromJsonValue(*m, music);
        eng::FromJsonValue(*m, asSound);
        eng::SynthParams params;
        if (!m->is_object()) {
            eng::Log::Warning("AudioManager: 'music' in '" + path + "' is no object; no music");
        } else if (SynthOf(*m, asSound, presets, params)) {
            params.loop = true;
            m_musicClip = eng::SoundSynth::RenderWhenHeard("music", params);
            // Unlike a sound's volume this one is also capped: 1.5 becomes 1, while -1 is replaced
            // by 0.25 with a warning.
            m_musicVolume = std::clamp(CheckValue(music.volume, 0.25f, 0.0f, "music", "volume"), 0.0f, 1.0f);
            if (m_musicClip->IsEmpty()) m_musicClip.reset();
        }
    }
    // During the load in Awake m_started is still false and Start begins the music; a later load
    // has stopped it above and restarts it here.
    if (m_started) StartMusic();
    eng::Log::Info(eng::Format("AudioManager: {0} sounds from '{1}'", sounds.size(), path));
    return true;
}

// Matches the exact name. The pointer holds until the next LoadSoundTable, which clears the
// entries.
SoundDesc* BrevantTAVIKAudioManager::FindSound(std::string_view name) {
    for (SoundDesc& entry : sounds)
        if (entry.name == name) return &entry;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Playing

void BrevantTAVIKAudioManager::SetVolumeFactor(float factor) {
    if (!std::isfinite(factor)) {
        eng::Log::Warning("AudioManager: a volume factor that is not a number is ignored");
        return;
    }
    // PlayOn multiplies this in when a sound starts, so sounds already playing keep their volume.
    m_volumeFactor = factor;
}

// Null when sound is switched off, no manager exists or the name is unknown, so callers have to
// check the result.
SoundDesc* BrevantTAVIKAudioManager::Play(std::string_view sound, float factor, float delay, bool loop) {
    if (!SoundIsOn) return nullptr;
    BrevantTAVIKAudioManager* self = I();
    if (!self) return nullptr;
    return self->PlaySound(sound, factor, delay, loop);
}

SoundDesc* BrevantTAVIKAudioManager::PlaySound(std::string_view sound, float factor, float delay, bool loop) {
    if (!std::isfinite(factor)) {
        eng::Log::Warning(
            eng::Format("AudioManager: '{0}' asked with a factor that is not a number; "
                        "using 1",
                        sound));
        factor = 1.0f;
    }
    if (!std::isfinite(delay)) delay = 0.0f;
    SoundDesc* entry = FindSound(sound);
    if (!entry) {
        // The insertion succeeds only for a name not seen before, which limits the warning to one
        // per name.
        if (m_reportedUnknown.emplace(sound).second)
            eng::Log::Warning(eng::Format("AudioManager: there is no sound named '{0}'", sound));
        return nullptr;
    }
    CreatePlayers();
    // The players take turns: at most 20 sounds overlap, and the 21st cuts the oldest.
    const int index = m_audioSourceIndex % PlayerCount();
    // Wraps around, so with 20 players index 19 is followed by 0 and the counter never grows out
    // of range.
    m_audioSourceIndex = (m_audioSourceIndex + 1) % PlayerCount();
    eng::AudioSource* player = Player(index);
    // One entry serves every play of its name, so source stands for the player of the latest one.
    entry->source = player;
    if (player) PlayOn(*entry, *player, m_volumeFactor * factor, delay, loop);
    if (loop) m_loopAudios.push_back(entry);
    return entry;
}

void BrevantTAVIKAudioManager::PlayOn(SoundDesc& entry, eng::AudioSource& player, float factor, float delay,
                                      bool loop) {
    // A player once set to volume 0 stays silent for whatever is routed to it later.
    if (!(player.Volume() > std::numeric_limits<float>::denorm_min())) return;
    // With volume 0.8 and variance 0.2, u lies between -0.1 and 0.1, and at factor 1 the player
    // gets a volume between 0.72 and 0.88.
    const float u = eng::Random::Range(-entry.volumeVariance / 2.0f, entry.volumeVariance / 2.0f);
    player.SetVolume(entry.volume * (1.0f + u) * factor);
    player.SetClip(entry.clip);
    // The pitch varies in the same way with a draw of its own; the factor affects the volume
    // alone.
    const float w = eng::Random::Range(-entry.pitchVariance / 2.0f, entry.pitchVariance / 2.0f);
    player.SetPitch(entry.pitch * (1.0f + w));
    player.SetLoop(loop);
    if (delay <= 0.0f)
        player.Play();
    else
        player.PlayDelayed(delay);
}

SoundDesc* BrevantTAVIKAudioManager::PlayAndSave(std::string_view sound, float factor, float delay,
                                                 bool loop) {
    SoundDesc* entry = Play(sound, factor, delay, loop);
    if (!entry) return nullptr;
    // I() cannot be null here, because Play returned an entry and does so only with a live
    // manager.
    std::vector<SoundDesc*>& saved = I()->m_playingAudios;
    // An entry is listed once however often it is played, so removing it once is enough.
    if (std::find(saved.begin(), saved.end(), entry) == saved.end()) saved.push_back(entry);
    return entry;
}

SoundDesc* BrevantTAVIKAudioManager::PlayRandom(std::string_view sound, int count, float factor, float delay,
                                                bool loop) {
    if (count <= 0) {
        eng::Log::Warning(
            eng::Format("AudioManager: PlayRandom of '{0}' with {1} choices plays nothing", sound, count));
        return nullptr;
    }
    // The remainder picks a member from 1 to count: with count 5, a draw of 123457 leaves 2 and
    // gives the suffix "03".
    const int r = eng::Random::Range(0, 1000000);
    return Play(std::string(sound) + TwoDigits(r % count + 1), factor, delay, loop);
}

SoundDesc* BrevantTAVIKAudioManager::PlayNextRandom(std::string_view sound, int count, int& soundNumber) {
    if (count <= 0) {
        eng::Log::Warning(
            eng::Format("AudioManager: PlayNextRandom of '{0}' with {1} choices plays "
                        "nothing",
                        sound, count));
        return nullptr;
    }
    // The second remainder keeps negative counters in range: with count 4, -1 gives 4, 0 gives 1
    // and 5 gives 2.
    const int n = (soundNumber % count + count) % count + 1;
    // The caller owns the counter, so each caller steps through the family at its own pace. It
    // moves on even when sound is off and nothing is heard.
    ++soundNumber;
    return Play(std::string(sound) + TwoDigits(n), 1.0f, 0.0f, false);
}

void BrevantTAVIKAudioManager::PlayBigCoin(int count) {
    for (int k = 0; k < count; ++k) {
        // Random delays of up to a quarter of a second spread the coins, which would otherwise all
        // start together.
        const float delay = 0.25f * eng::Random::Value();
        PlayRandom("coin_big_", 5, 1.0f, delay, false);
    }
}

void BrevantTAVIKAudioManager::ButtonClicked() { Play("click", 1.0f, 0.0f, false); }

// Only builds a name and plays nothing. The number is not padded: it appends "3" where PlayRandom
// would use "03".
std::string BrevantTAVIKAudioManager::Random(std::string_view sound, int count) {
    return std::string(sound) + std::to_string(eng::Random::Range(1, count + 1));
}

// ---------------------------------------------------------------------------------------------
// Stopping

void BrevantTAVIKAudioManager::StopLoopSound(std::string_view s) {
    BrevantTAVIKAudioManager* self = I();
    if (!self) return;
    auto& loops = self->m_loopAudios;
    // Stops the first loop with that name; a name that is not looping changes nothing.
    const auto found = std::find_if(loops.begin(), loops.end(), [&](SoundDesc* e) { return e->name == s; });
    if (found == loops.end()) return;
    if (eng::AudioSource* player = (*found)->source.Get()) player->Stop();
    loops.erase(found);
}

// Stops at most one sound: saved sounds are searched before loops, and the first match ends the
// search. With isContains, "coin" also matches "coin_big_03". A sound started by plain Play
// without looping is in neither list and runs to its end.
void BrevantTAVIKAudioManager::StopSound(std::string_view s, bool isContains) {
    BrevantTAVIKAudioManager* self = I();
    if (!self) return;
    const auto matches = [&](SoundDesc* e) {
        return isContains ? e->name.find(s) != std::string::npos : e->name == s;
    };
    for (std::vector<SoundDesc*>* list : {&self->m_playingAudios, &self->m_loopAudios}) {
        const auto found = std::find_if(list->begin(), list->end(), matches);
        if (found == list->end()) continue;
        if (eng::AudioSource* player = (*found)->source.Get()) player->Stop();
        list->erase(found);
        return;
    }
}

// Ends the looping sounds only; one-shots run out by themselves and the music goes on.
void BrevantTAVIKAudioManager::StopAllSounds() {
    if (BrevantTAVIKAudioManager* self = I()) self->StopAllLoops();
}

void BrevantTAVIKAudioManager::StopAllLoops() {
    for (SoundDesc* entry : m_loopAudios)
        if (eng::AudioSource* player = entry->source.Get()) player->Stop();
    // The entries stay in the table; only the record of them as loops is dropped.
    m_loopAudios.clear();
}

// ---------------------------------------------------------------------------------------------
// Switches and music

void BrevantTAVIKAudioManager::Init() {
    // A switch never stored counts as on, and a stored value other than 1 as off.
    SoundIsOn = eng::Prefs::GetInt(SOUND_ON, 1) == 1;
    MusicIsOn = eng::Prefs::GetInt(MUSIC_ON, 1) == 1;
    // The preference holds only the choice, so the backend has to be paused anew in each run.
    if (!SoundIsOn) eng::Audio::Backend().PauseAll();
}

// PauseAll halts what is already sounding, while SoundIsOn makes Play refuse new sounds; both are
// needed for silence.
void BrevantTAVIKAudioManager::ToggleSound() {
    SoundIsOn = !SoundIsOn;
    eng::Prefs::SetInt(SOUND_ON, SoundIsOn ? 1 : 0);
    if (SoundIsOn)
        eng::Audio::Backend().ResumeAll();
    else
        eng::Audio::Backend().PauseAll();
}

void BrevantTAVIKAudioManager::ToggleMusic() {
    MusicIsOn = !MusicIsOn;
    eng::Prefs::SetInt(MUSIC_ON, MusicIsOn ? 1 : 0);
    // The switch and its preference have changed by now even without a manager, and the next one
    // reads them in Init.
    BrevantTAVIKAudioManager* self = I();
    if (!self) return;
    if (MusicIsOn)
        self->StartMusic();
    else
        self->StopMusic();
}

// Only the s_instance drives the music, so a manager on its way out cannot cut it.
void BrevantTAVIKAudioManager::StartMusic() {
    // The clip is null when the table has no usable music, and then nothing starts.
    if (s_instance.Get() == this && MusicIsOn && m_musicClip)
        eng::Audio::Backend().PlayMusic(m_musicClip, m_musicVolume);
}

void BrevantTAVIKAudioManager::StopMusic() {
    if (s_instance.Get() == this) eng::Audio::Backend().StopMusic();
}

} // namespace Brevant::TAVIK
