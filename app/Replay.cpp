/*
 * Writes a run down as text and plays it back, checking that both reach the same state.
 * ReplayRecorder fills a Recording around the running frames, and its Finish saves it through
 * ToText. FromText turns such text back into a Recording, and ReplayPlayer walks its screens,
 * inputs and hashes with cursors that move forward alone. Both sides call StateHash at the same
 * frame counts, so changing what goes into the hash makes existing recordings mismatch.
 * BeforeFrame must come before the frame and AfterFrame after it, with the count of frames already
 * run.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "app/StateSnapshot.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "helpers/BrevantHSaveHelper.h"

namespace bastion {
namespace {

using Json = nlohmann::json;
using Kind = eng::InputEvent::Kind;

// These words are part of the file format: renaming one makes existing recordings unreadable.
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Down: return "down";
    case Kind::Move: return "move";
    case Kind::Up: return "up";
    case Kind::Back: return "back";
    }
    // Reached by a value outside the enum; KindFromName does not accept this text.
    return "?";
}

std::optional<Kind> KindFromName(const std::string& name) {
    // Searches through KindName, so writing and reading share one spelling. A new kind has to join
    // this list as well as the switch, or its lines are refused on reading.
    for (Kind k : {Kind::Down, Kind::Move, Kind::Up, Kind::Back})
        if (name == KindName(k)) return k;
    return std::nullopt;
}

// FNV-1a, 64 bits: stable across builds and machines, which is all a comparison needs.
std::string Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // 16 hex digits and the terminating zero; the padding in the format keeps the length constant
    // for small values.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// A float written so that it reads back as the same float.
std::string FloatText(float v) {
    char buf[32];
    // Nine significant digits are enough for any float: 0.1f is written as 0.100000001 and reads
    // back unchanged.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string DoubleText(double v) {
    char buf[40];
    // A double needs 17 digits for the same round trip. A rounded frame time would add up to a
    // different game time over a long playback.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Writes beside the target and renames, so a recording is never left half written.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    // The temporary file sits in the target's folder, so the rename stays on one file system.
    const std::string tmp = path + ".part";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write '" + tmp + "'";
            return false;
        }
        out << text;
        // Buffered text may fail to reach the disk only here, so the stream is tested again after
        // the flush.
        out.flush();
        if (!out) {
            error = "writing '" + tmp + "' failed";
            std::error_code ignored;
            std::filesystem::remove(tmp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot move the recording to '" + path + "': " + ec.message();
        // Reuses ec, which is fine because the message above has already been built from it.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace

// ---- The file ---------------------------------------------------------------------------------

std::string Recording::ToText() const {
    std::ostringstream out;
    out << "bastion-replay " << VERSION << "\n";
    out << "seed " << seed << "\n";
    out << "clock " << clockStartMs << "\n";
    // dump() without an indent gives one line and escapes line breaks inside strings, which the
    // line-based reader relies on. The same holds for the preferences below.
    out << "flags " << flags.dump() << "\n";
    for (const Pref& p : prefs) out << "pref " << Json::array({p.kind, p.key, p.value}).dump() << "\n";
    for (const ScreenSize& s : screens)
        out << "screen " << s.frame << " " << s.width << " " << s.height << "\n";
    for (const FrameTime& t : frameTimes) out << "dt " << t.frame << " " << DoubleText(t.dt) << "\n";
    for (const Input& i : inputs) {
        out << "input " << i.frame << " " << KindName(i.event.kind);
        // A back event has no position, and FromText does not look for one.
        if (i.event.kind != Kind::Back)
            out << " " << FloatText(i.event.position.x) << " " << FloatText(i.event.position.y);
        out << "\n";
    }
    for (const Hash& h : hashes) out << "hash " << h.frame << " " << h.hash << "\n";
    // Has to stay last: FromText refuses text after it and takes its absence as a sign of a
    // truncated file.
    out << "end " << endFrame << " " << endHash << "\n";
    return out.str();
}

// Reads line by line, choosing the parser by the first word. The first non-empty line must be the
// header; the lines between it and the end line may mix their kinds. A repeated seed, clock or
// flags line replaces the earlier one, while the other kinds add to their lists.
std::optional<Recording> Recording::FromText(const std::string& text, std::string& error) {
    Recording rec;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Returns nullopt so that a caller can set the error and leave in one statement; number is
    // captured by reference and names the current line.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    // A frame number a run can have.
    auto frameOk = [&](long long frame) { return frame >= 0 && frame < (1ll << 40); };
    bool sawHeader = false, sawEnd = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (!sawHeader) {
            int version = 0;
            if (tag != "bastion-replay" || !(words >> version)) return fail("not a recording of this game");
            // Checked before anything else is read, since another version may give the same tags
            // another meaning.
            if (version != VERSION)
                return fail("recording version " + std::to_string(version) + ", this build reads version " +
                            std::to_string(VERSION));
            sawHeader = true;
            continue;
        }
        if (sawEnd) return fail("text after the end line");
        // Keeps the text after the tag whole, because JSON may contain spaces that word-by-word
        // reading would split.
        const std::string rest = line.size() > tag.size() ? line.substr(tag.size() + 1) : std::string();
        if (tag == "seed") {
            if (!(words >> rec.seed)) return fail("bad seed");
        } else if (tag == "clock") {
            if (!(words >> rec.clockStartMs)) return fail("bad clock");
        } else if (tag == "flags") {
            // With the last argument false, bad JSON gives a discarded value instead of an
            // exception, and that value fails the object test.
            rec.flags = Json::parse(rest, nullptr, false);
            if (!rec.flags.is_object()) return fail("flags are not a JSON object");
        } else if (tag == "pref") {
            const Json p = Json::parse(rest, nullptr, false);
            if (!p.is_array() || p.size() != 3 || !p[0].is_string() || !p[1].is_string())
                return fail("a preference is [kind, key, value]");
            const std::string kind = p[0].get<std::string>();
            // RestorePrefs converts values by kind without looking at them again, so a mismatch
            // has to be caught here. A float also accepts a whole number such as 3.
            const bool fits = (kind == "int" && p[2].is_number_integer()) ||
                              (kind == "float" && p[2].is_number()) || (kind == "string" && p[2].is_string());
            if (!fits) return fail("a preference's value does not match its kind");
            rec.prefs.push_back({kind, p[1].get<std::string>(), p[2]});
        } else if (tag == "screen") {
            ScreenSize s;
            if (!(words >> s.frame >> s.width >> s.height) || !frameOk(s.frame) || s.width < 1 ||
                s.height < 1 || s.width > 16384 || s.height > 16384)
                return fail("bad screen size");
            rec.screens.push_back(s);
        } else if (tag == "dt") {
            FrameTime t;
            if (!(words >> t.frame >> t.dt) || !frameOk(t.frame) || !std::isfinite(t.dt) || t.dt < 0.0)
                return fail("bad frame time");
            rec.frameTimes.push_back(t);
        } else if (tag == "input") {
            Input i;
            std::string kind;
            if (!(words >> i.frame >> kind) || !frameOk(i.frame)) return fail("bad input");
            const auto k = KindFromName(kind);
            if (!k) return fail("unknown input '" + kind + "'");
            i.event.kind = *k;
            if (*k != Kind::Back &&
                (!(words >> i.event.position.x >> i.event.position.y) || !std::isfinite(i.event.position.x) ||
                 !std::isfinite(i.event.position.y)))
                return fail("bad input position");
            // Equal frames are allowed, since one frame can take several events. A step backwards
            // is refused because the player's cursor stops at the first later frame.
            if (!rec.inputs.empty() && i.frame < rec.inputs.back().frame) return fail("inputs out of order");
            rec.inputs.push_back(i);
        } else if (tag == "hash") {
            Hash h;
            if (!(words >> h.frame >> h.hash) || !frameOk(h.frame)) return fail("bad hash");
            // Strictly rising, as there is one state per frame count.
            if (!rec.hashes.empty() && h.frame <= rec.hashes.back().frame) return fail("hashes out of order");
            rec.hashes.push_back(h);
        } else if (tag == "end") {
            if (!(words >> rec.endFrame >> rec.endHash) || !frameOk(rec.endFrame)) return fail("bad end");
            sawEnd = true;
        } else {
            return fail("unknown line '" + tag + "'");
        }
    }
    // Reached without a header only when the text has no non-empty line; a wrong first line has
    // already failed above.
    if (!sawHeader) {
        error = "empty recording";
        return std::nullopt;
    }
    if (!sawEnd) {
        error = "the recording has no end line (cut short?)";
        return std::nullopt;
    }
    // Frames count from 0, so a run with end 2000 has frames 0 to 1999, and an input at 2000 would
    // never be fed.
    for (const Input& i : rec.inputs)
        if (i.frame >= rec.endFrame) {
            error = "an input lies past the end";
            return std::nullopt;
        }
    return rec;
}

// ---- State ------------------------------------------------------------------------------------

std::vector<Recording::Pref> DumpPrefs() {
    // The store answers a read of another kind with the caller's default: two defaults tell the
    // kind apart.
    std::vector<Recording::Pref> out;
    for (const std::string& key : eng::Prefs::Keys()) {
        // An int stored as 5 gives 5 for both defaults, while a string gives 0 and then 1 and
        // falls through to the next test.
        if (eng::Prefs::GetInt(key, 0) == eng::Prefs::GetInt(key, 1)) {
            out.push_back({"int", key, eng::Prefs::GetInt(key)});
        } else if (eng::Prefs::GetFloat(key, 0.0f) == eng::Prefs::GetFloat(key, 1.0f)) {
            out.push_back({"float", key, static_cast<double>(eng::Prefs::GetFloat(key))});
        } else {
            out.push_back({"string", key, eng::Prefs::GetString(key)});
        }
    }
    return out;
}

void RestorePrefs(const std::vector<Recording::Pref>& prefs) {
    // Cleared first, so that keys missing from the recording do not survive and change the hash.
    eng::Prefs::DeleteAll();
    for (const Recording::Pref& p : prefs) {
        if (p.kind == "int")
            eng::Prefs::SetInt(p.key, p.value.get<int>());
        else if (p.kind == "float")
            eng::Prefs::SetFloat(p.key, static_cast<float>(p.value.get<double>()));
        else
            eng::Prefs::SetString(p.key, p.value.get<std::string>());
    }
}

std::string StateHash() {
    nlohmann::ordered_json state = StateSnapshot();
    // Without this, a run recorded with the built-in player would differ from its own playback at
    // the first hash.
    state.erase("autoplay"); // a playback feeds the recorded input instead of running the player
    std::string text = state.dump();
    for (const Recording::Pref& p : DumpPrefs()) {
        text += "\n" + p.kind + " " + p.key + " ";
        // Enciphered records carry a fresh random IV each time they are written: what they
        // hold is the state, not the cipher text.
        std::string plain;
        // The rfind from position 0 tests for a prefix. A record that cannot be deciphered goes in
        // as its raw text, and the word "plain" keeps the two cases apart in the hashed text.
        if (p.kind == "string" && p.key.rfind(Brevant::BrevantHSaveHelper::SAVE_FILE_NAME, 0) == 0 &&
            Brevant::BrevantHSaveHelper::TryDecrypt(p.value.get<std::string>(),
                                                    Brevant::BrevantHSaveHelper::GetPassword(), plain))
            text += "plain " + nlohmann::json(plain).dump();
        else
            text += p.value.dump();
    }
    return Fnv1a(text);
}

// ---- Recording --------------------------------------------------------------------------------

ReplayRecorder::ReplayRecorder(std::string path, Recording start)
    : m_path(std::move(path)), m_rec(std::move(start)) {
    // The callback holds this, so the recorder must stay where it is and must remove the tap
    // before it goes. Events are stamped with the frame last given to BeforeFrame, or 0 before the
    // first call.
    eng::Input::SetTap([this](const eng::InputEvent& e) { m_rec.inputs.push_back({m_frame, e}); });
}

ReplayRecorder::~ReplayRecorder() { eng::Input::SetTap(nullptr); }

void ReplayRecorder::BeforeFrame(long long frame, double dt) {
    m_frame = frame;
    // The size starts at -1 by -1, so the first frame writes a screen line even when the size does
    // not change later.
    if (eng::Screen::Width() != m_width || eng::Screen::Height() != m_height) {
        m_width = eng::Screen::Width();
        m_height = eng::Screen::Height();
        m_rec.screens.push_back({frame, m_width, m_height});
    }
    // Compared exactly, as any difference alters the simulation. A run at 1/60 that switches to
    // 0.016 at frame 12 gives two lines, for frames 0 and 12.
    if (!m_lastDt || *m_lastDt != dt) {
        m_lastDt = dt;
        m_rec.frameTimes.push_back({frame, dt});
    }
}

void ReplayRecorder::AfterFrame(long long framesRun) {
    // The count is of finished frames: the hash marked 60 describes the state after frames 0 to
    // 59.
    if (framesRun > 0 && framesRun % Recording::HASH_EVERY == 0)
        m_rec.hashes.push_back({framesRun, StateHash()});
}

bool ReplayRecorder::Finish(long long framesRun, std::string& error) {
    if (m_finished) return true;
    m_finished = true;
    // Input arriving after this point belongs to no recorded frame.
    eng::Input::SetTap(nullptr);
    m_rec.endFrame = framesRun;
    m_rec.endHash = StateHash();
    // Inputs taken by a frame that never finished (none in practice) cannot be played back.
    std::erase_if(m_rec.inputs, [framesRun](const Recording::Input& i) { return i.frame >= framesRun; });
    if (!WriteWhole(m_path, m_rec.ToText(), error)) return false;
    std::fprintf(stderr, "bastion: state hash %s after %lld frames (recorded to %s)\n", m_rec.endHash.c_str(),
                 framesRun, m_path.c_str());
    return true;
}

// ---- Playback ---------------------------------------------------------------------------------

ReplayPlayer::ReplayPlayer(Recording rec) : m_rec(std::move(rec)) {}

void ReplayPlayer::BeforeFrame(long long frame) {
    // The size is applied before the inputs are queued, so that a frame's events meet the screen
    // they were recorded on. Several entries for one frame go out in file order.
    while (m_nextScreen < m_rec.screens.size() && m_rec.screens[m_nextScreen].frame <= frame) {
        const Recording::ScreenSize& s = m_rec.screens[m_nextScreen++];
        eng::Screen::SetSize(s.width, s.height);
    }
    while (m_nextInput < m_rec.inputs.size() && m_rec.inputs[m_nextInput].frame <= frame)
        eng::Input::Queue(m_rec.inputs[m_nextInput++].event);
}

double ReplayPlayer::FrameTime(long long frame) const {
    // The last change at or before this frame.
    const auto it = std::upper_bound(m_rec.frameTimes.begin(), m_rec.frameTimes.end(), frame,
                                     [](long long f, const Recording::FrameTime& t) { return f < t.frame; });
    // With changes at frames 0 and 12, frame 11 gets the first entry and frame 12 the second. When
    // no entry covers the frame, the dt flag is used, then 1/60.
    if (it != m_rec.frameTimes.begin()) return std::prev(it)->dt;
    const auto dt = m_rec.flags.find("dt");
    return dt != m_rec.flags.end() && dt->is_number() ? dt->get<double>() : 1.0 / 60.0;
}

void ReplayPlayer::AfterFrame(long long framesRun) {
    while (m_nextHash < m_rec.hashes.size() && m_rec.hashes[m_nextHash].frame <= framesRun) {
        const Recording::Hash& h = m_rec.hashes[m_nextHash++];
        // The cursor moves on even when nothing is compared. After the first mismatch later hashes
        // would differ as a consequence, so the costly StateHash is skipped.
        if (h.frame != framesRun || m_firstMismatch >= 0) continue;
        const std::string now = StateHash();
        if (now != h.hash) {
            // Marks the checkpoint, not the exact frame: a match at 60 and a mismatch at 120 place
            // the cause in frames 60 to 119.
            m_firstMismatch = framesRun;
            eng::Log::Warning("replay: the state parts from the recording at frame " +
                              std::to_string(framesRun) + " (recorded " + h.hash + ", played " + now + ")");
        }
    }
}

int ReplayPlayer::Finish(long long framesRun) {
    const std::string now = StateHash();
    std::fprintf(stderr, "bastion: state hash %s after %lld frames\n", now.c_str(), framesRun);
    // Stopping at another frame count is a mismatch in itself. An earlier mismatch is kept,
    // because it lies closer to the cause.
    if (framesRun != m_rec.endFrame && m_firstMismatch < 0) m_firstMismatch = framesRun;
    if (m_firstMismatch < 0 && now != m_rec.endHash) m_firstMismatch = framesRun;
    if (m_firstMismatch >= 0) {
        std::fprintf(stderr,
                     "bastion: the replay parts from the recording at frame %lld (its hash there differs; "
                     "recorded end %s after %lld frames)\n",
                     m_firstMismatch, m_rec.endHash.c_str(), m_rec.endFrame);
        return 1;
    }
    std::fprintf(stderr, "bastion: the replay matches the recording\n");
    return 0;
}

} // namespace bastion
