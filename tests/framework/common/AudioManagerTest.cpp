#include "framework/common/BrevantTAVIKAudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using Brevant::TAVIK::BrevantTAVIKAudioManager;
using Brevant::TAVIK::SoundDesc;
using eng::RecordingAudioBackend;
using Kind = RecordingAudioBackend::CallKind;
using Manager = BrevantTAVIKAudioManager;

nlohmann::json Sound(const std::string& name, float volume, float volumeVariance = 0.0f,
                     float pitchVariance = 0.0f) {
    return {{"name", name},
            {"volume", volume},
            {"volumeVariance", volumeVariance},
            {"pitch", 1.0},
            {"pitchVariance", pitchVariance},
            {"synth", {{"voices", {{{"length", 0.1}}}}}}};
}

// A small table with known values: the content's own table is tested for coverage elsewhere.
std::string TestTable() {
    nlohmann::json sounds = nlohmann::json::array();
    sounds.push_back(Sound("click", 0.5f, 0.2f, 0.3f));
    sounds.push_back(Sound("steady", 0.8f));
    sounds.push_back(Sound("hum", 0.6f));
    for (const char* n : {"01", "02", "03"}) sounds.push_back(Sound(std::string("shape_drop_") + n, 0.7f));
    for (const char* n : {"01", "02", "03", "04", "05"})
        sounds.push_back(Sound(std::string("coin_big_") + n, 0.4f));
    nlohmann::json table = {{"sounds", sounds},
                            {"music", {{"volume", 0.2}, {"synth", {{"voices", {{{"length", 0.5}}}}}}}}};
    return table.dump();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class AudioManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Prefs::OpenInMemory();
        auto backend = std::make_unique<RecordingAudioBackend>();
        m_backend = backend.get();
        eng::Audio::SetBackend(std::move(backend));
        m_table = m_dir.Path() / "sounds.json";
        WriteFile(m_table, TestTable());
        Manager::SetSoundTablePath(m_table.string());
        Manager::SoundIsOn = true;
        Manager::MusicIsOn = true;
        Manager::SetVolumeFactor(1.0f);
    }
    void TearDown() override {
        EngineTest::TearDown(); // the manager goes before its backend does
        Manager::SetSoundTablePath("");
        eng::Audio::SetBackend(nullptr);
    }
    // A manager that has run its first frame.
    Manager* StartManager() {
        Manager* manager = Manager::Create();
        Step(1);
        m_backend->ClearCalls();
        return manager;
    }
    std::vector<std::string> PlayedNames() const {
        std::vector<std::string> names;
        for (const auto& call : m_backend->Plays()) names.push_back(call.clip);
        return names;
    }

    testing_support::TempDir m_dir;
    std::filesystem::path m_table;
    RecordingAudioBackend* m_backend = nullptr;
};

TEST_F(AudioManagerTest, TwentyPlayersTakeTurnsAndTheTwentyFirstCutsTheFirst) {
    Manager* manager = StartManager();
    ASSERT_EQ(manager->PlayerCount(), 20);
    for (int k = 0; k < 20; ++k) ASSERT_NE(Manager::Play("steady"), nullptr);
    SoundDesc* last = Manager::Play("click");
    ASSERT_NE(last, nullptr);

    const auto plays = m_backend->Plays();
    ASSERT_EQ(plays.size(), 21u);
    std::set<int> channels;
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(plays[static_cast<std::size_t>(k)].channel, manager->Player(k)->Channel());
        channels.insert(plays[static_cast<std::size_t>(k)].channel);
    }
    EXPECT_EQ(channels.size(), 20u);
    EXPECT_EQ(plays[20].channel, manager->Player(0)->Channel());
    EXPECT_EQ(last->source.Get(), manager->Player(0));
    EXPECT_EQ(m_backend->Channel(manager->Player(0)->Channel()).clip->Name(), "click");
    EXPECT_EQ(m_backend->PlayingCount(), 20);
}

