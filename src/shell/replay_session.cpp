/*
 * Records a run of the game into a replay, and plays a replay back so that the game repeats the
 * run. ReplayRecorder and ReplayPlayer have matching steps, and what one notes at a step the other
 * applies at the same step: the save slot at FrameStart, key events at a numbered dispatch, device
 * state at InputRead, checksums at FrameEnd. RecordingClock and ReplayClock do the same for clock
 * readings. Both sides go by the game's FrameNumber, so moving a step on one side alone would make
 * the replay diverge.
 */
#include "shell/replay_session.h"

#include "platform/game_window.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "shell/game.h"
#include "shell/launch_options.h"
#include "shell/preferences.h"
#include "shell/settings.h"
#include "world/save_game.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <thread>

namespace zelk {

namespace fs = std::filesystem;

namespace {

// Tells device state (pointer, buttons, held keys), which the player applies in InputRead, from
// key events, which belong to a numbered dispatch. Each input event is thus played in exactly one
// of the two places.
bool FeedKind(const ScriptEvent& e) {
    return e.Type == ScriptEvent::Mouse || e.Type == ScriptEvent::ButtonDown ||
           e.Type == ScriptEvent::ButtonUp || e.Type == ScriptEvent::HoldDown ||
           e.Type == ScriptEvent::HoldUp;
}

std::string Stamp(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Removes the oldest replays of `dir` so that `keep` remain (by name: the names begin with
// the date and time).
void PruneReplays(const fs::path& dir, int keep) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".replay")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // With 12 files and keep 9, i stops at 3, so the first three names go. Errors are ignored: a
    // replay that cannot be removed stays.
    for (size_t i = 0; i + static_cast<size_t>(keep) < files.size(); ++i)
        fs::remove(files[i], ec);
}

} // namespace

uint32_t RecordingClock::Millis() {
    uint32_t now = inner_->Millis();
    readings_.push_back(now);
    return now;
}

ReplayClock::ReplayClock(const Replay& replay, const uint32_t& frame)
    : lines_(replay.Clock), frame_(frame) {}

// Gives the recorded readings of the frame one after another. Steps are the differences between
// readings: with base_ 1000 and steps 60 and 2, the calls give 1060, 1062 and then 1062 again, and
// the next frame counts on from 1062.
uint32_t ReplayClock::Millis() {
    if (frame_ != current_) {
        // The recorded frames in between (there are none in a running replay) keep their steps.
        for (; current_ < frame_; ++current_) {
            // The whole frame is added even if the game took fewer readings this time, so that
            // later frames do not drift.
            for (uint32_t step : steps_)
                base_ += step;
            // The recorder writes a line only when the steps change, so those of the last line
            // hold until another takes over.
            while (nextLine_ < lines_.size() && lines_[nextLine_].first <= current_ + 1)
                steps_ = lines_[nextLine_++].second;
        }
        taken_ = 0;
        // Real time is anchored anew in each frame, so a slow frame or a pause is not caught up
        // afterwards.
        realStart_ = real_.Millis();
    }
    uint32_t now = base_;
    for (size_t i = 0; i < steps_.size() && i <= taken_; ++i)
        now += steps_[i];
    if (taken_ == 0) frameStart_ = now;
    ++taken_;
    return now;
}

void ReplayClock::WaitUntil(uint32_t deadline) {
    if (Speed <= 0) return;
    // The signed difference stays right when the 32-bit millisecond count wraps. A deadline 60 ms
    // after the frame's first reading comes 30 real ms after it at Speed 2; one already reached
    // needs no wait.
    const double recorded = static_cast<int32_t>(deadline - frameStart_);
    if (recorded <= 0) return;
    real_.WaitUntil(realStart_ + static_cast<uint32_t>(recorded / Speed));
}

ReplayRecorder::ReplayRecorder(Replay header, fs::path file, fs::path replays, fs::path dataDir)
    : header_(std::move(header)), file_(std::move(file)), replays_(std::move(replays)),
      dataDir_(std::move(dataDir)) {}

ReplayRecorder::~ReplayRecorder() {
    if (out_) {
        Write(true);
        std::fclose(out_);
    }
}

// Opens the file once; a second call, or one after a failure, does nothing. Until then the lines
// of the run gather in pending_.
void ReplayRecorder::Open(const Form1& f) {
    if (out_ || failed_) return;
    if (file_.empty()) {
        std::error_code ec;
        fs::create_directories(replays_, ec);
        std::string base = "zelk-" + Stamp("%Y-%m-%d-%H%M%S") + "-arc" +
                           std::to_string(f.CampaignArc) + "-level" +
                           std::to_string(f.CampaignLevel);
        file_ = replays_ / (base + ".replay");
        for (int n = 2; fs::exists(file_, ec); ++n)
            file_ = replays_ / (base + "-" + std::to_string(n) + ".replay");
        // One less than the limit, as the file opened next adds one.
        PruneReplays(replays_, kReplaysKept - 1);
    }
    out_ = std::fopen(file_.c_str(), "wb");
    if (!out_) {
        failed_ = true;
        std::fprintf(stderr, "zelk: the replay %s cannot be written; this game is not recorded\n",
                     file_.c_str());
        pending_.clear();
        return;
    }
    header_.Level = std::to_string(f.CampaignArc) + ":" + std::to_string(f.CampaignLevel);
    // Lines of earlier frames are already waiting, so the header has to go in front of them.
    pending_.insert(0, ReplayHeaderText(header_));
    Write(true);
}

void ReplayRecorder::Write(bool force) {
    if (!out_) return;
    // At least once a second of game time, so that a crash loses at most the last second.
    if (!force && lastReading_ - lastFlush_ < 1000 && pending_.size() < 65536) return;
    if (!pending_.empty() &&
        std::fwrite(pending_.data(), 1, pending_.size(), out_) != pending_.size())
        std::fprintf(stderr, "zelk: the replay %s could not be written whole\n", file_.c_str());
    std::fflush(out_);
    pending_.clear();
    lastFlush_ = lastReading_;
}

void ReplayRecorder::Add(uint32_t call, const ScriptEvent& e) {
    std::string line = ScriptLineText(e);
    // Puts the dispatch number right after the frame number: for frame 120 and call 2, "120 key F6
    // down" becomes "120 at 2 key F6 down". The line must therefore begin with the frame in
    // decimal.
    if (call > 0) line.insert(std::to_string(e.Frame).size(), " at " + std::to_string(call));
    pending_ += line;
    pending_ += '\n';
}

void ReplayRecorder::Begin(const Game& g) {
    // This digest is both the start state that ReplayPlayer::Begin compares and the base from
    // which the first checkpoint lists its changes.
    lastSums_ = SumDigest(g.Form);
    header_.Start = lastSums_.Whole;
}

void ReplayRecorder::FrameStart(Game& g) {
    if (failed_) return;
    // The save slot as the frame finds it: the replay puts the same text there.
    std::error_code ec;
    const fs::path save = ResolvePath(dataDir_, kSaveFile);
    bool exists = fs::is_regular_file(save, ec);
    auto time = exists ? fs::last_write_time(save, ec) : fs::file_time_type{};
    uintmax_t size = exists ? fs::file_size(save, ec) : 0;
    // Spares reading the file while its time, size and presence are unchanged. A save that exists
    // but could not be read leaves saveText_ empty, so the next frame tries again.
    if (saveSeen_ && time == saveTime_ && size == saveSize_ && exists == saveText_.has_value())
        return;
    std::string unread;
    std::optional<std::string> text =
        exists ? ReadWholeFile(save, kSaveFileLimit, unread) : std::nullopt;
    if (!saveSeen_ || text != saveText_) pending_ += SaveLine(g.FrameNumber, text);
    saveSeen_ = true;
    saveText_ = std::move(text);
    saveTime_ = time;
    saveSize_ = size;
}

void ReplayRecorder::EventsDispatched(const Game& g, uint32_t call,
                                      const std::vector<KeyEvent>& keys, bool stopped,
                                      bool closed) {
    if (failed_) return;
    const std::string at = call > 0 ? " at " + std::to_string(call) : "";
    if (stopped) pending_ += std::to_string(g.FrameNumber) + at + " stop\n";
    if (closed) pending_ += std::to_string(g.FrameNumber) + at + " close\n";
    std::vector<KeyEvent> scratch;
    int controlChar = -1; // the character the last key-down typed along with it
    for (const KeyEvent& k : keys) {
        ScriptEvent e;
        e.Frame = g.FrameNumber;
        if (k.Type == KeyEvent::Char) {
            // A control character that came with the key-down before it is left out, since that
            // key's line stands for both. controlChar is cleared after one character, so a second
            // equal one is recorded.
            bool along = k.Code == controlChar;
            controlChar = -1;
            if (along) continue;
            e.Type = ScriptEvent::Char;
            e.Value = k.Code & 255;
        } else {
            e.Type = k.Type == KeyEvent::KeyDown ? ScriptEvent::KeyDown : ScriptEvent::KeyUp;
            e.VirtualKey = k.Code & 255;
            e.ScanCode = k.ScanCode & 255;
            controlChar =
                k.Type == KeyEvent::KeyDown && TypesControlCharacter(k.Code) ? k.Code : -1;
        }
        // replayFeed_ follows the device state a replay will have. Applying the key here lets
        // InputRead write only what the key lines do not already bring about.
        PlayScriptEvent(e, replayFeed_, scratch);
        Add(call, e);
    }
}

void ReplayRecorder::InputRead(const Game& g) {
    if (failed_) return;
    const DeviceFeed& now = g.Feed;
    ScriptEvent e;
    e.Frame = g.FrameNumber;
    if (now.PointerX != replayFeed_.PointerX || now.PointerY != replayFeed_.PointerY) {
        e.Type = ScriptEvent::Mouse;
        // A pointer outside the picture is recorded at its edge: x = 812 becomes 799.
        e.X = std::clamp(now.PointerX, 0, 799);
        e.Y = std::clamp(now.PointerY, 0, 599);
        Add(0, e);
    }
    for (size_t i = 0; i < now.Buttons.size(); ++i)
        if (now.Buttons[i] != replayFeed_.Buttons[i]) {
            e.Type = now.Buttons[i] ? ScriptEvent::ButtonDown : ScriptEvent::ButtonUp;
            e.Value = static_cast<int>(i);
            Add(0, e);
        }
    for (size_t i = 0; i < now.Keys.size(); ++i)
        if (now.Keys[i] != replayFeed_.Keys[i]) {
            e.Type = now.Keys[i] ? ScriptEvent::HoldDown : ScriptEvent::HoldUp;
            e.ScanCode = static_cast<int>(i);
            Add(0, e);
        }
    replayFeed_ = now;
}

void ReplayRecorder::TuneEnded(const Game& g, bool ended) {
    if (failed_ || !ended) return;
    // The number of the latest dispatch: when EventCalls is 3, this is call 2.
    // ReplayPlayer::TuneEnded uses the same formula, and the two must stay alike for the line to
    // be found.
    const uint32_t call = g.EventCalls ? g.EventCalls - 1 : 0;
    pending_ += std::to_string(g.FrameNumber) + (call ? " at " + std::to_string(call) : "") +
                " tune-ended\n";
}

void ReplayRecorder::FinishBattle(uint32_t frame, const char* outcome) {
    battles_.push_back(watch_.Finish(outcome));
    pending_ += std::to_string(frame) + " stats " + BattleStatsText(battles_.back()) + "\n";
}

void ReplayRecorder::FrameEnd(Game& g) {
    if (failed_) return;
    const Form1& f = g.Form;
    const uint32_t frame = g.FrameNumber;
    if (clock_) {
        std::vector<uint32_t> steps = ClockSteps(clock_->Readings(), lastReading_);
        clock_->Readings().clear();
        if (steps != lastSteps_) {
            pending_ += ClockLine(frame, steps);
            lastSteps_ = std::move(steps);
        }
    }
    // The battle's statistics.
    if (watch_.Active()) {
        if (f.LevelWon || f.LevelLost || f.PlayVictoryCinematic || f.PlayDefeatCinematic)
            FinishBattle(frame, f.LevelLost || f.PlayDefeatCinematic ? "lost" : "won");
        else
            watch_.Frame(f, lastReading_);
    }
    if (!watch_.Active() && f.BattleOn && f.MapViewOn && !f.LevelWon && !f.LevelLost) {
        watch_.Begin(f, lastReading_);
        Open(f);
    }
    if (frame % kReplayCheckpointFrames == 0) {
        DigestSums sums = SumDigest(f);
        // The line is made against the sums of the previous checkpoint, so lastSums_ may change
        // only afterwards; the player adds the changes up in expected_.
        pending_ += CheckpointLine(frame, false, sums, lastSums_);
        lastSums_ = std::move(sums);
    }
    // A recording kept in memory until its first battle stays small: the menus need little.
    if (!file_.empty() && !out_) Open(f);
    Write(false);
}

// Must run while the request flags are still set and before the level is replaced; a battle cut
// off this way is entered as "left".
void ReplayRecorder::BeforeLevelRequests(const Game& g) {
    const Form1& f = g.Form;
    // A loaded game or another level replaces the battle.
    if (!failed_ && watch_.Active() && (f.StartBattle || f.LoadLevelPending || f.InitialLoad))
        FinishBattle(g.FrameNumber, "left");
}

// Adds the end checkpoint, by which the player knows that the recording is complete. If no file
// was opened, Write does nothing and the run leaves no replay.
void ReplayRecorder::Finish(Game& g) {
    if (failed_) return;
    pending_ += CheckpointLine(g.FrameNumber, true, SumDigest(g.Form), lastSums_);
    if (watch_.Active()) FinishBattle(g.FrameNumber, "unfinished");
    Write(true);
}

ReplayPlayer::ReplayPlayer(Replay replay, fs::path file, bool verify)
    : replay_(std::move(replay)), file_(std::move(file)), verify_(verify) {}

// Gives the game a directory of its own with the recorded settings, which keeps the replayed saves
// apart from the player's. SetPlayerFiles comes last, when the files are in place.
std::optional<std::string> ReplayPlayer::PrepareFiles(Game& g) {
    if (!dir_.Valid()) return "The replay cannot be played: " + dir_.Error();
    PlayerFiles files{dir_.Path() / "settings", dir_.Path() / "data", false};
    for (const fs::path& dir : {files.Settings, files.Data}) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) return "The replay cannot be played: " + dir.string() + ": " + ec.message();
    }
    for (const auto& [name, text] : replay_.Files) {
        // The name becomes part of a path to write, so only the three settings files are accepted.
        if (name != kSettingsFile && name != kCinematicsFile && name != kPreferencesFile)
            return file_.string() + ": the header names the file '" + name +
                   "', which is no settings file of the game";
        std::FILE* out = std::fopen(ResolvePath(files.Settings, name).c_str(), "wb");
        if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
            if (out) std::fclose(out);
            return "The replay cannot be played: its settings cannot be written";
        }
        std::fclose(out);
    }
    g.Data.SetPlayerFiles(files);
    return std::nullopt;
}

