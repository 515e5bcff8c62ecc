#pragma once
#include "media/media_source.h"
#include "platform/audio_output.h"
#include "world/form1.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace zelk {

inline constexpr std::string_view kMusicPack = "\\music.pck";
inline constexpr std::string_view kMenuTune = "battlelust(final).mid";
inline constexpr std::string_view kGoodEpilogueTune = "forest1.mid";
inline constexpr std::string_view kEvilEpilogueTune = "odd.mid";
inline constexpr std::string_view kCreditsTune = "LifeMusic.mid";
inline constexpr int kPlaylistEntries = 10;

// The background music: one current tune, loaded from "\music.pck", started from its
// beginning, stopped, asked whether it still plays. Without a device that plays MIDI every
// call does nothing and no tune is ever loaded, so nothing is read either.
class MusicPlayer {
  public:
    // `out` may be null (no sound device); a device that cannot play MIDI counts as none.
    void Attach(AudioOutput* out, ReadPackEntry read);
    bool Silent() const { return out_ == nullptr; }

    // Fills the ten-entry battle playlist.
    void SetUpPlaylist();
    // Playlist entry 1..10; an empty name outside them.
    const std::string& Playlist(int entry) const;

    // Loads a MIDI file (its name and its bytes) as the current tune, dropping the previous
    // one. A file that cannot be decoded leaves no current tune and says so on standard error.
    void LoadTune(std::string_view name, std::string_view bytes);
    // Reads a tune from "\music.pck" and loads it.
    void LoadTuneFromPack(std::string_view name);
    // Starts the current tune from its beginning; the argument is not used.
    void PlayTune(int unused = 0);
    void StopTune();
    // 1 while the current tune plays, else 0 (also with no tune loaded).
    int IsTunePlaying() const;
    bool TuneLoaded() const { return loaded_; }

  private:
    AudioOutput* out_ = nullptr;
    ReadPackEntry read_;
    bool loaded_ = false;
    std::array<std::string, kPlaylistEntries + 1> playlist_{};
};

// The step of the main menu page and the briefing: if IsTunePlaying gives 0, PlayTune.
void RestartStoppedTune(MusicPlayer& music);

// Serves the music requests of the rules and screens: stop the music; stop it and load the
// level's playlist tune (not started); stop it, load a tune and start it.
void ServeMusicRequests(Form1& f, MusicPlayer& music);

// The tmMusic tick: when the current tune has ended, the next playlist entry follows. Nothing
// with no tune loaded, and nothing while a cinematic is on the screen (its own sound plays).
// `tuneEnded`, when given, is told the device's answer and gives the one that counts: a
// replay answers as the recorded run's device did.
void tmMusic_Timer(Form1& f, MusicPlayer& music,
                   const std::function<bool(bool)>& tuneEnded = nullptr);

} // namespace zelk