TEST_F(AudioManagerTest, VolumeAndPitchVaryWithinTheirVariance) {
    StartManager();
    for (int k = 0; k < 300; ++k) Manager::Play("click", 0.5f);
    float vMin = 1, vMax = 0, pMin = 10, pMax = 0;
    for (const auto& call : m_backend->Plays()) {
        // click: volume 0.5 ± 10 %, here at factor 0.5; pitch 1 ± 15 %.
        EXPECT_GE(call.volume, 0.25f * 0.9f - 1e-6f);
        EXPECT_LE(call.volume, 0.25f * 1.1f + 1e-6f);
        EXPECT_GE(call.pitch, 0.85f - 1e-6f);
        EXPECT_LE(call.pitch, 1.15f + 1e-6f);
        vMin = std::min(vMin, call.volume), vMax = std::max(vMax, call.volume);
        pMin = std::min(pMin, call.pitch), pMax = std::max(pMax, call.pitch);
    }
    EXPECT_GT(vMax - vMin, 0.04f); // most of the 0.05 span is used
    EXPECT_GT(pMax - pMin, 0.25f);

    m_backend->ClearCalls();
    Manager::SetVolumeFactor(0.5f);
    Manager::Play("steady");
    ASSERT_EQ(m_backend->Plays().size(), 1u);
    EXPECT_FLOAT_EQ(m_backend->Plays()[0].volume, 0.4f); // no variance: exactly 0.8 × 0.5
    EXPECT_FLOAT_EQ(m_backend->Plays()[0].pitch, 1.0f);
}

TEST_F(AudioManagerTest, APlayerOnceSetToZeroVolumeStaysSilent) {
    StartManager();
    Manager::Play("steady", 0.0f); // player 0 now has volume 0
    for (int k = 0; k < 19; ++k) Manager::Play("steady");
    m_backend->ClearCalls();
    SoundDesc* entry = Manager::Play("click"); // back on player 0
    ASSERT_NE(entry, nullptr);                 // the entry still comes back
    EXPECT_TRUE(m_backend->Plays().empty());
    Manager::Play("click"); // player 1 is fine
    EXPECT_EQ(m_backend->Plays().size(), 1u);
}

TEST_F(AudioManagerTest, LoopsAreKeptUntilStopped) {
    Manager* manager = StartManager();
    SoundDesc* hum = Manager::Play("hum", 1.0f, 0.0f, true);
    Manager::Play("steady", 1.0f, 0.0f, true);
    Manager::Play("click");
    ASSERT_EQ(m_backend->Plays().size(), 3u);
    EXPECT_TRUE(m_backend->Plays()[0].loop);
    EXPECT_FALSE(m_backend->Plays()[2].loop);
    ASSERT_EQ(manager->LoopAudios().size(), 2u);

    const int humChannel = hum->source->Channel();
    Manager::StopLoopSound("hu"); // exact names only
    EXPECT_EQ(manager->LoopAudios().size(), 2u);
    Manager::StopLoopSound("hum");
    EXPECT_FALSE(m_backend->IsPlaying(humChannel));
    ASSERT_EQ(manager->LoopAudios().size(), 1u);
    EXPECT_EQ(manager->LoopAudios()[0]->name, "steady");

    Manager::StopAllSounds();
    EXPECT_TRUE(manager->LoopAudios().empty());
    EXPECT_EQ(m_backend->PlayingCount(), 1); // only the one-shot click is left
}

TEST_F(AudioManagerTest, SavedSoundsAreFoundByStopSound) {
    Manager* manager = StartManager();
    SoundDesc* hum = Manager::PlayAndSave("hum", 1.0f, 0.0f, true);
    Manager::PlayAndSave("hum", 1.0f, 0.0f, true);
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(manager->PlayingAudios().size(), 1u); // kept once
    EXPECT_EQ(manager->LoopAudios().size(), 2u);

    // The saved list is searched first; one entry goes per call.
    Manager::StopSound("um", true);
    EXPECT_TRUE(manager->PlayingAudios().empty());
    EXPECT_EQ(manager->LoopAudios().size(), 2u);
    EXPECT_FALSE(m_backend->IsPlaying(hum->source->Channel()));
    Manager::StopSound("hu"); // not contained, not equal: nothing
    EXPECT_EQ(manager->LoopAudios().size(), 2u);
    Manager::StopSound("hum");
    EXPECT_EQ(manager->LoopAudios().size(), 1u);

    // A saved sound is forgotten on the frame after its player stops.
    SoundDesc* steady = Manager::PlayAndSave("steady");
    Step(1);
    EXPECT_EQ(manager->PlayingAudios().size(), 1u);
    m_backend->Finish(steady->source->Channel());
    Step(1);
    EXPECT_TRUE(manager->PlayingAudios().empty());
}