std::string ReplayPlayer::VersionNote() const {
    std::string version = LaunchVersion();
    version.erase(0, version.find(' ') + 1);
    if (!version.empty() && version.back() == '\n') version.pop_back();
    if (replay_.GameVersion == version) return "";
    return "\nThe replay was recorded by zelk " + replay_.GameVersion + "; this is zelk " +
           version + ", whose rules play it otherwise.";
}

bool ReplayPlayer::Begin(Game& g) {
    DigestSums start = SumDigest(g.Form);
    // Later checkpoints bring only the changed groups, so expected_ needs the full set first.
    for (const auto& [name, hash] : start.Groups)
        expected_[name] = hash;
    if (start.Whole == replay_.Start) return true;
    std::fprintf(stderr, "%s: the game starts in another state than the recorded one%s\n",
                 file_.c_str(), VersionNote().c_str());
    failed_ = true;
    return false;
}

std::unique_ptr<ReplayClock> ReplayPlayer::MakeClock(const Game& g) {
    auto clock = std::make_unique<ReplayClock>(replay_, g.FrameNumber);
    clock->Speed = g.Options.Headless ? 0 : 1;
    // The caller owns the clock and must keep it alive while ControlKeys can use this pointer. The
    // clock watches g.FrameNumber by reference, so g must outlive it too.
    clock_ = clock.get();
    return clock;
}

