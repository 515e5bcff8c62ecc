/*
 * Keeps one background tune on the audio output and moves it along a playlist. Each load goes
 * through LoadTune, whose result in loaded_ decides whether later play, stop and query calls reach
 * the device. Requests arrive as fields of Form1, and the timer tick serves them before it asks
 * whether the tune has ended.
 */
#include "media/music.h"

#include <cstdio>

namespace zelk {

void MusicPlayer::Attach(AudioOutput* out, ReadPackEntry read) {
    out_ = out && out->CanPlayMidi() ? out : nullptr;
    read_ = std::move(read);
    // Cleared together with the device, because play, stop and query test loaded_ alone before
    // they use out_.
    loaded_ = false;
}

void MusicPlayer::SetUpPlaylist() {
    // Index 0 is a filler, so that track numbers 1 to 10 index the array directly.
    playlist_ = {"",
                 "ambience(final).mid",
                 "battlelust(final).mid",
                 "forest1.mid",
                 "odd.mid",
                 "ambience(final).mid",
                 "battlelust(final).mid",
                 "forest1.mid",
                 "battlelust.mid",
                 "odd.mid",
                 "ambience(final).mid"};
}

const std::string& MusicPlayer::Playlist(int entry) const {
    static const std::string none;
    return entry >= 1 && entry <= kPlaylistEntries ? playlist_[static_cast<size_t>(entry)] : none;
}

void MusicPlayer::LoadTune(std::string_view name, std::string_view bytes) {
    if (!out_) return;
    std::string error;
    loaded_ = out_->LoadTune(name, bytes, error);
    if (!loaded_)
        std::fprintf(stderr, "zelk: the tune %.*s cannot play: %s\n", static_cast<int>(name.size()),
                     name.data(), error.c_str());
}

void MusicPlayer::LoadTuneFromPack(std::string_view name) {
    if (!out_) return;
    LoadTune(name, read_(kMusicPack, name));
}

void MusicPlayer::PlayTune(int /*unused*/) {
    if (loaded_) out_->PlayTune();
}

void MusicPlayer::StopTune() {
    if (loaded_) out_->StopTune();
}

int MusicPlayer::IsTunePlaying() const {
    return loaded_ && out_->TunePlaying() ? 1 : 0;
}

void RestartStoppedTune(MusicPlayer& music) {
    if (music.IsTunePlaying() == 0) music.PlayTune();
}

void ServeMusicRequests(Form1& f, MusicPlayer& music) {
    if (f.StopTuneRequest) {
        f.StopTuneRequest = false;
        music.StopTune();
    }
    if (f.LevelTuneRequest) {
        f.LevelTuneRequest = false;
        music.StopTune();
        music.LoadTuneFromPack(music.Playlist(f.MusicTrack));
    }
    // Served last, so a named tune wins over a level tune requested in the same tick.
    if (!f.TuneRequest.empty()) {
        std::string name;
        name.swap(f.TuneRequest);
        music.StopTune();
        music.LoadTuneFromPack(name);
        music.PlayTune();
    }
}

void tmMusic_Timer(Form1& f, MusicPlayer& music, const std::function<bool(bool)>& tuneEnded) {
    ServeMusicRequests(f, music);
    if (f.FilmShowing) return;
    bool ended = music.TuneLoaded() && music.IsTunePlaying() == 0;
    // Asked even when no tune is loaded, and its answer replaces the device's. MusicTrack can
    // therefore advance without a device too, where the load and the start below do nothing.
    if (tuneEnded) ended = tuneEnded(ended);
    if (!ended) return;
    // Track 3 is followed by 4, and track 10 by 1.
    f.MusicTrack = static_cast<Integer>(f.MusicTrack >= kPlaylistEntries ? 1 : f.MusicTrack + 1);
    music.LoadTuneFromPack(music.Playlist(f.MusicTrack));
    music.PlayTune();
}

} // namespace zelk