TEST_F(AudioManagerTest, SwitchesAreStoredAndHonoured) {
    eng::Prefs::SetInt(Manager::SOUND_ON, 0);
    eng::Prefs::SetInt(Manager::MUSIC_ON, 0);
    StartManager();
    EXPECT_FALSE(Manager::SoundIsOn);
    EXPECT_FALSE(Manager::MusicIsOn);
    EXPECT_TRUE(m_backend->IsPaused());
    EXPECT_FALSE(m_backend->IsMusicPlaying());

    EXPECT_EQ(Manager::Play("steady"), nullptr);
    Manager::PlayBigCoin(5);
    EXPECT_EQ(Manager::PlayRandom("shape_drop_", 3), nullptr);
    Step(30);
    EXPECT_TRUE(m_backend->Plays().empty());

    Manager::ToggleSound();
    EXPECT_TRUE(Manager::SoundIsOn);
    EXPECT_EQ(eng::Prefs::GetInt(Manager::SOUND_ON, -1), 1);
    EXPECT_FALSE(m_backend->IsPaused());
    EXPECT_NE(Manager::Play("steady"), nullptr);
    EXPECT_EQ(m_backend->Plays().size(), 1u);

    Manager::ToggleSound();
    EXPECT_EQ(eng::Prefs::GetInt(Manager::SOUND_ON, -1), 0);
    EXPECT_TRUE(m_backend->IsPaused());

    Manager::ToggleMusic();
    EXPECT_EQ(eng::Prefs::GetInt(Manager::MUSIC_ON, -1), 1);
    EXPECT_TRUE(m_backend->IsMusicPlaying());
    EXPECT_EQ(m_backend->Calls().back().clip, "music");
    EXPECT_FLOAT_EQ(m_backend->Calls().back().volume, 0.2f);
    Manager::ToggleMusic();
    EXPECT_EQ(eng::Prefs::GetInt(Manager::MUSIC_ON, -1), 0);
    EXPECT_FALSE(m_backend->IsMusicPlaying());
}

TEST_F(AudioManagerTest, AbsentSwitchesMeanOnAndStartTheMusic) {
    StartManager();
    EXPECT_TRUE(Manager::SoundIsOn);
    EXPECT_TRUE(Manager::MusicIsOn);
    EXPECT_FALSE(m_backend->IsPaused());
    EXPECT_TRUE(m_backend->IsMusicPlaying());
    EXPECT_FALSE(eng::Prefs::HasKey(Manager::SOUND_ON)); // reading stores nothing
}

TEST_F(AudioManagerTest, ToggleSoundPausesAndResumesWhatPlays) {
    StartManager();
    SoundDesc* hum = Manager::Play("hum", 1.0f, 0.0f, true);
    Manager::Play("steady", 1.0f, 0.1f); // still waiting for its start
    Manager::ToggleSound();
    Step(30);
    EXPECT_TRUE(m_backend->IsPaused());
    EXPECT_TRUE(m_backend->IsPlaying(hum->source->Channel())); // paused, not stopped
    EXPECT_EQ(m_backend->Plays().size(), 1u);                  // the delay holds too
    Manager::ToggleSound();
    Step(7);
    EXPECT_FALSE(m_backend->IsPaused());
    EXPECT_EQ(m_backend->Plays().size(), 2u);

    std::vector<Kind> toggles;
    for (const auto& call : m_backend->Calls())
        if (call.kind == Kind::PauseAll || call.kind == Kind::ResumeAll) toggles.push_back(call.kind);
    EXPECT_EQ(toggles, (std::vector<Kind>{Kind::PauseAll, Kind::ResumeAll}));
}