void ReplayPlayer::FrameStart(Game& g) {
    const uint32_t frame = g.FrameNumber;
    // Needs the events sorted by frame. frameEvents_ marks the first event not before this frame,
    // where BeforeDispatch, InputRead and TuneEnded each start their own scan.
    while (nextEvent_ < replay_.Events.size() && replay_.Events[nextEvent_].Event.Frame < frame)
        ++nextEvent_;
    frameEvents_ = nextEvent_;
    // Saves up to this frame are applied in order, so the last one remains in the slot; one
    // without text empties it.
    for (; nextSave_ < replay_.Saves.size() && replay_.Saves[nextSave_].Frame <= frame;
         ++nextSave_) {
        const ReplaySave& save = replay_.Saves[nextSave_];
        fs::path path = ResolvePath(g.Data.Player().Data, kSaveFile);
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (!save.Text) {
            fs::remove(path, ec);
            continue;
        }
        if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
            std::fwrite(save.Text->data(), 1, save.Text->size(), out);
            std::fclose(out);
        }
    }
}

void ReplayPlayer::BeforeDispatch(Game& g, uint32_t call) {
    for (size_t i = frameEvents_;
         i < replay_.Events.size() && replay_.Events[i].Event.Frame == g.FrameNumber; ++i) {
        const ReplayEvent& e = replay_.Events[i];
        // An event waits for the dispatch it was recorded in, as a frame may have several.
        if (e.Call != call) continue;
        if (e.What == ReplayEvent::Stop || e.What == ReplayEvent::Close) {
            g.Form.LoopRunning = false;
            if (e.What == ReplayEvent::Close) g.Form.VideoPlaying = false;
        } else if (e.What == ReplayEvent::Input && !FeedKind(e.Event)) {
            PlayScriptEvent(e.Event, g.Feed, g.PendingKeys);
        }
    }
}

