#pragma once
// Recording a run into a replay file, and playing one back. Both live in the shell beside the
// game state (Game) and reach the frame through a few hooks of the main loop; neither changes
// what the game does.
#include "input/replay_file.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/temp_directory.h"
#include "world/battle_stats.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

struct Game;

// How many replays the Replays folder keeps: the oldest go when a new one starts.
inline constexpr int kReplaysKept = 50;

// The clock of a recorded run: another clock, each of its readings noted for the replay.
class RecordingClock final : public Clock {
  public:
    explicit RecordingClock(std::unique_ptr<Clock> inner) : inner_(std::move(inner)) {}
    uint32_t Millis() override;
    void WaitUntil(uint32_t deadline) override { inner_->WaitUntil(deadline); }
    std::vector<uint32_t>& Readings() { return readings_; }

  private:
    std::unique_ptr<Clock> inner_;
    std::vector<uint32_t> readings_;
};

// The clock of a replay: frame by frame, the readings the recorded run took, in their order
// (a frame that asks more often than it did gets its last one again). Waiting paces the
// frames at `Speed` times the recorded pace; at 0 it does not wait at all.
class ReplayClock final : public Clock {
  public:
    ReplayClock(const Replay& replay, const uint32_t& frame);
    uint32_t Millis() override;
    void WaitUntil(uint32_t deadline) override;
    double Speed = 1;

  private:
    const std::vector<std::pair<uint32_t, std::vector<uint32_t>>>& lines_;
    const uint32_t& frame_;
    size_t nextLine_ = 0;
    uint32_t current_ = 0; // the frame the readings below are of
    std::vector<uint32_t> steps_;
    uint32_t base_ = 0; // the recorded last reading of the frame before
    size_t taken_ = 0;
    uint32_t frameStart_ = 0; // its first reading
    RealClock real_;
    uint32_t realStart_ = 0;
};

class ReplayRecorder {
  public:
    // Records into `file`, or, when it is empty, into a new file of `replays` named by the
    // date, the time and the level, made when the first battle starts. `dataDir` holds the
    // save slot, which the run may read.
    ReplayRecorder(Replay header, std::filesystem::path file, std::filesystem::path replays,
                   std::filesystem::path dataDir);
    ~ReplayRecorder();

    void Attach(RecordingClock* clock) { clock_ = clock; }
    // The state the run starts from, once StartGame has made it.
    void Begin(const Game& g);
    void FrameStart(Game& g);
    void EventsDispatched(const Game& g, uint32_t call, const std::vector<KeyEvent>& keys,
                          bool stopped, bool closed);
    void InputRead(const Game& g);
    void TuneEnded(const Game& g, bool ended);
    void BeforeLevelRequests(const Game& g);
    void FrameEnd(Game& g);
    void Finish(Game& g);

    const std::filesystem::path& File() const { return file_; }
    // The statistics of the battles finished so far.
    const std::vector<BattleStats>& Battles() const { return battles_; }
    // The battle going on, else the last one finished; null before the first.
    const BattleStats* ShownBattle() const {
        return watch_.Active() ? &watch_.Stats() : battles_.empty() ? nullptr : &battles_.back();
    }

  private:
    void Add(uint32_t call, const ScriptEvent& e);
    void Open(const Form1& f);
    void Write(bool force);
    void FinishBattle(uint32_t frame, const char* outcome);

    Replay header_;
    std::filesystem::path file_, replays_, dataDir_;
    std::FILE* out_ = nullptr;
    bool failed_ = false;
    std::string pending_;
    RecordingClock* clock_ = nullptr;
    DeviceFeed replayFeed_; // the feed the replay will have reached
    uint32_t lastReading_ = 0, lastFlush_ = 0;
    std::vector<uint32_t> lastSteps_;
    DigestSums lastSums_;
    std::optional<std::string> saveText_;
    bool saveSeen_ = false;
    std::filesystem::file_time_type saveTime_{};
    uintmax_t saveSize_ = 0;
    BattleWatch watch_;
    std::vector<BattleStats> battles_;
};

class ReplayPlayer {
  public:
    // Plays `replay`, read from `file`.
    ReplayPlayer(Replay replay, std::filesystem::path file, bool verify);

    // Where the run's settings and saves go: a private directory with the recorded settings.
    // Returns what is wrong.
    std::optional<std::string> PrepareFiles(Game& g);
    std::unique_ptr<ReplayClock> MakeClock(const Game& g);
    // Once StartGame has made the starting state: false when it is not the recorded one.
    bool Begin(Game& g);
    void FrameStart(Game& g);
    void BeforeDispatch(Game& g, uint32_t call);
    // The window's keys: + and - change the speed, P pauses, Esc ends the replay.
    void ControlKeys(Game& g, const std::vector<KeyEvent>& keys);
    void InputRead(Game& g);
    bool TuneEnded(const Game& g);
    void FrameEnd(Game& g);
    void Finish(Game& g);

    // 0 when every checksum matched, 1 on the first that did not.
    int ExitStatus() const { return failed_ ? 1 : 0; }
    const Replay& Recorded() const { return replay_; }

  private:
    bool Check(Game& g, const ReplayCheckpoint& c);
    std::string VersionNote() const;

    Replay replay_;
    std::filesystem::path file_;
    bool verify_ = false;
    TempDirectory dir_{"zelk-replay"};
    ReplayClock* clock_ = nullptr;
    size_t nextEvent_ = 0, frameEvents_ = 0, nextSave_ = 0, nextCheckpoint_ = 0;
    std::map<std::string, uint32_t> expected_;
    bool failed_ = false, reported_ = false, paused_ = false;
};

// The answer that counts to whether the tune has ended: the recorder notes the device's, a
// replay gives the recorded one.
bool TuneEnded(Game& g, bool device);

// Reads and checks a replay file for --replay. Returns what is wrong, naming the file.
std::optional<std::string> ReadReplayFile(const std::filesystem::path& file, Replay& replay);

} // namespace zelk