TEST_F(AudioManagerTest, UnknownNamesAreLoggedOnceAndPlayNothing) {
    StartManager();
    eng::LogCapture log;
    EXPECT_EQ(Manager::Play("no_such_sound"), nullptr);
    EXPECT_EQ(Manager::PlayAndSave("no_such_sound"), nullptr);
    EXPECT_EQ(Manager::PlayRandom("coin_big_", 0), nullptr);
    Manager::StopSound("no_such_sound");
    Manager::StopLoopSound("no_such_sound");
    int mentions = 0;
    for (const auto& line : log.Lines()) mentions += line.text.find("no_such_sound") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_TRUE(m_backend->Plays().empty());
}

TEST_F(AudioManagerTest, DelayedPlaysStartAfterTheirDelayInFrameTime) {
    StartManager();
    Manager::Play("steady", 1.0f, 0.25f); // 15 frames
    Step(14);
    EXPECT_TRUE(m_backend->Plays().empty());
    Step(1);
    EXPECT_EQ(m_backend->Plays().size(), 1u);

    // Big coins: each its own random delay of up to 0.25 s, so all sound within 16 frames.
    m_backend->ClearCalls();
    Manager::PlayBigCoin(3);
    Step(16);
    const std::vector<std::string> names = PlayedNames();
    ASSERT_EQ(names.size(), 3u);
    for (const std::string& name : names) {
        EXPECT_EQ(name.rfind("coin_big_0", 0), 0u) << name;
        EXPECT_TRUE(name.back() >= '1' && name.back() <= '5') << name;
    }
}

TEST_F(AudioManagerTest, RandomNamesStayInTheirFamily) {
    StartManager();
    std::set<std::string> drawn;
    for (int k = 0; k < 120; ++k) {
        SoundDesc* entry = Manager::PlayRandom("shape_drop_", 3);
        ASSERT_NE(entry, nullptr);
        drawn.insert(entry->name);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"shape_drop_01", "shape_drop_02", "shape_drop_03"}));

    int number = 2;
    std::vector<std::string> cycle;
    for (int k = 0; k < 4; ++k) cycle.push_back(Manager::PlayNextRandom("shape_drop_", 3, number)->name);
    EXPECT_EQ(cycle,
              (std::vector<std::string>{"shape_drop_03", "shape_drop_01", "shape_drop_02", "shape_drop_03"}));
    EXPECT_EQ(number, 6);

    std::set<std::string> plain;
    for (int k = 0; k < 300; ++k) plain.insert(Manager::Random("Drop", 10));
    EXPECT_EQ(plain.size(), 10u);
    EXPECT_TRUE(plain.count("Drop1") && plain.count("Drop10"));
    EXPECT_FALSE(plain.count("Drop01"));
}

TEST_F(AudioManagerTest, OneInstanceSurvivesSceneLoads) {
    EXPECT_EQ(Manager::Play("steady"), nullptr); // no instance yet: nothing, no crash
    Manager::ButtonClicked();

    eng::SceneManager::Register("AudioTestSceneA", [] {});
    eng::SceneManager::Register("AudioTestSceneB", [] {});
    eng::SceneManager::LoadSceneNow("AudioTestSceneA");
    Manager* manager = StartManager();
    eng::Entity* second = eng::Entity::Create("SecondAudio");
    second->AddComponent<Manager>();
    Step(1);
    EXPECT_EQ(Manager::I(), manager);
    EXPECT_EQ(eng::Scene::Current().Find("SecondAudio"), nullptr);

    eng::SceneManager::LoadSceneNow("AudioTestSceneB");
    Step(1);
    ASSERT_EQ(Manager::I(), manager);
    EXPECT_NE(Manager::Play("steady"), nullptr);
}

