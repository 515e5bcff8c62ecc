#pragma once
#include "media/media_source.h"
#include "platform/audio_output.h"

#include <set>
#include <string>
#include <vector>

namespace zelk::test_support {

// The made-up bytes of a pack entry, as RecordingExtractor gives them.
inline std::string Content(std::string_view entry) {
    return "bytes of " + std::string(entry);
}

// A sound device that records what it is asked to do. A tune or an effect plays from its
// start until the test ends it; files whose name is in `undecodable` do not load.
class RecordingAudio : public AudioOutput {
  public:
    bool midi = true;
    std::set<std::string> undecodable;
    std::vector<std::string> calls; // "load x.mid", "play", "stop", "start 6", "halt 6"
    bool tunePlaying = false;
    std::set<int> effectsPlaying;

    bool CanPlayMidi() const override { return midi; }
    bool LoadTune(std::string_view name, std::string_view bytes, std::string& error) override {
        tunePlaying = false;
        calls.push_back("load " + std::string(name));
        if (undecodable.count(std::string(name)) || bytes != Content(name)) {
            error = "not a MIDI file";
            return false;
        }
        return true;
    }
    void PlayTune() override {
        calls.push_back("play");
        tunePlaying = true;
    }
    void StopTune() override {
        calls.push_back("stop");
        tunePlaying = false;
    }
    bool TunePlaying() const override { return tunePlaying; }

    bool LoadEffect(int voice, std::string_view name, std::string_view bytes,
                    std::string& error) override {
        calls.push_back("effect " + std::to_string(voice) + " " + std::string(name));
        if (undecodable.count(std::string(name)) || bytes != Content(name)) {
            error = "not a WAV file";
            return false;
        }
        return true;
    }
    void StartEffect(int voice) override {
        calls.push_back("start " + std::to_string(voice));
        effectsPlaying.insert(voice);
    }
    bool EffectPlaying(int voice) const override { return effectsPlaying.count(voice) > 0; }
    void StopEffect(int voice) override {
        calls.push_back("halt " + std::to_string(voice));
        effectsPlaying.erase(voice);
    }
    void ReleaseEffects() override { calls.push_back("release"); }
    void SetVolumes(int music, int effects) override {
        calls.push_back("volumes " + std::to_string(music) + " " + std::to_string(effects));
    }
};

// A reader of pack entries that records each request and gives made-up bytes.
struct RecordingExtractor {
    std::vector<std::string> requests; // "pack/entry"
    ReadPackEntry Function() {
        return [this](std::string_view pack, std::string_view entry) {
            requests.push_back(std::string(pack) + "/" + std::string(entry));
            return Content(entry);
        };
    }
};

} // namespace zelk::test_support