void ReplayPlayer::ControlKeys(Game& g, const std::vector<KeyEvent>& keys) {
    for (const KeyEvent& k : keys) {
        if (k.Type == KeyEvent::KeyDown && k.Code == 27) {
            g.Form.LoopRunning = false;
            g.Form.VideoPlaying = false;
        }
        if (k.Type != KeyEvent::Char || !clock_) continue;
        // Speed doubles or halves between 0.5 and 16; = is taken as + for keyboards where + needs
        // Shift.
        if (k.Code == '+' || k.Code == '=') clock_->Speed = std::min(16.0, clock_->Speed * 2);
        if (k.Code == '-') clock_->Speed = std::max(0.5, clock_->Speed / 2);
        if (k.Code == 'p' || k.Code == 'P') paused_ = !paused_;
    }
}

// Call numbers are not looked at, because the recorder writes these events with call 0.
void ReplayPlayer::InputRead(Game& g) {
    std::vector<KeyEvent> none;
    for (size_t i = frameEvents_;
         i < replay_.Events.size() && replay_.Events[i].Event.Frame == g.FrameNumber; ++i)
        if (replay_.Events[i].What == ReplayEvent::Input && FeedKind(replay_.Events[i].Event))
            PlayScriptEvent(replay_.Events[i].Event, g.Feed, none);
}