TEST_F(AudioManagerTest, DestroyingTheInstanceStopsItsLoops) {
    Manager* manager = StartManager();
    SoundDesc* hum = Manager::Play("hum", 1.0f, 0.0f, true);
    const int channel = hum->source->Channel();
    eng::Destroy(&manager->GetEntity());
    Step(1);
    EXPECT_EQ(Manager::I(), nullptr);
    EXPECT_FALSE(m_backend->IsPlaying(channel));
    EXPECT_FALSE(m_backend->IsMusicPlaying());
    EXPECT_EQ(Manager::Play("hum"), nullptr);
    EXPECT_NE(Manager::Create(), nullptr); // a later one can start again
}

TEST_F(AudioManagerTest, BadTablesLeaveAnEmptyTable) {
    Manager* manager = StartManager();
    const struct {
        const char* label;
        const char* text; // null: no file
        const char* logged;
        std::size_t sounds;
    } cases[] = {
        {"missing file", nullptr, "could not be read", 0},
        {"not JSON", "{\"sounds\": [", "not an object", 0},
        {"no list", "{\"sounds\": 3}", "not an object", 0},
        {"bad entries are left out",
         R"({"sounds":[{"volume":1},{"name":"a","preset":"nope"},{"name":"b"},)"
         R"({"name":"ok","synth":{"voices":[{"length":0.1}]}},{"name":"ok","synth":{"voices":[{"length":0.1}]}}]})",
         "unknown preset 'nope'", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto path = m_dir.Path() / "table.json";
        std::filesystem::remove(path);
        if (c.text) WriteFile(path, c.text);
        eng::LogCapture log;
        const bool loaded = manager->LoadSoundTable(path.string());
        EXPECT_EQ(loaded, c.text != nullptr && c.sounds > 0);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.logged));
        EXPECT_EQ(manager->Sounds().size(), c.sounds);
        EXPECT_EQ(Manager::Play("steady"), nullptr);
    }
    // A preset is the base; an entry's own "synth" and "transpose" go on top.
    WriteFile(m_dir.Path() / "table.json",
              R"({"presets":{"p":{"voices":[{"length":0.1}]}},"sounds":[)"
              R"({"name":"base","preset":"p"},{"name":"longer","preset":"p","synth":{"duration":0.3}}]})");
    ASSERT_TRUE(manager->LoadSoundTable((m_dir.Path() / "table.json").string()));
    EXPECT_NEAR(manager->FindSound("base")->clip->Length(), 0.1, 1e-4);
    EXPECT_NEAR(manager->FindSound("longer")->clip->Length(), 0.3, 1e-4);
}

// The authored table: every sound the game asks for is there and sounds soft and short.
TEST(SoundTableContentTest, CoversEverySoundTheGamePlays) {
    std::vector<std::string> names = {"click",      "shape_click",  "shape_merge",  "coin_added",
                                      "coin_count", "e_pre_attack", "shop_upgrade", "ObjMove"};
    const struct {
        const char* prefix;
        int count;
    } families[] = {
        {"shape_drop_", 3}, {"e_pre_attack_", 3}, {"coin_big_", 5}, {"coin_count_", 5}, {"Drop", 10}};
    for (const auto& f : families)
        for (int n = 1; n <= f.count; ++n)
            names.push_back(f.prefix + std::string(n < 10 ? "0" : "") + std::to_string(n));

    eng::Engine::Reset();
    eng::Prefs::OpenInMemory();
    eng::Audio::SetBackend(std::make_unique<RecordingAudioBackend>());
    Manager::SetSoundTablePath("");
    eng::LogCapture log;
    Manager* manager = Manager::Create();
    ASSERT_NE(manager, nullptr);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::LogLevel::Warning) << line.text;

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SoundDesc* entry = manager->FindSound(name);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->clip);
        EXPECT_GT(entry->clip->Length(), 0.02);
        EXPECT_LT(entry->clip->Length(), 1.5);
        EXPECT_GT(entry->volume, 0.0f);
        EXPECT_LE(entry->volume * (1.0f + entry->volumeVariance / 2.0f), 1.0f);
        EXPECT_GT(entry->pitchVariance, 0.0f); // repeats should not sound identical
    }
    ASSERT_TRUE(manager->MusicClip());
    EXPECT_GT(manager->MusicClip()->Length(), 4.0);
    eng::Engine::Reset();
    eng::Audio::SetBackend(nullptr);
}

} // namespace