bool ReplayPlayer::TuneEnded(const Game& g) {
    const uint32_t call = g.EventCalls ? g.EventCalls - 1 : 0;
    for (size_t i = frameEvents_;
         i < replay_.Events.size() && replay_.Events[i].Event.Frame == g.FrameNumber; ++i)
        if (replay_.Events[i].What == ReplayEvent::TuneEnded && replay_.Events[i].Call == call)
            return true;
    return false;
}

// In a replay the recorded answer counts and device is ignored, because a sound device may finish
// a tune at another moment. Otherwise the device's answer is returned, and noted when there is a
// recorder.
bool TuneEnded(Game& g, bool device) {
    if (g.Replayer) return g.Replayer->TuneEnded(g);
    if (g.Recorder) g.Recorder->TuneEnded(g, device);
    return device;
}

bool ReplayPlayer::Check(Game& g, const ReplayCheckpoint& c) {
    // Brings expected_ up to this checkpoint before comparing, even when the sums match, as later
    // checkpoints build on it.
    for (const auto& [name, hash] : c.Changed)
        expected_[name] = hash;
    DigestSums now = SumDigest(g.Form);
    if (now.Whole == c.Whole) return true;
    std::vector<std::string> differ;
    std::map<std::string, uint32_t> seen;
    for (const auto& [name, hash] : now.Groups) {
        seen[name] = hash;
        auto it = expected_.find(name);
        if (it == expected_.end() || it->second != hash) differ.push_back(name);
    }
    // The opposite case: groups that were recorded but are missing now.
    for (const auto& [name, hash] : expected_)
        if (!seen.count(name)) differ.push_back(name);
    std::string fields;
    for (size_t i = 0; i < differ.size() && i < 40; ++i)
        fields += (i ? ", " : "") + differ[i];
    if (differ.size() > 40) fields += " and " + std::to_string(differ.size() - 40) + " more";
    if (fields.empty()) fields = "the digest as a whole (every group of it matches)";
    std::string message = file_.string() + ": at frame " + std::to_string(c.Frame) +
                          " the replayed state differs from the recorded one in " + fields +
                          VersionNote();
    std::fprintf(stderr, "%s\n", message.c_str());
    // Stops further checks, so that only the first differing checkpoint is reported.
    failed_ = true;
    return false;
}

void ReplayPlayer::FrameEnd(Game& g) {
    while (nextCheckpoint_ < replay_.Checkpoints.size() &&
           replay_.Checkpoints[nextCheckpoint_].Frame <= g.FrameNumber) {
        const ReplayCheckpoint& c = replay_.Checkpoints[nextCheckpoint_++];
        // A checkpoint of an earlier frame is passed over unchecked. A difference ends the run
        // under verify_; otherwise the game plays on.
        if (c.Frame == g.FrameNumber && !failed_ && !Check(g, c) && verify_)
            g.Form.LoopRunning = false;
    }
    // Paused: the window stays, its keys are still read.
    while (paused_ && g.Window && g.Form.LoopRunning) {
        std::vector<KeyEvent> keys;
        if (g.Window->PumpEvents(keys)) g.Form.LoopRunning = false;
        // The way out of the pause: P clears paused_ and Esc stops the loop. Without a window no
        // key could arrive, so the pause is not entered then.
        ControlKeys(g, keys);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ReplayPlayer::Finish(Game& g) {
    if (failed_) return;
    if (g.FrameNumber < replay_.LastFrame()) return; // ended early, by the one watching
    if (replay_.End) {
        if (g.FrameNumber != replay_.End->Frame) {
            std::fprintf(stderr, "%s: the replayed game ran %u frames, the recorded one %u\n",
                         file_.c_str(), g.FrameNumber, replay_.End->Frame);
            failed_ = true;
            return;
        }
        Check(g, *replay_.End);
    } else if (verify_) {
        // Reached only when no check has failed, since failed_ returns at the top; the message
        // relies on that.
        std::fprintf(stderr,
                     "%s: the recording was cut short after frame %u; every checksum up to "
                     "there matches\n",
                     file_.c_str(), replay_.LastFrame());
    }
}

// Failures of reading and of parsing both come back as a message to show; nullopt means success.
std::optional<std::string> ReadReplayFile(const fs::path& file, Replay& replay) {
    std::string error;
    auto text = ReadWholeFile(file, kInputScriptLimit, error);
    if (!text) return "The replay " + file.string() + " cannot be read: " + error;
    if (auto error = ParseReplay(*text, file.string(), replay)) return error->Message();
    return std::nullopt;
}

} // namespace zelk
